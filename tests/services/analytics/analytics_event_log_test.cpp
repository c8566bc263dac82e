#include "services/analytics/analytics_event_log.hpp"

#include "services/analytics/analytics_test_support.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AnalyticsEventLogTest, OneDecimalFormat) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {1.5f, "1.5"},     {0.0f, "0.0"},       {2.0f, "2.0"},         {0.25f, "0.3"},     {0.05f, "0.1"},
      {1.45f, "1.5"},    {1.44f, "1.4"},      {9.96f, "10.0"},       {99.95f, "100.0"},  {-1.25f, "-1.3"},
      {-0.04f, "0.0"},   {12345.67f, "12345.7"}, {1e10f, "10000000000.0"}, {1.0f / 60.0f, "0.0"},
      {90.0f / 60.0f, "1.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(AnalyticsEventLog::FormatOneDecimal(c.value), c.text) << c.value;
}

TEST(AnalyticsEventLogTest, FloatsKeepTheirShortestDecimalForm) {
  EXPECT_EQ(AnalyticsEventLog::FloatAsDouble(0.1f), 0.1);
  EXPECT_EQ(AnalyticsEventLog::FloatAsDouble(1.5f), 1.5);
  EXPECT_EQ(AnalyticsEventLog::FloatAsDouble(1.0f / 3.0f), 0.33333334);
}

using AnalyticsEventLogFileTest = analytics_testing::AnalyticsTest;

TEST_F(AnalyticsEventLogFileTest, AppendsOneLinePerEventInParameterOrder) {
  AnalyticsEventLog log("analytics/custom.jsonl");
  log.Append("B", {{"z", int64_t{1}}, {"a", std::string("x")}, {"m", 0.5}});
  log.Append("A", {});
  auto events = analytics_testing::ReadEvents("analytics/custom.jsonl");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["params"].dump(), R"({"z":1,"a":"x","m":0.5})");
  EXPECT_EQ(events[1]["event"], "A");
  std::string text;
  ASSERT_TRUE(engine::ReadFile(log.path(), &text));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_EQ(text.rfind(R"({"time":")", 0), 0u) << "time comes first";
}

}  // namespace
