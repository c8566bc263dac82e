/*
 * Exercises the asynchronous HTTP client against servers on the loopback address. Get hands back a
 * shared request at once while a worker carries out the transfer, and the tests poll done() before
 * they read status, body or error. An answer with an error status keeps its body, whereas refused
 * connections, oversized bodies, timeouts, bad URLs and certificate failures set network_error()
 * and an error text. Timeouts and size limits are kept small so that the failing cases end
 * quickly.
 */
#include "platform/net/http_client.hpp"

#include "platform/net/test_http_server.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpRequestDesc;
using testing_support::SilentServer;
using testing_support::TestHttpServer;

/// Polls like the main thread does; false when the request is not done in time.
bool WaitDone(const std::shared_ptr<HttpRequest>& req, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  // A steady clock keeps the limit right when the system time is changed. The request is checked
  // before the deadline, so one that has already finished returns true without sleeping.
  auto end = std::chrono::steady_clock::now() + limit;
  while (!req->done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

TEST(HttpClientTest, ReturnsBodyAndStatusOfSuccessAndErrorPages) {
  TestHttpServer server;
  server.Serve("/Adc/a.json", {200, R"({"version_code":"2"})"});
  server.Serve("/gone", {410, "<html>gone</html>", "text/html"});

  // All three requests are started before the first wait, so they may be in flight together.
  auto ok = HttpClient::Get(server.Host() + "/Adc/a.json");
  auto missing = HttpClient::Get(server.Host() + "/nothing-here");
  auto gone = HttpClient::Get(server.Host() + "/gone");
  ASSERT_TRUE(WaitDone(ok));
  ASSERT_TRUE(WaitDone(missing));
  ASSERT_TRUE(WaitDone(gone));

  EXPECT_FALSE(ok->network_error());
  EXPECT_EQ(ok->status_code(), 200);
  EXPECT_EQ(ok->body(), R"({"version_code":"2"})");
  EXPECT_TRUE(ok->error().empty());
  // HTTP error statuses are answers, not network errors: the body is kept.
  EXPECT_FALSE(missing->network_error());
  EXPECT_EQ(missing->status_code(), 404);
  EXPECT_NE(missing->body().find("404 Not Found"), std::string::npos);
  EXPECT_FALSE(gone->network_error());
  EXPECT_EQ(gone->status_code(), 410);
}

TEST(HttpClientTest, ConnectionRefusedIsANetworkErrorWithText) {
  int port = testing_support::UnusedLoopbackPort();
  // No TestHttpServer is created here to do this in its constructor. With a proxy set in the
  // environment, the proxy could answer and the refused connection would never be seen.
  testing_support::BypassProxyForLoopback();
  auto req = HttpClient::Get("http://127.0.0.1:" + std::to_string(port) + "/Adc/a.json");
  ASSERT_TRUE(WaitDone(req));
  EXPECT_TRUE(req->network_error());
  // Zero stands for no HTTP answer at all, unlike the 404 and 410 of real answers.
  EXPECT_EQ(req->status_code(), 0);
  EXPECT_FALSE(req->error().empty());
  EXPECT_TRUE(req->body().empty());
}

TEST(HttpClientTest, BodyCapRefusesLargerBodiesAnnouncedOrNot) {
  TestHttpServer server;
  // 1 << 20 is 1048576, the number expected in the error text. The limit is inclusive: a body of
  // exactly that size passes and one byte more is refused.
  const std::size_t cap = 1 << 20;
  server.Serve("/exact", {200, std::string(cap, 'a'), "text/plain"});
  server.Serve("/big", {200, std::string(cap + 1, 'b'), "text/plain"});
  // Without a Content-Length the client can only notice the excess while receiving. The server
  // sends pieces of 65536 bytes, so 16 pieces reach the limit exactly and the 17th passes it.
  server.Serve("/big-chunked", {200, std::string(cap + 70000, 'c'), "text/plain", true});

  auto exact = HttpClient::Get(server.Host() + "/exact");
  auto big = HttpClient::Get(server.Host() + "/big");
  auto chunked = HttpClient::Get(server.Host() + "/big-chunked");
  ASSERT_TRUE(WaitDone(exact));
  ASSERT_TRUE(WaitDone(big));
  ASSERT_TRUE(WaitDone(chunked));

  EXPECT_FALSE(exact->network_error()) << exact->error();
  EXPECT_EQ(exact->body().size(), cap);
  for (const auto& req : {big, chunked}) {
    SCOPED_TRACE(req->url());
    EXPECT_TRUE(req->network_error());
    EXPECT_NE(req->error().find("exceeds the limit of 1048576 bytes"), std::string::npos) << req->error();
    // A refused body is dropped whole; callers do not get the part that had arrived.
    EXPECT_TRUE(req->body().empty());
  }
}

TEST(HttpClientTest, ServerThatNeverAnswersEndsInATimeout) {
  SilentServer silent;
  HttpRequestDesc desc;
  desc.url = silent.Host() + "/Adc/a.json";
  // The kernel completes the connection to a listening socket, so this limit is not the one that
  // ends the request; the total limit of 300 ms is.
  desc.connect_timeout_ms = 200;
  desc.total_timeout_ms = 300;
  auto start = std::chrono::steady_clock::now();
  auto req = HttpClient::Get(desc);
  EXPECT_FALSE(req->done()) << "Get must return before the transfer ends";
  ASSERT_TRUE(WaitDone(req, std::chrono::seconds(5)));
  // Three seconds leaves slow machines ample room over the 300 ms limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_TRUE(req->network_error());
  EXPECT_NE(req->error().find("timed out"), std::string::npos) << req->error();
}

TEST(HttpClientTest, DefaultTimeoutsApplyToPlainGets) {
  SilentServer silent;
  // The defaults are shared by the whole client, so they are put back straight after Get to keep
  // them from other tests. The request must therefore have taken its limits when Get was called,
  // not when it is waited for.
  HttpClient::SetDefaultTimeouts(200, 250);
  auto req = HttpClient::Get(silent.Host() + "/x");
  HttpClient::ResetDefaultTimeouts();
  ASSERT_TRUE(WaitDone(req, std::chrono::seconds(5)));
  EXPECT_TRUE(req->network_error());
}

TEST(HttpClientTest, UrlsWithoutHostOrHttpSchemeFailAtOnce) {
  struct Case {
    const char* url;
    const char* text;
  } cases[] = {
      {"/Adc/plumora_android.json", "has no scheme and host"},
      {"", "has no scheme and host"},
      {"https://", "No host part"},
      {"ftp://127.0.0.1/a.json", "unsupported scheme"},
      {"file:///etc/passwd", "unsupported scheme"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto req = HttpClient::Get(c.url);
    // There is no wait here: such a URL has to be rejected inside Get, so the request is already
    // done when it is returned.
    ASSERT_TRUE(req->done());
    EXPECT_TRUE(req->network_error());
    EXPECT_NE(req->error().find(c.text), std::string::npos) << req->error();
  }
}

TEST(HttpClientTest, DroppingARequestInFlightDoesNotWaitForIt) {
  SilentServer silent;
  HttpRequestDesc desc;
  desc.url = silent.Host() + "/slow";
  desc.total_timeout_ms = 400;
  auto start = std::chrono::steady_clock::now();
  // InFlight counts for the whole client, so the test compares against a starting value rather
  // than zero.
  int before = HttpClient::InFlight();
  {
    auto req = HttpClient::Get(desc);
    EXPECT_EQ(HttpClient::InFlight(), before + 1);
  }  // the caller lets go; the worker keeps its own share
  // The bound of 200 ms lies below the request's own 400 ms timeout. If dropping the last caller's
  // pointer waited for the transfer, this would fail.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The abandoned request still runs until its timeout and then leaves the count. The five-second
  // deadline keeps the loop from hanging if it does not.
  while (HttpClient::InFlight() > before && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(HttpClient::InFlight(), before);
}

}  // namespace

namespace {

TEST(HttpClientTlsTest, PeersAreVerifiedAgainstTheTrustStore) {
  // Declared before the server, which uses this certificate while it runs; locals are destroyed in
  // reverse order, so the server stops first.
  testing_support::TestCertificate certificate;
  testing_support::TempDir dir;
  std::string ca = dir.path() + "/ca.pem";
  certificate.WritePem(ca);
  TestHttpServer server(&certificate);
  server.Serve("/Adc/a.json", {200, R"({"version_code":"5"})"});
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  ASSERT_EQ(server.Host().rfind("https://", 0), 0u);

  // A self-signed certificate is refused by the system store.
  auto untrusted = HttpClient::Get(server.Host() + "/Adc/a.json");
  // Trusted explicitly, it is accepted for the address it names...
  HttpRequestDesc trusted_desc;
  trusted_desc.url = server.Host() + "/Adc/a.json";
  trusted_desc.ca_file = ca;
  auto trusted = HttpClient::Get(trusted_desc);
  // ...but not for another host name.
  HttpRequestDesc other_name = trusted_desc;
  other_name.url = "https://localhost:" + std::to_string(server.port()) + "/Adc/a.json";
  auto mismatch = HttpClient::Get(other_name);

  ASSERT_TRUE(WaitDone(untrusted));
  ASSERT_TRUE(WaitDone(trusted));
  ASSERT_TRUE(WaitDone(mismatch));
  EXPECT_TRUE(untrusted->network_error());
  EXPECT_NE(untrusted->error().find("certificate"), std::string::npos) << untrusted->error();
  EXPECT_FALSE(trusted->network_error()) << trusted->error();
  EXPECT_EQ(trusted->body(), R"({"version_code":"5"})");
  EXPECT_TRUE(mismatch->network_error());
  EXPECT_NE(mismatch->error().find("localhost"), std::string::npos) << mismatch->error();
}

// Calls the function that picks the allowed redirect protocols directly, without any transfer. The
// scheme is matched regardless of case, and a bare "https:" does not count as an https URL.
TEST(HttpRedirects, NeverFromHttpsToHttp) {
  struct Case {
    const char* url;
    const char* allowed;
  } cases[] = {
      {"https://config.example.org/Adc/plumora_android.json", "https"},
      {"HTTPS://CONFIG.EXAMPLE.ORG/x", "https"},
      {"hTtPs://config.example.org/x", "https"},
      {"http://127.0.0.1:8080/x", "http,https"},
      {"https:", "http,https"},
      {"", "http,https"},
  };
  for (const Case& c : cases) EXPECT_STREQ(engine::net::RedirectProtocols(c.url), c.allowed) << c.url;
}

}  // namespace
