#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vesk {

class Log;

// A Java object passed by name, such as the running activity.
struct BridgeObject {
    std::string name;
    bool operator==(const BridgeObject&) const = default;
};

// An argument or result of an Android call. monostate is a void result (or Java null).
using BridgeValue = std::variant<std::monostate, bool, int, std::string, BridgeObject>;
using BridgeArgs = std::vector<BridgeValue>;

struct BridgeCall {
    std::string className;
    std::string method;
    BridgeArgs args;
};

// What a Java exception looks like on this side of the bridge.
class BridgeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Stand-in for the engine's bridge to the Android side. Outgoing calls are recorded and answered
// from a table; a call nobody answered fails like a missing Java class does. Messages from the
// Android side (one string argument, addressed to an object and a method) go through a fixed
// table of receivers; unknown pairs are logged and dropped.
class AndroidBridge {
public:
    using Handler = std::function<BridgeValue(const BridgeArgs&)>;
    using MessageHandler = std::function<void(const std::string&)>;

    explicit AndroidBridge(Log& log) : log_(log) {}

    // Answers for (class, method). Method "*" answers every method of the class not listed itself.
    void Answer(std::string className, std::string method, BridgeValue result);
    void AnswerWith(std::string className, std::string method, Handler handler);
    void Throw(std::string className, std::string method, std::string message);
    void ClearAnswers() { answers_.clear(); }

    // Records the call, then answers it or throws BridgeException.
    BridgeValue Call(std::string_view className, std::string_view method, BridgeArgs args = {});
    // Typed forms: a result of another type throws BridgeException as a failed Java cast would.
    void CallVoid(std::string_view className, std::string_view method, BridgeArgs args = {});
    std::string CallString(std::string_view className, std::string_view method, BridgeArgs args = {});
    int CallInt(std::string_view className, std::string_view method, BridgeArgs args = {});
    bool CallBool(std::string_view className, std::string_view method, BridgeArgs args = {});

    // The most recent calls (older ones are dropped past a few thousand).
    const std::vector<BridgeCall>& Calls() const { return calls_; }
    size_t CallCount(std::string_view className, std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

    // Receivers of messages from the Android side. Registering a pair again replaces its handler.
    void AddReceiver(std::string objectName, std::string method, MessageHandler handler);
    void RemoveReceiver(std::string_view objectName, std::string_view method);
    void RemoveReceivers(std::string_view objectName);
    // Delivers one message now; false (and a log line) when no receiver has the pair. Exceptions
    // of the handler reach the caller.
    bool Deliver(std::string_view objectName, std::string_view method, const std::string& argument);

private:
    using Key = std::pair<std::string, std::string>;

    Log& log_;
    std::map<Key, Handler> answers_;
    std::map<Key, MessageHandler> receivers_;
    std::vector<BridgeCall> calls_;
};

} // namespace vesk
