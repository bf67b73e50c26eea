#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log: UTF-8 lines. Tests read the captured lines; the executable echoes them.
class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // Switched off, lines are dropped (the publisher glue turns the log off outside debug).
    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }

    void SetCapture(bool on) { capture_ = on; }
    void SetEcho(std::function<void(const LogLine&)> echo) { echo_ = std::move(echo); }

    const std::vector<LogLine>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;

private:
    bool enabled_ = true;
    bool capture_ = true;
    std::vector<LogLine> lines_;
    std::function<void(const LogLine&)> echo_;
};

} // namespace vesk
