// HTTP GET requests on worker threads (libcurl). A request is started with
// HttpClient::Get and returns at once; its result is read on the main thread
// once done() is true, typically from a routine:
//
//   auto req = engine::net::HttpClient::Get(url);
//   auto done = engine::WaitUntil([req] { return req->done(); });
//   co_await done;
//
// (Keep the awaiter a named local: GCC 12 destroys a lambda temporary whose
// captures have destructors twice when it sits inside a co_await expression.)
//
// Limits: TLS peers are verified; a body larger than the cap is refused as
// an error; a connect and a total time-out always apply. Quitting never
// waits for a request in flight: the worker is detached and holds only the
// shared request state it owns.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace engine::net {

/// How one request is made; every field has a usable default.
struct HttpRequestDesc {
  std::string url;
  long connect_timeout_ms = 10000;      // time to reach the server
  long total_timeout_ms = 30000;        // whole transfer, connection included
  std::size_t max_body_bytes = 1 << 20; // larger bodies abort the transfer (error)
  int max_redirects = 8;                // http/https redirects followed
  std::string ca_file;                  // PEM file of trusted CAs instead of the system store (empty: system)
};

/// State of one GET, shared between the caller and the worker thread. The
/// result accessors may be read only once done() is true.
class HttpRequest {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  /// True once the transfer has finished, successfully or not (acquire).
  bool done() const { return done_.load(std::memory_order_acquire); }
  /// The URL asked for.
  const std::string& url() const { return url_; }
  /// HTTP status of the response (0 when none was received).
  long status_code() const { return status_code_; }
  /// Response body (also for HTTP error statuses).
  const std::string& body() const { return body_; }
  /// True when the transfer failed: no connection, name lookup, TLS, time-out, oversized body, bad URL.
  bool network_error() const { return network_error_; }
  /// Text of the failure; empty on success.
  const std::string& error() const { return error_; }

 private:
  friend class HttpClient;
  friend struct HttpWorker;
  void Finish(long status, std::string body, bool network_error, std::string error);

  std::string url_;
  long status_code_ = 0;
  std::string body_;
  bool network_error_ = false;
  std::string error_;
  std::atomic<bool> done_{false};
};

class HttpClient {
 public:
  /// Starts a GET of `url` with the default limits; returns at once.
  static std::shared_ptr<HttpRequest> Get(const std::string& url);
  /// Starts a GET as described; returns at once.
  static std::shared_ptr<HttpRequest> Get(const HttpRequestDesc& desc);
  /// Changes the default connect and total time-outs of later Get(url) calls (tests).
  static void SetDefaultTimeouts(long connect_timeout_ms, long total_timeout_ms);
  /// Restores the default time-outs (10 s connect, 30 s total).
  static void ResetDefaultTimeouts();
  /// Number of worker threads still running a transfer.
  static int InFlight();
};

/// The protocols a redirect from `url` may lead to ("https" from an https URL, whatever the scheme's case,
/// else "http,https"), in curl's list form: a redirect never leaves https for plain http.
const char* RedirectProtocols(const std::string& url);

}  // namespace engine::net
