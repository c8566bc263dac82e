// Shared helpers of the analytics tests: a fixture on a fresh engine and data
// folder that resets the SDK stand-in, and a reader of the JSON-lines files.
#pragma once

#include "platform/prefs/data_dir.hpp"
#include "services/analytics/analytics_sdk.hpp"
#include "support/engine_fixture.hpp"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace analytics_testing {

/// Every event line of a file in the data folder (empty when the file is absent).
inline std::vector<nlohmann::ordered_json> ReadEvents(const std::string& relative) {
  std::vector<nlohmann::ordered_json> out;
  std::string text;
  if (!engine::ReadFile(engine::DataDir::File(relative), &text)) return out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::ordered_json::parse(line));
  return out;
}
inline std::vector<nlohmann::ordered_json> VendorEvents() { return ReadEvents("analytics/vendor.jsonl"); }
inline std::vector<nlohmann::ordered_json> SdkEvents() { return ReadEvents("analytics/sdk.jsonl"); }

class AnalyticsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    analytics_sdk::ResetForTest();
  }
  void TearDown() override {
    analytics_sdk::ResetForTest();
    EngineTest::TearDown();
  }
};

}  // namespace analytics_testing
