/*
 * Runs HTTP requests on one libcurl multi handle without blocking the caller. Begin checks the
 * address, sets up an easy handle and adds it to the multi handle; Collect advances the open
 * transfers, turns the ended ones into HttpResponse values and frees them. A request that cannot
 * start is parked in failedAtStart_ and handed out by the next Collect, so endings arrive by one
 * path. Transfers move on through Collect, so it has to be called repeatedly until they end. The
 * request id travels through curl as its private pointer and links a finished handle back to its
 * entry in transfers_.
 */
#include "platform/net/CurlTransport.h"

#include "platform/log/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>

namespace vesk {

namespace {

constexpr long kMaxRedirects = 8;

void InitCurlOnce() {
    // curl_global_init is meant to run once per process, so later transports skip it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}

// Converts a limit in seconds for curl. The negated test also sends NaN to 0, and the cap of 86400
// seconds keeps the result at 86400000, which fits a 32-bit long. For example 1.5 gives 1500,
// while 0.0004 rounds to 0 and is raised to 1.
long Milliseconds(double seconds) {
    if (!(seconds > 0)) {
        return 0;
    }
    // Never 0 for a positive limit: 0 means "no limit" to curl.
    return std::max(1L, static_cast<long>(std::llround(std::min(seconds, 86400.0) * 1000.0)));
}

} // namespace

// Owns what one request needs while curl works on it. curl keeps raw pointers to this object and
// to errorText, so it lives on the heap and must not change address; moving the unique_ptr into
// transfers_ leaves it where it is.
struct CurlTransport::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because curl does not copy the header list and may refer to
        // it until cleanup.
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        if (headers != nullptr) {
            curl_slist_free_all(headers);
        }
    }

    // curl calls this for each piece of the body, which need not end in a zero byte. With a limit
    // of 10 and 8 bytes held, a piece of 2 still fits, but one of 3 sets tooLarge and is refused
    // whole.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (self->body.size() + n > self->maxBodyBytes) {
            self->tooLarge = true;
            return 0; // stops the transfer with CURLE_WRITE_ERROR
        }
        self->body.append(data, n);
        return n;
    }
};

// curl reports one code for both kinds of time-out, so `connected` decides between them. Codes
// without a case of their own, such as a write error or too many redirects, end as Other.
HttpError ClassifyCurlResult(int curlCode, bool connected) {
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OK:
        return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT:
        return connected ? HttpError::Timeout : HttpError::ConnectTimeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::DnsFailed;
    case CURLE_COULDNT_CONNECT:
        return HttpError::ConnectFailed;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
        return HttpError::TlsFailed;
    default:
        return HttpError::Other;
    }
}

CurlTransport::CurlTransport(Log& log, std::string caFile) : log_(log), caFile_(std::move(caFile)) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) {
        log_.Error("[HttpClient] curl could not start; every request will fail");
    }
}

CurlTransport::~CurlTransport() {
    // Each easy handle must leave the multi handle before its Transfer cleans it up, and the multi
    // handle goes last. transfers_ has entries only when multi_ exists, since Begin fails
    // otherwise.
    for (auto& [id, transfer] : transfers_) {
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
    }
    transfers_.clear();
    if (multi_ != nullptr) {
        curl_multi_cleanup(Multi(multi_));
    }
}

void CurlTransport::Begin(uint64_t id, const HttpRequest& request) {
    // Stored rather than reported from inside Begin, so the caller never gets a result before
    // Begin has returned.
    auto fail = [&](std::string message) {
        failedAtStart_.emplace_back(id, HttpResponse{HttpError::Other, 0, {}, std::move(message)});
    };
    const bool httpScheme = request.url.rfind("http://", 0) == 0 || request.url.rfind("https://", 0) == 0;
    if (!httpScheme) {
        fail("only http and https addresses are supported");
        return;
    }
    if (request.httpsOnly && !IsHttpsUrl(request.url)) {
        failedAtStart_.emplace_back(
            id, HttpResponse{HttpError::Insecure, 0, {}, "only https addresses are allowed"});
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (multi_ == nullptr || t->easy == nullptr) {
        fail("curl could not start the request");
        return;
    }
    t->maxBodyBytes = request.maxBodyBytes;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl require that the certificate matches the host name; verifying the
    // peer alone only checks the chain.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());
    }
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    // In https-only mode curl itself refuses a redirect into http (it ends as HttpError::Other).
#if LIBCURL_VERSION_NUM >= 0x075500
    const char* protocols = request.httpsOnly ? "https" : "http,https";
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
#else
    const long protocols = request.httpsOnly ? static_cast<long>(CURLPROTO_HTTPS)
                                             : static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, protocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, protocols);
