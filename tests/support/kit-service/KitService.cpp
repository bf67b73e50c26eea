/*
 * Serves a small account service over TLS. Serve decodes the "params" field into a flat map of
 * strings, records it, offers it to the override hook, and otherwise sends Answer's JSON back as
 * Base64. Registering stores a user under a token, and a later login finds the user by that token.
 * One mutex guards the options, hook, record and users once the server runs, so tests can change
 * the hook or the minors' restriction between requests.
 */
#include "support/kit-service/KitService.h"

#include "platform/device/Checksum.h"
#include "platform/save/Base64.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace vesk::testing {

namespace {

// Takes the birth date from characters 6 to 13 as YYYYMMDD; Answer checks the length first. The
// year difference drops by one before the birthday: born 20100615, on 14 June 2024 UTC the age is
// 14 - 1 = 13, and a day later 14.
int AgeOn(const std::string& cardNo, int64_t now) {
    const int year = std::stoi(cardNo.substr(6, 4));
    const int month = std::stoi(cardNo.substr(10, 2));
    const int day = std::stoi(cardNo.substr(12, 2));
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    int age = (utc.tm_year + 1900) - year;
    if (utc.tm_mon + 1 < month || (utc.tm_mon + 1 == month && utc.tm_mday < day)) {
        --age;
    }
    return age;
}

// Lower bounds are inclusive: 7 gives 1, 8 gives 2, 16 gives 3 and 18 gives 4. Login relies on 4
// meaning an adult.
int TypeByAge(int age) {
    return age < 8 ? 1 : age < 16 ? 2 : age < 18 ? 3 : 4;
}

} // namespace

struct KitService::Impl {
    Options options;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    Override hook;
    std::vector<std::map<std::string, std::string>> received;
    struct User {
        int age = 0;
        int type = 0;
    };
    std::map<std::string, User> users;

    int64_t Now() const {
        return options.serverTime > 0 ? options.serverTime
                                      : std::chrono::duration_cast<std::chrono::seconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count();
    }

    // Call with the mutex held, since this reads the options and changes users. Refusals are
    // ordinary JSON with "isok" false, still sent with status 200.
    nlohmann::json Answer(const std::map<std::string, std::string>& request) {
        const std::string state = request.count("state") ? request.at("state") : "";
        const int64_t now = Now();
        if (state == "register") {
            const std::string cardNo = request.count("cardNo") ? request.at("cardNo") : "";
            if (cardNo.size() != 18 || request.count("realName") == 0) {
                return {{"isok", false}, {"msg", "身份信息不完整"}};
            }
            const int age = AgeOn(cardNo, now);
            // A birth date after the service's clock gives a negative age and is refused here.
            if (age < 0 || age > 150) {
                return {{"isok", false}, {"msg", "身份证号码无效"}};
            }
            // The token depends on the number alone, so registering the same number again
            // overwrites the entry with a newly computed age.
            const std::string token = Md5::Hex(cardNo);
            users[token] = User{age, TypeByAge(age)};
            return {{"isok", true},
                    {"accountType", TypeByAge(age)},
                    {"token", token},
                    {"age", age},
                    {"restrictType", age < 18 ? options.minorRestrictType : 0},
                    {"saveTimeStamp", now}};
        }
        if (state == "login") {
            const auto found = users.find(request.count("token") ? request.at("token") : "");
            if (found == users.end()) {
                return {{"isok", false}};
            }
            // Age and type are those stored at registration, even if the clock has moved on. The
            // restriction is read now, so SetMinorRestrictType also affects players already
            // registered.
            const User& u = found->second;
            return {{"isok", true},
                    {"accountType", u.type},
                    {"age", u.age},
                    {"restrictType", u.type < 4 ? options.minorRestrictType : 0},
                    {"remainTime", 0},
                    {"saveTimeStamp", now},
                    {"Message", {{"mentionTitle", "ignored"}, {"payLimitDay8", ""}}}};
        }
        if (state == "checkpay") {
            return {{"restrictType", options.payRestrictType}};
        }
        return {{"isok", false}, {"msg", "unknown request"}};
    }

