// HTTP replies: the input is what a server sends back, byte for byte, over a loopback socket, to
// the game's HTTP client (libcurl underneath); the body of a good reply goes through the framework's
// JSON reader as a configuration reply would. Exactly one completion, never a crash or a hang.
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "publisher/framework/FrameworkUtils.h"
#include "publisher/services/QTDConfig.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

namespace {

// One listening socket on 127.0.0.1 for the whole run.
int Listener(int& port) {
    static int fd = -1;
    static int bound = 0;
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(addr);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(fd, 4) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
            __builtin_trap();
        }
        bound = ntohs(addr.sin_port);
    }
    port = bound;
    return fd;
}

bool Readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) == 1;
}

// Accepts one connection, reads the request head, sends the reply and closes.
void Answer(int listener, const uint8_t* data, size_t size) {
    if (!Readable(listener, 3000)) {
        return;
    }
    const int c = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) {
        return;
    }
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && Readable(c, 1000)) {
        const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        head.append(buffer, static_cast<size_t>(n));
    }
    size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(c, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break;
        }
        sent += static_cast<size_t>(n);
    }
    ::shutdown(c, SHUT_RDWR);
    ::close(c);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int port = 0;
    const int listener = Listener(port);
    vesk::Log log;
    log.SetCapture(false);
    vesk::HttpClient client(log);
    client.SetHttpsOnly(false); // the loopback stand-in speaks plain http
    vesk::HttpRequest request =
        vesk::HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/config");
    request.totalTimeout = 2.0;
    request.maxBodyBytes = 1u << 16;
    int calls = 0;
    vesk::HttpResponse got;
    client.Send(request, [&](const vesk::HttpResponse& r) {
        ++calls;
        got = r;
    });
    std::thread server(Answer, listener, data, size);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    server.join();
    if (calls != 1 || (got.Ok() && got.body.size() > request.maxBodyBytes)) {
        __builtin_trap();
    }
    if (got.Ok()) {
        (void)vesk::QTDConfig::Load(log, got.body);
    }
    return 0;
}