#endif
    // Setting the same option again replaces the transport's own caFile_, so the request's file
    // wins. The certificate directory is cleared too, or curl could still accept authorities found
    // there.
    if (!request.caFile.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, request.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    // Loopback never goes through a proxy from the environment.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "vesk");
    if (const long ms = Milliseconds(request.connectTimeout); ms > 0) {
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
    }
    if (const long ms = Milliseconds(request.totalTimeout); ms > 0) {
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    }
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size has to be set before COPYPOSTFIELDS, which copies that many bytes at once. Zero
        // bytes in the body therefore survive, and the request may be destroyed as soon as Begin
        // returns.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        // A line break would end the header early and turn the rest of the value into further
        // header lines.
        if (line.find_first_of("\r\n") != std::string::npos) {
            fail("header with a line break");
            return;
        }
        // On failure curl_slist_append returns null and leaves the old list intact, so t->headers
        // is overwritten only on success and the destructor can still free it.
        curl_slist* grown = curl_slist_append(t->headers, line.c_str());
        if (grown == nullptr) {
            fail("out of memory for headers");
            return;
        }
        t->headers = grown;
    }
    if (t->headers != nullptr) {
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<char*>(static_cast<uintptr_t>(id)));
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        fail("curl refused the request");
        return;
    }
    // Ownership passes to the map only once curl has accepted the handle. On each earlier return
    // `t` goes out of scope and frees the handle and headers.
    transfers_[id] = std::move(t);
}

// Afterwards Collect reports nothing for this id, whether it was running or had failed at the
// start. An unknown id does nothing.
void CurlTransport::Cancel(uint64_t id) {
    const auto found = transfers_.find(id);
    if (found != transfers_.end()) {
        curl_multi_remove_handle(Multi(multi_), found->second->easy);
        transfers_.erase(found);
    }
    std::erase_if(failedAtStart_, [id](const auto& f) { return f.first == id; });
}

void CurlTransport::Collect(std::vector<std::pair<uint64_t, HttpResponse>>& finished) {
    for (auto& f : failedAtStart_) {
        finished.push_back(std::move(f));
    }
    failedAtStart_.clear();
    if (multi_ == nullptr || transfers_.empty()) {
        return;
    }
    int running = 0;
    // Does the work that is possible now and returns without waiting for the network. The loop
    // below then drains the messages of all transfers that have ended.
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        char* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(priv));
        // Copied now, because the message is no longer valid once its handle is removed from the
        // multi handle.
        const CURLcode code = msg->data.result;
        const auto found = transfers_.find(id);
        if (found == transfers_.end()) {
            continue;
        }
        Transfer& t = *found->second;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t pretransfer = 0;
        // Stays 0 when the transfer ended before the connection and handshake were complete, which
        // is how a connect time-out is told from a total one.
        curl_easy_getinfo(t.easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);

        HttpResponse r;
        r.status = static_cast<int>(status);
        r.error = ClassifyCurlResult(code, pretransfer > 0);
        // Tested before the curl result, since the refused write would otherwise show up as a
        // plain curl write error.
        if (t.tooLarge) {
            r.error = HttpError::Other;
            r.message = "reply too large";
        } else if (r.error == HttpError::None) {
            r.body = std::move(t.body);
            // The body has already been moved over, so a 404 page, for instance, arrives together
            // with HttpStatus and the message "HTTP status 404".
            if (status < 200 || status > 299) {
                r.error = HttpError::HttpStatus;
                r.message = "HTTP status " + std::to_string(status);
            }
        } else {
            // curl does not fill the error buffer for each failure; the general text for the code
            // stands in when it is empty.
            r.message =
                t.errorText[0] != '\0' ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
        }
        // Remove first, then erase: erasing destroys the Transfer, and `t` must not be used after
        // it.
        curl_multi_remove_handle(Multi(multi_), t.easy);
        transfers_.erase(found);
        finished.emplace_back(id, std::move(r));
    }
}

} // namespace vesk
