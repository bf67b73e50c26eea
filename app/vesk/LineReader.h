#pragma once

#include <string>
#include <vector>

namespace vesk {

// Whole lines from a file descriptor (standard input), read without blocking so the game keeps
// running between them.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}

    // Appends the lines complete so far to `out`; false once the input has ended (a last line
    // without a newline is handed out then).
    bool Poll(std::vector<std::string>& out);
    bool Ended() const { return ended_; }

private:
    int fd_;
    std::string partial_;
    bool ended_ = false;
};

} // namespace vesk
