#pragma once
// An HTTPS server on 127.0.0.1 for tests: a fresh key and self-signed certificate for
// 127.0.0.1 made with OpenSSL in a temporary folder (trust it through caFile()), cpp-httplib
// serving on a free port, and a count of the requests it took per path.
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class TestHttpsServer {
public:
    TestHttpsServer() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("riposte-https-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(folder_);
        MakeCertificate();
        server_ = std::make_unique<httplib::SSLServer>(certFile().c_str(), keyFile().c_str());
        server_->set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
        });
    }
    ~TestHttpsServer() {
        stopping_ = true;
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    httplib::SSLServer& server() { return *server_; }
    /// Starts serving on a free port of 127.0.0.1; returns "127.0.0.1:port".
    std::string Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        // Bound and listening already: connections wait in the backlog until the thread accepts.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() does nothing to a server whose thread has not begun listening, and the join in the
        // destructor would then wait for ever: a test that ends before its first answer (a request
        // cancelled at once) does that on a busy machine. Hand the server over only once it runs.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!server_->is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return "127.0.0.1:" + std::to_string(port_);
    }
    int port() const { return port_; }
    std::string caFile() const { return certFile(); }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    /// Sleeps up to `seconds` in a handler, returning early when the server is going away.
    void Stall(double seconds) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    /// A port on 127.0.0.1 where nothing listens (a connection there is refused).
    static int ClosedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);  // bound, never listened: a connection there is refused
        return ntohs(addr.sin_port);
    }

private:
    std::string certFile() const { return (folder_ / "cert.pem").string(); }
    std::string keyFile() const { return (folder_ / "key.pem").string(); }

    void MakeCertificate() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"}, std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_subject_key_identifier, "hash"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(cert, key, EVP_sha256());
        std::FILE* f = std::fopen(keyFile().c_str(), "wb");
        PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
        f = std::fopen(certFile().c_str(), "wb");
        PEM_write_X509(f, cert);
        std::fclose(f);
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    static inline std::atomic<int> counter_{0};
    std::filesystem::path folder_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, int> hits_;
};

}  // namespace testing_support
