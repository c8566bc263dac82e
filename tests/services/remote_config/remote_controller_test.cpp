#include "services/remote_config/remote_controller.hpp"

#include "core/core_test_fixture.hpp"
#include "core/data/app_infor.hpp"
#include "core/data/data_path.hpp"
#include "platform/net/http_client.hpp"
#include "platform/net/test_http_server.hpp"
#include "platform/prefs/preferences.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using testing_support::SilentServer;
using testing_support::TestHttpServer;

constexpr const char* kPath = "/Adc/plumora_android.json";

std::string Document(const std::string& version_code_json, const std::string& extra = "") {
  return R"({"version_name":"2.0.0","version_code":)" + version_code_json +
         R"(,"admob_show_banner":"0","product":"remote_product")" + extra + "}";
}

class RemoteControllerTest : public core_testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    MakeData();
    remote_ = engine::GameObject::Create("Remote")->AddComponent<RemoteController>();
    UseHost(server_.Host());
  }
  void TearDown() override {
    unsetenv("PLUMORA_CONFIG_HOST");
    engine::net::HttpClient::ResetDefaultTimeouts();
    CoreTest::TearDown();
  }
  void UseHost(const std::string& host) { setenv("PLUMORA_CONFIG_HOST", host.c_str(), 1); }
  void StoreVersion(const std::string& code) {
    auto info = api_->GetAppInfo();
    info->version_code = code;
    api_->UpdateAppInfor(info);
  }
  /// Clears the log, starts the fetch and runs frames until it is over (callback or log line about the file).
  void Fetch() {
    log_->Clear();
    callbacks_ = 0;
    remote_->Initilize([this] { ++callbacks_; });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (callbacks_ == 0 && log_->Count("plumora_android.json") == 0 && std::chrono::steady_clock::now() < end) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frame();
  }
  int FileLines() const { return log_->Count("plumora_android.json"); }

  TestHttpServer server_;
  RemoteController* remote_ = nullptr;
  int callbacks_ = 0;
};

TEST_F(RemoteControllerTest, NewerVersionReplacesTheStoredRecordAndPersists) {
  server_.Serve(kPath, {200, Document(R"("2")", R"(,"unknown_member":"ignored")")});
  auto before = api_->GetAppInfo();
  ASSERT_EQ(before->version_code, "1");
  int appinfor_triggers = 0;
  auto listener = [&](const std::any&) { ++appinfor_triggers; };
  DataTrigger::RegisterValueChange(DataPath::AppInfor, ValueChangeListener::From(listener));

  Fetch();

  EXPECT_EQ(callbacks_, 1);
  EXPECT_EQ(FileLines(), 0);
  EXPECT_EQ(appinfor_triggers, 1);
  auto after = api_->GetAppInfo();
  EXPECT_NE(after, before);
  EXPECT_EQ(after->version_code, "2");
  EXPECT_EQ(after->version_name, "2.0.0");
  EXPECT_EQ(after->admob_show_banner, "0");
  EXPECT_EQ(after->product, "remote_product");
  // Members absent from the document become empty: the record is replaced, not merged.
  EXPECT_EQ(after->inter_delay, "");
  EXPECT_EQ(after->update_tile, "");

  auto stored = nlohmann::json::parse(engine::Preferences::GetString(DataPath::DataKey));
  EXPECT_EQ(stored["appinfor"]["version_code"], "2");
  EXPECT_EQ(stored["appinfor"]["product"], "remote_product");
  engine::Preferences::Reload();
  api_->InitData();
  EXPECT_EQ(api_->GetAppInfo()->version_code, "2");
}

TEST_F(RemoteControllerTest, VersionCodeWithSpacesIsReadAsAnInteger) {
  StoreVersion("2");
  server_.Serve(kPath, {200, Document(R"(" 3 ")")});
  Fetch();
  EXPECT_EQ(callbacks_, 1);
  EXPECT_EQ(api_->GetAppInfo()->version_code, " 3 ");
}

TEST_F(RemoteControllerTest, EqualOlderAndNonIntegerVersionsStoreNothing) {
  struct Case {
    const char* stored;
    const char* remote;  // JSON string
    bool warned;         // not an integer on one side
  } cases[] = {
      {"2", R"("2")", false},
      {"2", R"("1")", false},
      {"2", R"("-5")", false},
      {"1", R"("1.1")", true},
      {"1", R"("abc")", true},
      {"1", R"("")", true},
      {"1", R"("99999999999")", true},  // beyond 32 bits
      {"1", R"("0x10")", true},
      {"x", R"("5")", true},  // the stored side is not an integer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " vs " + c.remote);
    StoreVersion(c.stored);
    server_.Serve(kPath, {200, Document(c.remote)});
    Fetch();
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(api_->GetAppInfo()->version_code, c.stored);
    EXPECT_EQ(api_->GetAppInfo()->product, "android_plumora");
    EXPECT_EQ(FileLines(), c.warned ? 1 : 0);
    if (c.warned) {
      EXPECT_EQ(log_->Count("is not an integer", engine::LogLevel::Warning), 1);
    }
  }
}

