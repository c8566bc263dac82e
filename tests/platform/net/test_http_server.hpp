// Test servers on 127.0.0.1: a real HTTP server (cpp-httplib) serving fixed
// responses by path, and a silent server that accepts connections at the
// kernel level but never answers. Both pick a free port.
#pragma once

// Match the configuration the Debian cpp-httplib library was built with.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

/// Keeps requests to 127.0.0.1 away from any proxy set in the environment.
inline void BypassProxyForLoopback() { setenv("no_proxy", "127.0.0.1,localhost", 1); }

/// A self-signed certificate for 127.0.0.1 (EC P-256, valid one day), made in memory.
struct TestCertificate {
  X509* cert = nullptr;
  EVP_PKEY* key = nullptr;
  TestCertificate() {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (const char* ext : {"subjectAltName=IP:127.0.0.1", "basicConstraints=critical,CA:TRUE"}) {
      std::string text(ext);
      std::string nid = text.substr(0, text.find('='));
      X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &ctx, nid.c_str(), text.substr(nid.size() + 1).c_str());
      X509_add_ext(cert, e, -1);
      X509_EXTENSION_free(e);
    }
    X509_sign(cert, key, EVP_sha256());
  }
  ~TestCertificate() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;
  /// Writes the certificate as PEM to `path` (a CA file for clients).
  void WritePem(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);
  }
};

class TestHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
    bool chunked = false;  // send without Content-Length
  };

  /// Plain HTTP, or HTTPS with `certificate` (kept by the caller while the server runs).
  explicit TestHttpServer(const TestCertificate* certificate = nullptr)
      : server_holder_(certificate ? std::unique_ptr<httplib::Server>(
                                         std::make_unique<httplib::SSLServer>(certificate->cert, certificate->key))
                                   : std::make_unique<httplib::Server>()),
        server_(*server_holder_),
        scheme_(certificate ? "https" : "http") {
    BypassProxyForLoopback();
    server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Response r;
      {
        std::lock_guard lock(mutex_);
        ++hits_;
        auto it = routes_.find(req.path);
        if (it == routes_.end()) {
          res.status = 404;
          res.set_content("<html><body>404 Not Found</body></html>", "text/html");
          return;
        }
        r = it->second;
      }
      res.status = r.status;
      if (r.chunked) {
        auto body = std::make_shared<std::string>(r.body);
        res.set_chunked_content_provider(r.content_type, [body](size_t offset, httplib::DataSink& sink) {
          if (offset >= body->size()) {
            sink.done();
            return true;
          }
          size_t n = std::min<size_t>(64 * 1024, body->size() - offset);
          return sink.write(body->data() + offset, n);
        });
      } else {
        res.set_content(r.body, r.content_type.c_str());
      }
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestHttpServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  /// Serves `response` at `path`.
  void Serve(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
  }
  /// "http://127.0.0.1:<port>" (https for a TLS server).
  std::string Host() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  int hits() const {
    std::lock_guard lock(mutex_);
    return hits_;
  }

 private:
  std::unique_ptr<httplib::Server> server_holder_;
  httplib::Server& server_;
  std::string scheme_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  int hits_ = 0;
};

/// Listens on a free port and never accepts: connects succeed, no byte ever comes back.
class SilentServer {
 public:
  SilentServer() {
    BypassProxyForLoopback();
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 16);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() { close(fd_); }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

/// A port on 127.0.0.1 that nothing listens on (bound once, then released).
inline int UnusedLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace testing_support
