#pragma once

#include <chrono>

namespace vesk {

// A monotonic clock in seconds. Logic that measures elapsed time takes one of these so tests can
// step it exactly.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

// Real monotonic time, counted from construction.
class SteadyClock final : public Clock {
public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// Time that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0) : now_(start) {}
    double Now() const override { return now_; }
    void Set(double seconds) { now_ = seconds; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_;
};

} // namespace vesk
