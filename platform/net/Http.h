#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk {

enum class HttpMethod { Get, Post };

// How a request ended. HttpStatus: a reply came but its status is not 2xx (the body is still
// delivered). ConnectTimeout: no connection (TLS handshake included) within the connect time-out;
// Timeout: the whole request took longer than its total time-out.
enum class HttpError {
    None,
    ConnectTimeout,
    Timeout,
    ConnectFailed,
    DnsFailed,
    TlsFailed,
    HttpStatus,
    Aborted,
    Insecure, // refused before going out: not https in https-only mode
    Other,
};
std::string_view HttpErrorName(HttpError error);

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpFields headers;
    std::string body;
    // Seconds; 0 leaves the limit to the transport's default (none for the total).
    double connectTimeout = 0;
    double totalTimeout = 0;
    // Asks every cache on the way for a fresh copy.
    bool noCache = false;
    // Only https, redirects included: a plain http address fails without going out.
    bool httpsOnly = false;
    // Replies longer than this end as HttpError::Other with no body.
    size_t maxBodyBytes = 32u << 20;
    // A PEM file of the certificate authorities to trust in place of the system's; empty: the system's.
    std::string caFile;

    static HttpRequest Get(std::string url);
    // An application/x-www-form-urlencoded POST of the fields, in order.
    static HttpRequest PostForm(std::string url, const HttpFields& fields);
};

struct HttpResponse {
    HttpError error = HttpError::None;
    // 0 when no reply arrived.
    int status = 0;
    std::string body;
    // For the log: what went wrong, in words.
    std::string message;

    bool Ok() const { return error == HttpError::None; }
};

// What a coroutine can wait on: `done` turns true once, on the main thread, with the rest filled in.
struct HttpRequestState {
    bool done = false;
    HttpError error = HttpError::None;
    int status = 0;
    std::string body;
    std::string message;
};

struct HttpRequestHandle {
    uint64_t id = 0;
    bool Valid() const { return id != 0; }
    bool operator==(const HttpRequestHandle&) const = default;
};

// Whether the address starts with "https://" (the scheme in any case).
bool IsHttpsUrl(std::string_view url);

// Form encoding: letters, digits and "*-._" stay, a blank becomes '+', every other byte %XX.
std::string UrlEncode(std::string_view text);
// "a=1&b=2", each name and value encoded.
std::string EncodeForm(const HttpFields& fields);

} // namespace vesk
