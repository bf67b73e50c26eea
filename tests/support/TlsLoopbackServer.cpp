/*
 * Makes a fresh self-signed certificate, writes it and its key to the given directory, and serves
 * https from those files on a background thread. The constructor's order matters: the files must
 * exist before the server loads them, and the port must be bound before the thread listens. A
 * failed Check throws before that thread starts. Reply and Redirect add GET routes to the httplib
 * server.
 */
#include "support/TlsLoopbackServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

namespace vesk {

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("test certificate: ") + what);
    }
}

void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject because it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr && X509_add_ext(cert, ext, -1) == 1, "extension");
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
}

// A self-signed certificate for IP 127.0.0.1, valid for an hour, written as PEM files.
void MakeCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    Check(key != nullptr, "key");
    X509* cert = X509_new();
    Check(cert != nullptr, "certificate");
    // X.509 versions count from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Both times are offsets in seconds from now. Starting a minute back keeps a slightly slow
    // clock from seeing a certificate that is not valid yet.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    // Clients that check an IP address look for it here as an IP entry, so the common name alone
    // would not do.
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    Check(X509_sign(cert, key, EVP_sha256()) > 0, "signature");

    FILE* c = std::fopen(certFile.c_str(), "w");
    FILE* k = std::fopen(keyFile.c_str(), "w");
    const bool written = c != nullptr && k != nullptr && PEM_write_X509(c, cert) == 1 &&
                         PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (c) {
        std::fclose(c);
    }
    if (k) {
        std::fclose(k);
    }
    // The result is held in `written` until the files are closed and the objects freed, so a
    // failed write throws without leaking them. Closing also flushes the PEM text before the
    // server reads it.
    X509_free(cert);
    EVP_PKEY_free(key);
    Check(written, "files");
}

} // namespace

struct TlsLoopbackServer::Impl {
    std::filesystem::path cert;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
};

TlsLoopbackServer::TlsLoopbackServer(const std::filesystem::path& dir) : impl_(std::make_unique<Impl>()) {
    impl_->cert = dir / "loopback-cert.pem";
    const std::filesystem::path key = dir / "loopback-key.pem";
    MakeCertificate(impl_->cert, key);
    impl_->server = std::make_unique<httplib::SSLServer>(impl_->cert.c_str(), key.c_str());
    Check(impl_->server->is_valid(), "server");
    impl_->server->set_keep_alive_timeout(1);
    impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
    Check(impl_->port > 0, "bind");
    httplib::SSLServer* server = impl_->server.get();
    impl_->thread = std::thread([server] { server->listen_after_bind(); });
}

TlsLoopbackServer::~TlsLoopbackServer() {
    impl_->server->stop();
    if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
}

std::string TlsLoopbackServer::Url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

const std::filesystem::path& TlsLoopbackServer::CertificateFile() const {
    return impl_->cert;
}

void TlsLoopbackServer::Reply(const std::string& path, std::string body) {
    // The body is captured by value because the route outlives this call. httplib takes the path
    // as a pattern and tries routes in the order they were added, so a second Reply for a path
    // does not replace the first.
    impl_->server->Get(path, [body](const httplib::Request&, httplib::Response& out) {
        out.set_content(body, "application/json");
    });
}

void TlsLoopbackServer::Redirect(const std::string& path, std::string location) {
    impl_->server->Get(
        path, [location](const httplib::Request&, httplib::Response& out) { out.set_redirect(location); });
}

} // namespace vesk
