// libcurl behind HttpClient. One detached worker thread per request: the
// app makes one request per start, so a pool would only add shutdown rules.
//
// Design notes:
// - The worker owns a shared_ptr to the request and its own curl handle and
//   copies of the settings; it touches no other state except two atomics with
//   trivial destructors, so a process that exits while it runs is safe.
// - libcurl is opened at the first request (curl_library.hpp); curl_global_init
//   runs once and curl_global_cleanup never: a worker may still be inside curl
//   when the process exits.
// - CURLOPT_NOSIGNAL keeps curl from using signals for its time-outs, which is
//   required when it runs off the main thread.
// - The body cap is enforced twice: MAXFILESIZE refuses an announced length
//   up front, the write callback aborts a body that grows past the cap.
#include "platform/net/http_client.hpp"

#include <cctype>

#include "platform/net/curl_library.hpp"

#include <functional>
#include <thread>

namespace engine::net {

const char* RedirectProtocols(const std::string& url) {
  // Schemes are case-insensitive: "HTTPS://" is as secure as "https://".
  const std::string scheme = "https://";
  bool secure = url.size() >= scheme.size();
  for (size_t i = 0; secure && i < scheme.size(); ++i)
    secure = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
  return secure ? "https" : "http,https";
}

namespace {

std::atomic<long> g_connect_timeout_ms{10000};
std::atomic<long> g_total_timeout_ms{30000};
std::atomic<int> g_in_flight{0};

struct BodySink {
  std::string body;
  std::size_t cap = 0;
  bool too_large = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  size_t n = size * count;
  if (sink->body.size() + n > sink->cap) {
    sink->too_large = true;
    return 0;  // aborts the transfer with CURLE_WRITE_ERROR
  }
  sink->body.append(data, n);
  return n;
}

/// Empty when `url` is an absolute http(s) URL with a host, else the reason.
std::string CheckUrl(const CurlLibrary& c, const std::string& url) {
  if (url.find("://") == std::string::npos) return "URL '" + url + "' has no scheme and host";
  CURLU* u = c.url();
  std::string problem;
  CURLUcode rc = c.url_set(u, CURLUPART_URL, url.c_str(), 0);
  if (rc != CURLUE_OK) {
    problem = std::string("invalid URL '") + url + "': " + c.url_strerror(rc);
  } else {
    char* scheme = nullptr;
    char* host = nullptr;
    c.url_get(u, CURLUPART_SCHEME, &scheme, 0);
    c.url_get(u, CURLUPART_HOST, &host, 0);
    std::string s = scheme ? scheme : "";
    if (s != "http" && s != "https") problem = "unsupported scheme in URL '" + url + "'";
    else if (!host || !*host) problem = "no host in URL '" + url + "'";
    c.free(scheme);
    c.free(host);
  }
  c.url_cleanup(u);
  return problem;
}

}  // namespace

void HttpRequest::Finish(long status, std::string body, bool network_error, std::string error) {
  status_code_ = status;
  body_ = std::move(body);
  network_error_ = network_error;
  error_ = std::move(error);
  done_.store(true, std::memory_order_release);
}

struct HttpWorker {
  static void Run(const CurlLibrary& c, std::shared_ptr<HttpRequest> req, HttpRequestDesc desc) {
    CURL* curl = c.easy_init();
    if (!curl) {
      req->Finish(0, {}, true, "the HTTP client could not be created");
      g_in_flight.fetch_sub(1);
      return;
    }
    BodySink sink;
    sink.cap = desc.max_body_bytes;
    char errbuf[CURL_ERROR_SIZE] = {0};
    c.easy_setopt(curl, CURLOPT_URL, desc.url.c_str());
    c.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, desc.connect_timeout_ms);
    c.easy_setopt(curl, CURLOPT_TIMEOUT_MS, desc.total_timeout_ms);
    c.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!desc.ca_file.empty()) c.easy_setopt(curl, CURLOPT_CAINFO, desc.ca_file.c_str());
    c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves https for plain http.
    c.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(desc.url));
    c.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, desc.max_redirects > 0 ? 1L : 0L);
    c.easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(desc.max_redirects));
    c.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(desc.max_body_bytes));
    c.easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    c.easy_setopt(curl, CURLOPT_USERAGENT, "Plumora/1.0");
    c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    c.easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    c.easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);

    CURLcode rc = c.easy_perform(curl);
    long status = 0;
    c.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    c.easy_cleanup(curl);

    if (rc == CURLE_OK) {
      req->Finish(status, std::move(sink.body), false, {});
    } else if (sink.too_large || rc == CURLE_FILESIZE_EXCEEDED) {
      req->Finish(status, {}, true,
                  "response body exceeds the limit of " + std::to_string(desc.max_body_bytes) + " bytes");
    } else {
      std::string text = errbuf[0] ? errbuf : c.easy_strerror(rc);
      req->Finish(status, {}, true, std::move(text));
    }
    g_in_flight.fetch_sub(1);
  }
};

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
  HttpRequestDesc desc;
  desc.url = url;
  desc.connect_timeout_ms = g_connect_timeout_ms.load();
  desc.total_timeout_ms = g_total_timeout_ms.load();
  return Get(desc);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const HttpRequestDesc& desc) {
  auto req = std::make_shared<HttpRequest>(desc.url);
  std::string error;
  const CurlLibrary* c = Curl(&error);
  if (!c) {
    req->Finish(0, {}, true, std::move(error));
    return req;
  }
  if (std::string problem = CheckUrl(*c, desc.url); !problem.empty()) {
    req->Finish(0, {}, true, std::move(problem));
    return req;
  }
  g_in_flight.fetch_add(1);
  try {
    std::thread(&HttpWorker::Run, std::cref(*c), req, desc).detach();
  } catch (const std::system_error& e) {
    g_in_flight.fetch_sub(1);
    req->Finish(0, {}, true, std::string("no worker thread for the request: ") + e.what());
  }
  return req;
}

void HttpClient::SetDefaultTimeouts(long connect_timeout_ms, long total_timeout_ms) {
  g_connect_timeout_ms.store(connect_timeout_ms);
  g_total_timeout_ms.store(total_timeout_ms);
}

void HttpClient::ResetDefaultTimeouts() { SetDefaultTimeouts(10000, 30000); }

int HttpClient::InFlight() { return g_in_flight.load(); }

}  // namespace engine::net
