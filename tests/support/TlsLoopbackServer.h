#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace vesk {

// An https server on 127.0.0.1 for tests, with a self-signed certificate for that address made when
// it starts (nothing shipped, nothing trusted by the system). Each path answers a fixed reply.
class TlsLoopbackServer {
public:
    // The certificate and key go into `dir`.
    explicit TlsLoopbackServer(const std::filesystem::path& dir);
    ~TlsLoopbackServer();
    TlsLoopbackServer(const TlsLoopbackServer&) = delete;
    TlsLoopbackServer& operator=(const TlsLoopbackServer&) = delete;

    // "https://127.0.0.1:<port>" followed by the path.
    std::string Url(std::string_view path) const;
    // The certificate (PEM), for a client that is told to trust it.
    const std::filesystem::path& CertificateFile() const;

    void Reply(const std::string& path, std::string body);
    void Redirect(const std::string& path, std::string location);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vesk
