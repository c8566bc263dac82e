// The configuration fetch. The request runs on a worker thread
// (platform/net/http_client); the routine waits for it on the main thread,
// so parsing, the version comparison and the store happen there.
//
// Hardening: the request has a 10 s connect and a 30 s total time-out (a
// server that never answers ends as a network error), verifies TLS peers and
// refuses bodies over 1 MiB, nested deeper than 64 levels, and redirects from
// https to http. The body of an error status (4xx, 5xx) is never parsed or
// stored. A version_code that is not an integer, or is above the largest
// version code a store accepts (so that it could never be exceeded), is
// reported by a warning line; nothing is stored then. Received text reaches
// the log escaped.
#include "services/remote_config/remote_controller.hpp"

#include "core/data/app_infor.hpp"
#include "core/data/data_api_controller.hpp"
#include "platform/log/log.hpp"
#include "platform/net/http_client.hpp"
#include "platform/prefs/json_limits.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#ifndef PLUMORA_CONFIG_HOST
#define PLUMORA_CONFIG_HOST ""
#endif

namespace {

constexpr const char* kAndroidPath = "/Adc/plumora_android.json";
constexpr const char* kIOSPath = "/Adc/plumora_ios.json";

std::string UrlFor(const char* path) {
  std::string host = RemoteController::ConfigHost();
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (!host.empty() && host.find("://") == std::string::npos) host = "https://" + host;
  return host + path;
}

}  // namespace

/// The body as an AppInfor; throws with the reason when it is not a JSON object of the record's shape
/// or has no version_code.
std::shared_ptr<AppInfor> RemoteController::ParseAppInfor(const std::string& body) {
  std::string why;
  if (!engine::CheckJsonBounds(body, engine::kMaxConfigJsonBytes, engine::kMaxJsonDepth, &why))
    throw std::runtime_error("the document is refused: " + why);
  nlohmann::ordered_json j;
  try {
    j = nlohmann::ordered_json::parse(body);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("the document is not JSON: ") + e.what());
  }
  if (!j.is_object()) throw std::runtime_error(std::string("the document is a JSON ") + j.type_name() + ", not an object");
  auto record = std::make_shared<AppInfor>();
  record->FromJson(j);
  if (!j.contains("version_code")) throw std::runtime_error("the document has no version_code");
  return record;
}

std::string RemoteController::BuildConfigHost() { return PLUMORA_CONFIG_HOST; }

std::string RemoteController::ConfigHost() {
  if (const char* env = std::getenv("PLUMORA_CONFIG_HOST"); env && *env) return env;
  return BuildConfigHost();
}

std::string RemoteController::Url_Str_Android() { return UrlFor(kAndroidPath); }
std::string RemoteController::Url_Str_IOS() { return UrlFor(kIOSPath); }

void RemoteController::Initilize(std::function<void()> callBack) {
  if (ConfigHost().empty()) {
    // A build without a host is not a failure: the stored configuration simply stays.
    engine::Log::Info(std::string("Remote configuration: no configuration host is set (PLUMORA_CONFIG_HOST); ") +
                      "the stored configuration is kept");
    if (callBack) callBack();
    return;
  }
  StartRoutine(Get_Json(Url_Str_Android(), std::move(callBack)));
}

std::optional<int> RemoteController::ParseVersionCode(const std::string& text) {
  const char* ws = " \t\n\r\f\v";
  size_t first = text.find_first_not_of(ws);
  if (first == std::string::npos) return std::nullopt;
  size_t last = text.find_last_not_of(ws);
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  if (*begin == '+') {
    ++begin;
    if (begin == end || *begin == '-' || *begin == '+') return std::nullopt;
  }
  int value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || value > kMaxVersionCode) return std::nullopt;
  return value;
}

engine::Routine RemoteController::Get_Json(std::string uri, std::function<void()> callBack) {
  std::shared_ptr<engine::net::HttpRequest> www = engine::net::HttpClient::Get(uri);
  // The awaiter is a named local: GCC 12 destroys a lambda temporary with non-trivial captures
  // (here a shared_ptr) twice when it appears inside a co_await expression.
  auto requestDone = engine::WaitUntil([www] { return www->done(); });
  co_await requestDone;

  std::string fileName = uri.substr(uri.find_last_of('/') + 1);
  if (www->network_error()) {
    engine::Log::Error(fileName + ": Error: " + engine::Log::Escaped(www->error()));
  } else if (www->done() && www->status_code() >= 400) {
    // An error page is never taken for the configuration; the routine stops as on a parse error.
    engine::Log::Error(fileName + ": Error: HTTP status " + std::to_string(www->status_code()));
    co_return;
  } else if (www->done()) {
    std::shared_ptr<AppInfor> appInfor;
    std::string problem;
    try {
      appInfor = ParseAppInfor(www->body());
    } catch (const std::exception& e) {
      problem = e.what();
      if (www->status_code() >= 300) problem += " (HTTP status " + std::to_string(www->status_code()) + ")";
    }
    if (!problem.empty()) {
      // The routine stops here: nothing stored, the callback does not run.
      engine::Log::Error(fileName + ": Error: " + engine::Log::Escaped(problem));
      co_return;
    }
    DataAPIController* data = DataAPIController::Instance();
    if (!data) co_return;  // Instance() has logged "DataAPIController == null."
    std::shared_ptr<AppInfor> stored = data->GetAppInfo();
    if (!stored) {
      engine::Log::Error(fileName + ": Error: there is no stored configuration to compare with");
      co_return;
    }
    std::optional<int> remoteCode = ParseVersionCode(appInfor->version_code);
    std::optional<int> storedCode = ParseVersionCode(stored->version_code);
    if (remoteCode && storedCode) {
      if (*remoteCode > *storedCode) data->UpdateAppInfor(appInfor);
    } else {
      const std::string& bad = remoteCode ? stored->version_code : appInfor->version_code;
      engine::Log::Warning(fileName + ": version_code \"" + engine::Log::Escaped(bad) + "\" " +
                           (remoteCode ? "(stored)" : "(received)") +
                           " is not an integer of at most " + std::to_string(kMaxVersionCode) +
                               "; the configuration is not stored");
    }
  }
  www.reset();
  if (callBack) callBack();
}
