/*
 * Defines the values that replies decode into and the listeners that receive them. A body passes
 * through DecodeBody first, and the resulting text then goes to the decoder for its request.
 * Results start from defaults that the decoders overwrite only with members present in the reply.
 * HttpService calls the interfaces, and the adapters let a caller supply plain functions instead
 * of deriving a class.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// The service's answers, decoded. User types are 0 to 4 (AntiAddictionKit::USER_TYPE_*).
class LoginResponseData {
public:
    // Needed by DecodeLogin, which starts from an empty object; the constructor below would
    // otherwise suppress it.
    LoginResponseData() = default;
    // Leaves remainTime and srvTime at 0. Inside the initialisers the names in parentheses mean
    // the parameters, so the move takes from the argument.
    LoginResponseData(std::string token, bool isok, int accountType, int age, int restrictType)
        : token(std::move(token)), isok(isok), accountType(accountType), age(age),
          restrictType(restrictType) {}

    // Not read from the reply: postHttpLogin fills it with the token it sent.
    std::string token;
    // The default makes a reply without this member count as not ok.
    bool isok = false;
    int accountType = 0;
    int age = 0;
    int restrictType = 0;
    int remainTime = 0;
    // Seconds, taken from the reply member "saveTimeStamp". It is 64 bits wide because an int ends
    // at 2147483647.
    int64_t srvTime = 0;

    const std::string& getToken() const { return token; }
    void setToken(std::string value) { token = std::move(value); }
    bool isIsok() const { return isok; }
    int getAccountType() const { return accountType; }
    int getAge() const { return age; }
    int getRestrictType() const { return restrictType; }
    int getRemainTime() const { return remainTime; }
    int64_t getSrvTime() const { return srvTime; }
};

class RegisterResponseData {
public:
    bool isok = false;
    int accountType = 0;
    // Unlike the login result, this token comes from the reply itself and stays empty if the
    // member is absent.
    std::string token;
    int age = 0;
    std::string msg;
    int restrictType = 0;
    int remainTime = 0;
    int64_t srvTime = 0;

    // Builds a result with isok false and the given message; the other members keep their
    // defaults.
    static RegisterResponseData createErrorData(std::string message) {
        RegisterResponseData r;
        r.msg = std::move(message);
        return r;
    }
    bool isIsok() const { return isok; }
    int getAccountType() const { return accountType; }
    const std::string& getToken() const { return token; }
    int getAge() const { return age; }
    const std::string& getMsg() const { return msg; }
    int getRestrictType() const { return restrictType; }
    int getRemainTime() const { return remainTime; }
    int64_t getSrvTime() const { return srvTime; }
};

class PayLimitResponseData {
public:
    // DecodePayLimit default-constructs the result before filling it, so this has to be declared
    // beside the other constructor.
    PayLimitResponseData() = default;
    explicit PayLimitResponseData(int restrictType) : restrictType(restrictType) {}
    int restrictType = 0;
    int getRestrictType() const { return restrictType; }
};

// Listener interfaces and their adapters; an adapter calls a callback only when it is set.
class ISrvLoginListener {
public:
    // Lets a listener be destroyed correctly through a pointer to the interface.
    virtual ~ISrvLoginListener() = default;
    // HttpService passes a reference to a value that lives only for the duration of the call, so a
    // listener must copy what it wants to keep.
    virtual void onResponse(const LoginResponseData& data) = 0;
    virtual void onFail(const std::string& message) = 0;
};
class SrvLoginListener final : public ISrvLoginListener {
public:
    std::function<void(const LoginResponseData&)> m_onResponse;
    std::function<void(const std::string&)> m_onFail;
    void onResponse(const LoginResponseData& data) override {
        // Calling an empty std::function throws, so an unset callback is skipped and the response
        // is dropped.
        if (m_onResponse)
            m_onResponse(data);
    }
    void onFail(const std::string& message) override {
        if (m_onFail)
            m_onFail(message);
    }
};

class ISrvRegisterListener {
public:
    virtual ~ISrvRegisterListener() = default;
    virtual void onResponse(const RegisterResponseData& data) = 0;
    virtual void onFail(const std::string& message) = 0;
};
class SrvRegisterListener final : public ISrvRegisterListener {
public:
    std::function<void(const RegisterResponseData&)> m_onResponse;
    std::function<void(const std::string&)> m_onFail;
    void onResponse(const RegisterResponseData& data) override {
        if (m_onResponse)
            m_onResponse(data);
    }
    void onFail(const std::string& message) override {
        if (m_onFail)
            m_onFail(message);
    }
};

class ISrvCheckPayListener {
public:
    virtual ~ISrvCheckPayListener() = default;
    virtual void onResponse(const PayLimitResponseData& data) = 0;
    virtual void onFail(const std::string& message) = 0;
};
class SrvCheckPayListener final : public ISrvCheckPayListener {
public:
    std::function<void(const PayLimitResponseData&)> m_onResponse;
    std::function<void(const std::string&)> m_onFail;
    void onResponse(const PayLimitResponseData& data) override {
        if (m_onResponse)
            m_onResponse(data);
    }
    void onFail(const std::string& message) override {
        // With m_onFail unset, a failed payment check passes without notice to the caller.
        if (m_onFail)
            m_onFail(message);
    }
};

using MessageMap = std::map<std::string, std::string>;
class ISrvMessageListener {
public:
    virtual ~ISrvMessageListener() = default;
    // HttpService calls this only with at least one text, and only for register and login replies.
    // It comes before the onResponse of the same reply.
    virtual void onUpdate(const MessageMap& messages) = 0;
};
class SrvMessageListener final : public ISrvMessageListener {
public:
    std::function<void(const MessageMap&)> m_onUpdate;
    void onUpdate(const MessageMap& messages) override {
        if (m_onUpdate)
            m_onUpdate(messages);
    }
};

// Reply decoding. A reply body is Base64 of UTF-8 JSON; a member of the wrong type, text that is
// not Base64, not UTF-8 or not a JSON object all fail (nullopt). What failed goes to `error`,
// without any of the reply's contents.
namespace kitreply {
// The first stage for every reply; the functions below expect its output, not the raw body.
std::optional<std::string> DecodeBody(std::string_view base64, std::string* error = nullptr);
std::optional<LoginResponseData> DecodeLogin(std::string_view json, std::string* error = nullptr);
std::optional<RegisterResponseData> DecodeRegister(std::string_view json, std::string* error = nullptr);
std::optional<PayLimitResponseData> DecodePayLimit(std::string_view json, std::string* error = nullptr);
// The non-empty notice texts of the reply's "Message" object.
MessageMap getMessages(std::string_view json, std::string* error = nullptr);
} // namespace kitreply

} // namespace vesk
