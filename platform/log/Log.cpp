/*
 * Turns each Write into a LogLine that goes to the echo callback first and is then moved into the
 * capture, which Contains and Count scan line by line.
 */
#include "platform/log/Log.h"

namespace vesk {

void Log::Write(LogLevel level, std::string_view text) {
    if (!enabled_) {
        return;
    }
    LogLine line{level, std::string(text)};
    if (echo_) {
        echo_(line);
    }
    if (capture_) {
        // Keep the capture bounded in long interactive sessions.
        if (lines_.size() >= 100000) {
            // Dropping the oldest half at once keeps the costly shift of the vector to one write
            // in 50000.
            lines_.erase(lines_.begin(), lines_.begin() + 50000);
        }
        lines_.push_back(std::move(line));
    }
}

bool Log::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

size_t Log::Count(std::string_view fragment) const {
    size_t n = 0;
    for (const auto& l : lines_) {
        if (l.text.find(fragment) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

} // namespace vesk
