/*
 * Routes calls in both directions through two tables keyed by a pair of names. Going out, Call
 * records the call, picks a handler and returns its value; the typed forms run through Call and
 * then check the result. Answer, AnswerWith and Throw store handlers in the same table, so the
 * latest one for a pair wins. Coming in, Deliver needs an exact match in the receiver table.
 */
#include "platform/device/AndroidBridge.h"

#include "platform/log/Log.h"

namespace vesk {

namespace {

constexpr size_t kMaxRecordedCalls = 4096;

std::string CallName(std::string_view className, std::string_view method) {
    std::string name(className);
    name += '.';
    name += method;
    return name;
}

// Nothing is converted between types: an int 1 does not pass as a bool, and a void result fails
// every typed form that uses this.
template <typename T>
T Expect(BridgeValue value, std::string_view className, std::string_view method, const char* type) {
    if (auto* v = std::get_if<T>(&value)) {
        return std::move(*v);
    }
    throw BridgeException("java.lang.ClassCastException: " + CallName(className, method) +
                          " did not return " + type);
}

} // namespace

void AndroidBridge::Answer(std::string className, std::string method, BridgeValue result) {
    // The handler keeps the result and returns a copy, so one answer serves repeated calls.
    answers_[{std::move(className), std::move(method)}] = [result = std::move(result)](const BridgeArgs&) {
        return result;
    };
}

void AndroidBridge::AnswerWith(std::string className, std::string method, Handler handler) {
    answers_[{std::move(className), std::move(method)}] = std::move(handler);
}

void AndroidBridge::Throw(std::string className, std::string method, std::string message) {
    // The return type must be spelled out: a lambda that only throws would be deduced as void and
    // not fit Handler.
    answers_[{std::move(className), std::move(method)}] =
        [message = std::move(message)](const BridgeArgs&) -> BridgeValue { throw BridgeException(message); };
}

BridgeValue AndroidBridge::Call(std::string_view className, std::string_view method, BridgeArgs args) {
    // Trimming comes before the append, so the newest call is always kept: 4096 shrink to 2048,
    // then become 2049.
    if (calls_.size() >= kMaxRecordedCalls) {
        calls_.erase(calls_.begin(), calls_.begin() + kMaxRecordedCalls / 2);
    }
    // Recorded before the lookup, so a call that ends in an exception still shows in Calls and
    // CallCount.
    calls_.push_back(BridgeCall{std::string(className), std::string(method), std::move(args)});
    auto found = answers_.find(Key{std::string(className), std::string(method)});
    // The wildcard is tried only after the exact pair has missed.
    if (found == answers_.end()) {
        found = answers_.find(Key{std::string(className), "*"});
    }
    if (found == answers_.end()) {
        throw BridgeException("java.lang.NoSuchMethodError: " + CallName(className, method));
    }
    // Copy: the handler may change the table while it runs.
    const Handler handler = found->second;
    // The arguments were moved into the record, so they are read back from there. They are copied
    // because a handler that makes another Call may reallocate or trim calls_.
    const BridgeArgs recorded = calls_.back().args;
    return handler(recorded);
}

void AndroidBridge::CallVoid(std::string_view className, std::string_view method, BridgeArgs args) {
    // The result is dropped whatever its type; only exceptions from Call itself get through.
    Call(className, method, std::move(args));
}

std::string AndroidBridge::CallString(std::string_view className, std::string_view method, BridgeArgs args) {
    return Expect<std::string>(Call(className, method, std::move(args)), className, method, "a string");
}

int AndroidBridge::CallInt(std::string_view className, std::string_view method, BridgeArgs args) {
    return Expect<int>(Call(className, method, std::move(args)), className, method, "an int");
}

bool AndroidBridge::CallBool(std::string_view className, std::string_view method, BridgeArgs args) {
    return Expect<bool>(Call(className, method, std::move(args)), className, method, "a boolean");
}

size_t AndroidBridge::CallCount(std::string_view className, std::string_view method) const {
    size_t n = 0;
    for (const auto& call : calls_) {
        if (call.className == className && call.method == method) {
            ++n;
        }
    }
    return n;
}

void AndroidBridge::AddReceiver(std::string objectName, std::string method, MessageHandler handler) {
    receivers_[{std::move(objectName), std::move(method)}] = std::move(handler);
}

void AndroidBridge::RemoveReceiver(std::string_view objectName, std::string_view method) {
    receivers_.erase(Key{std::string(objectName), std::string(method)});
}

void AndroidBridge::RemoveReceivers(std::string_view objectName) {
    for (auto it = receivers_.begin(); it != receivers_.end();) {
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = it->first.first == objectName ? receivers_.erase(it) : std::next(it);
    }
}

bool AndroidBridge::Deliver(std::string_view objectName, std::string_view method,
                            const std::string& argument) {
    const auto found = receivers_.find(Key{std::string(objectName), std::string(method)});
    if (found == receivers_.end()) {
        log_.Warning("[AndroidBridge] no receiver for message " + CallName(objectName, method) + ", dropped");
        return false;
    }
    // The copy keeps the handler alive if it removes or replaces its own entry while running.
    const MessageHandler handler = found->second;
    handler(argument);
    return true;
}

} // namespace vesk