    void Serve(const httplib::Request& in, httplib::Response& out) {
        std::map<std::string, std::string> request;
        // A missing field, bad Base64 or bad JSON leaves the map empty; the request is still
        // recorded and, without an override, answered as unknown.
        if (in.has_param("params")) {
            const auto bytes = Base64::Decode(in.get_param_value("params"));
            if (bytes) {
                // The ordered type keeps members as sent, which "#first" below depends on; plain
                // json would sort them by name. The final false yields a discarded value on a
                // syntax error where parse would otherwise throw.
                const auto j = nlohmann::ordered_json::parse(bytes->begin(), bytes->end(), nullptr, false);
                if (j.is_object()) {
                    for (const auto& [k, v] : j.items()) {
                        // Other values become their JSON text, so the number 18 is recorded as
                        // "18" and true as "true".
                        request[k] = v.is_string() ? v.get<std::string>() : v.dump();
                    }
                    request["#first"] = j.begin() != j.end() ? j.begin().key() : "";
                }
            }
        }
        Override h;
        {
            // The hook is copied here and run without the lock, so it may call Count or Received,
            // and its delay does not hold up other requests.
            std::lock_guard lock(mutex);
            received.push_back(request);
            h = hook;
        }
        if (h) {
            if (std::optional<Raw> raw = h(request)) {
                if (raw->delay > 0) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(raw->delay, 10.0)));
                }
                out.status = raw->status;
                // Sent as it is, without Base64; a hook that wants a well-formed reply passes its
                // JSON through Encode.
                out.set_content(raw->body, "text/plain");
                return;
            }
        }
        nlohmann::json answer;
        {
            std::lock_guard lock(mutex);
            answer = Answer(request);
        }
        out.status = 200;
        out.set_content(Encode(answer.dump()), "text/plain");
    }
};

KitService::KitService(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

KitService::~KitService() {
    Stop();
}

std::string KitService::Encode(const std::string& json) {
    return Base64::Encode(json);
}

bool KitService::Start() {
    Impl* impl = impl_.get();
    impl->server =
        std::make_unique<httplib::SSLServer>(impl->options.certFile.c_str(), impl->options.keyFile.c_str());
    if (!impl->server->is_valid()) {
        return false;
    }
    impl->server->Post("/api/fcm/",
                       [impl](const httplib::Request& in, httplib::Response& out) { impl->Serve(in, out); });
    impl->port = impl->server->bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) {
        return false;
    }
    impl->thread = std::thread([impl] { impl->server->listen_after_bind(); });
    // Returns only once the server is listening, so a Stop straight after Start cannot come before
    // the loop it has to end.
    while (!impl->server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Works after a failed Start, without one, and when called twice: the server may be null and the
// thread not joinable.
void KitService::Stop() {
    if (impl_->server) {
        impl_->server->stop();
    }
    if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
}

int KitService::Port() const {
    return impl_->port;
}

std::string KitService::Url() const {
    return "https://127.0.0.1:" + std::to_string(impl_->port) + "/api/fcm/";
}

void KitService::SetOverride(Override hook) {
    std::lock_guard lock(impl_->mutex);
    impl_->hook = std::move(hook);
}

void KitService::SetMinorRestrictType(int type) {
    std::lock_guard lock(impl_->mutex);
    impl_->options.minorRestrictType = type;
}

std::vector<std::map<std::string, std::string>> KitService::Received() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

size_t KitService::Count(const std::string& state) const {
    std::lock_guard lock(impl_->mutex);
    size_t n = 0;
    for (const auto& r : impl_->received) {
        auto f = r.find("state");
        // Adds 1 for a match and 0 otherwise; a request without "state" is not counted, even when
        // asked for an empty one.
        n += f != r.end() && f->second == state;
    }
    return n;
}

} // namespace vesk::testing
