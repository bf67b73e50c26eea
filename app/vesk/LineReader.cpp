/*
 * Collects bytes from a descriptor into partial_ and hands out a line at each newline; an
 * unfinished line waits there for a later Poll.
 */
#include "app/vesk/LineReader.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace vesk {

namespace {
// A line longer than this is cut, so endless input without newlines cannot grow memory.
constexpr size_t kMaxLine = 64 * 1024;
} // namespace

bool LineReader::Poll(std::vector<std::string>& out) {
    while (!ended_) {
        pollfd p{fd_, POLLIN, 0};
        // The zero timeout makes poll return at once, so read is called only when it has something
        // to report.
        int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) {
            break;
        }
        char buffer[4096];
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        // Zero means end of input; other read errors end it too.
        if (n <= 0) {
            ended_ = true;
            break;
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                out.push_back(std::move(partial_));
                partial_.clear();
            } else if (partial_.size() < kMaxLine) {
                // Bytes past the limit are dropped until the next newline, which still ends the
                // line.
                partial_.push_back(buffer[i]);
            }
        }
    }
    if (ended_ && !partial_.empty()) {
        out.push_back(std::move(partial_));
        partial_.clear();
    }
    return !ended_;
}

} // namespace vesk