TEST_F(RemoteControllerTest, BodiesThatAreNotTheRecordStopTheRoutineWithOneErrorLine) {
  struct Case {
    const char* name;
    TestHttpServer::Response response;
    const char* text;
  } cases[] = {
      {"404 page in HTML", {404, "<html><body><h1>404 Not Found</h1></body></html>", "text/html"}, "HTTP status 404"},
      {"500 page in plain text", {500, "Internal Server Error", "text/plain"}, "HTTP status 500"},
      // An error status is never the configuration, even when its body would pass for one.
      {"503 with a newer document", {503, R"({"version_code":"9","product":"x"})"}, "HTTP status 503"},
      {"nested too deep", {200, std::string(100, '[') + std::string(100, ']')}, "nested more than 64"},
      {"empty body", {200, "", "application/json"}, "not JSON"},
      {"JSON array", {200, "[1, 2]"}, "not an object"},
      {"no version_code", {200, R"({"version_name":"9.0"})"}, "no version_code"},
      {"numeric version_code", {200, R"({"version_code":7})"}, "version_code"},
      {"null version_code", {200, R"({"version_code":null})"}, "version_code"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Serve(kPath, c.response);
    Fetch();
    EXPECT_EQ(callbacks_, 0) << "the callback runs only after a normal finish";
    EXPECT_EQ(FileLines(), 1);
    EXPECT_EQ(log_->Count(std::string("plumora_android.json: Error: "), engine::LogLevel::Error), 1);
    EXPECT_TRUE(log_->Contains(c.text));
    EXPECT_EQ(api_->GetAppInfo()->version_code, "1");
  }
  // The component carries on: a later fetch works.
  server_.Serve(kPath, {200, Document(R"("4")")});
  Fetch();
  EXPECT_EQ(callbacks_, 1);
  EXPECT_EQ(api_->GetAppInfo()->version_code, "4");
}

TEST_F(RemoteControllerTest, ReceivedTextReachesTheLogEscaped) {
  server_.Serve(kPath, {200, "{\"version_code\":\"\\u001b[31mred\\n[error] forged\"}"});
  Fetch();
  EXPECT_EQ(api_->GetAppInfo()->version_code, "1");
  ASSERT_TRUE(log_->Contains("\\x1b[31mred\\n[error] forged"));
  for (const auto& line : log_->lines()) {
    EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
  }
}

TEST_F(RemoteControllerTest, NetworkFailuresLogOneLineAndRunTheCallback) {
  SilentServer silent;
  TestHttpServer big;
  big.Serve(kPath, {200, Document(R"("9")", R"(,"update_message":")" + std::string(1100000, 'x') + "\"")});
  engine::net::HttpClient::SetDefaultTimeouts(300, 400);
  struct Case {
    const char* name;
    std::string host;
    const char* text;
  } cases[] = {
      {"connection refused", "http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort()),
       "Failed to connect"},
      {"server never answers", silent.Host(), "timed out"},
      {"body over 1 MiB", big.Host(), "exceeds the limit of 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseHost(c.host);
    Fetch();
    EXPECT_EQ(callbacks_, 1);
    ASSERT_EQ(FileLines(), 1);
    EXPECT_EQ(log_->Count("plumora_android.json: Error: ", engine::LogLevel::Error), 1);
    EXPECT_TRUE(log_->Contains(c.text)) << log_->lines().back().text;
    EXPECT_EQ(api_->GetAppInfo()->version_code, "1");
  }
}

TEST_F(RemoteControllerTest, NoHostSetIsOneInfoLineAndTheStoredConfigurationStays) {
  if (!RemoteController::BuildConfigHost().empty()) GTEST_SKIP() << "this build sets a configuration host";
  unsetenv("PLUMORA_CONFIG_HOST");
  EXPECT_EQ(RemoteController::Url_Str_Android(), "/Adc/plumora_android.json");
  log_->Clear();
  Fetch();
  EXPECT_EQ(callbacks_, 1);
  ASSERT_EQ(log_->lines().size(), 1u);
  EXPECT_EQ(log_->lines()[0].level, engine::LogLevel::Info);
  EXPECT_TRUE(log_->Contains("no configuration host is set")) << log_->lines()[0].text;
  EXPECT_EQ(api_->GetAppInfo()->version_code, "1");
}

TEST_F(RemoteControllerTest, UrlsAreBuiltFromTheHostSetting) {
  UseHost("http://127.0.0.1:8080/");
  EXPECT_EQ(RemoteController::Url_Str_Android(), "http://127.0.0.1:8080/Adc/plumora_android.json");
  EXPECT_EQ(RemoteController::Url_Str_IOS(), "http://127.0.0.1:8080/Adc/plumora_ios.json");
  UseHost("config.example.org");
  EXPECT_EQ(RemoteController::Url_Str_Android(), "https://config.example.org/Adc/plumora_android.json");
}

TEST_F(RemoteControllerTest, DestroyingTheComponentAbandonsTheFetch) {
  SilentServer silent;
  engine::net::HttpClient::SetDefaultTimeouts(200, 300);
  UseHost(silent.Host());
  remote_->Initilize([this] { ++callbacks_; });
  Frame();
  engine::Destroy(remote_->game_object());
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
  while (std::chrono::steady_clock::now() < end) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(callbacks_, 0);
  EXPECT_EQ(FileLines(), 0);
  EXPECT_EQ(api_->GetAppInfo()->version_code, "1");
  // The worker ends on its own (time-out) without anyone waiting for it.
  end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (engine::net::HttpClient::InFlight() > 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(engine::net::HttpClient::InFlight(), 0);
}

TEST(RemoteControllerParseTest, VersionCodes) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"1", 1},       {" 3 ", 3},    {"\t42\n", 42},          {"+7", 7},          {"-2", -2},
      // Above the largest code a store accepts, a version could never be replaced by a newer one.
      {"2100000000", 2100000000},    {"2100000001", std::nullopt}, {"2147483647", std::nullopt},
      {"-2147483648", INT32_MIN},    {"2147483648", std::nullopt},
      {"1.1", std::nullopt},         {"", std::nullopt},      {"  ", std::nullopt}, {"1 2", std::nullopt},
      {"+", std::nullopt},           {"+-1", std::nullopt},   {"1e3", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoteController::ParseVersionCode(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
