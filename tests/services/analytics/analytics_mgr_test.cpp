#include "services/analytics/analytics_mgr.hpp"

#include "platform/device/crash_capture.hpp"
#include "services/analytics/analytics_test_support.hpp"
#include "services/analytics/fire_base_analytics_mgr.hpp"
#include "services/analytics/vendor_analytics_mgr.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace {

using analytics_testing::SdkEvents;
using analytics_testing::VendorEvents;
using Json = nlohmann::ordered_json;
using Type = AnalyticsMgr::AnalyticsType;

class AnalyticsMgrTest : public analytics_testing::AnalyticsTest {
 protected:
  AnalyticsMgr* Make(std::optional<Type> type = std::nullopt) {
    auto* mgr = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsMgr>();
    if (type) mgr->_currentType = *type;
    return mgr;
  }
};

TEST_F(AnalyticsMgrTest, DefaultVendorModeSendsTheVisitEventsAsCustomEvents) {
  AnalyticsMgr* mgr = Make();
  EXPECT_EQ(mgr->_currentType, Type::Vendor);
  ASSERT_EQ(AnalyticsMgr::Instance(), mgr);
  mgr->Initilize();
  ASSERT_EQ(mgr->dicAnalytics.Count(), 1u);

  mgr->Analytics_SendEvent_LevelStart("Game_63");
  mgr->Analytics_SendEvent_LevelTimePlay("Game_63", 90.0f / 60.0f);  // back home 90 s later

  auto events = VendorEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "LevelStart");
  EXPECT_EQ(events[0]["params"], Json::parse(R"({"LevelName":"Game_63"})"));
  EXPECT_EQ(events[1]["event"], "Level_End");
  EXPECT_EQ(events[1]["params"].dump(), R"({"Level_Name":"Game_63","TimePlay":1.5})");
  EXPECT_TRUE(std::regex_match(events[0]["time"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
      << events[0]["time"];
  EXPECT_TRUE(SdkEvents().empty());
  EXPECT_EQ(log_->lines().size(), 0u);
}

TEST_F(AnalyticsMgrTest, AllModeRegistersVendorFirstThenTheSdk) {
  AnalyticsMgr* mgr = Make(Type::All);
  mgr->Initilize();
  std::vector<std::pair<int, bool>> order;  // key, is vendor
  for (const auto& [key, backend] : mgr->dicAnalytics)
    order.push_back({key, dynamic_cast<VendorAnalyticsMgr*>(backend.get()) != nullptr});
  EXPECT_EQ(order, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}}));
  EXPECT_EQ(mgr->dicAnalytics.FieldsJson().dump(), R"([[0,"VendorAnalyticsMgr"],[1,"FireBaseAnalyticsMgr"]])");

  mgr->Analytics_SendEvent_LevelTimePlay("Game_46", 1.5f);
  ASSERT_EQ(VendorEvents().size(), 1u);
  auto sdk = SdkEvents();
  ASSERT_EQ(sdk.size(), 1u);
  EXPECT_EQ(sdk[0]["event"], "level_end");
  EXPECT_EQ(sdk[0]["params"].dump(), R"({"level_name":"Game_46","success":"1.5"})");
  // No dependency check in this mode.
  EXPECT_TRUE(analytics_sdk::WaitForChecks());
  EXPECT_EQ(mgr->app->load(), nullptr);
  EXPECT_FALSE(engine::device::CrashCapture::Installed());
}

TEST_F(AnalyticsMgrTest, FirebaseModeSendsNoVendorEventAndStoresTheDefaultApp) {
  AnalyticsMgr* mgr = Make(Type::Firebase);
  mgr->Initilize();
  mgr->Analytics_SendEvent_LevelStart("Game_11");
  ASSERT_TRUE(analytics_sdk::WaitForChecks());

  EXPECT_TRUE(VendorEvents().empty());
  auto sdk = SdkEvents();
  ASSERT_EQ(sdk.size(), 1u);
  EXPECT_EQ(sdk[0]["event"], "level_start");
  EXPECT_EQ(sdk[0]["params"].dump(), R"({"level_name":"Game_11"})");
  ASSERT_NE(mgr->app->load(), nullptr);
  EXPECT_EQ(mgr->app->load(), analytics_sdk::DefaultInstance());
  EXPECT_TRUE(engine::device::CrashCapture::Installed());
  EXPECT_EQ(engine::device::CrashCapture::Folder(), engine::DataDir::File("crashes"));
}

TEST_F(AnalyticsMgrTest, FirebaseModeWithMissingDependenciesLogsAndStillSends) {
  analytics_sdk::SetDependencyStatusForTest(analytics_sdk::DependencyStatus::UnavailableOther);
  AnalyticsMgr* mgr = Make(Type::Firebase);
  mgr->Initilize();
  ASSERT_TRUE(analytics_sdk::WaitForChecks());
  EXPECT_EQ(log_->Count("Could not resolve all Firebase dependencies: UnavailableOther", engine::LogLevel::Error), 1);
  EXPECT_EQ(mgr->app->load(), nullptr);
  mgr->Analytics_SendEvent_TutorialBegin();
  ASSERT_EQ(SdkEvents().size(), 1u);
  EXPECT_EQ(SdkEvents()[0]["event"], "tutorial_begin");
}

TEST_F(AnalyticsMgrTest, EventsBeforeInitilizeAndWithAnUnknownTypeGoNowhere) {
  AnalyticsMgr* before = Make();
  before->Analytics_SendEvent_LevelStart("Game_63");
  before->Analytics_SendEvent_JoinGroup("g");
  AnalyticsMgr* unknown = Make(static_cast<Type>(7));
  unknown->Initilize();
  unknown->Analytics_SendEvent_LevelTimePlay("Game_63", 2.0f);
  EXPECT_EQ(unknown->dicAnalytics.Count(), 0u);
  EXPECT_TRUE(VendorEvents().empty());
  EXPECT_TRUE(SdkEvents().empty());
  EXPECT_EQ(log_->lines().size(), 0u);
}

TEST_F(AnalyticsMgrTest, SecondInitilizeFailsOnTheExistingKey) {
  AnalyticsMgr* mgr = Make(Type::All);
  mgr->Initilize();
  try {
    mgr->Initilize();
    FAIL() << "a second Initilize must fail";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: 0");
  }
  EXPECT_EQ(mgr->dicAnalytics.Count(), 2u);
}

TEST_F(AnalyticsMgrTest, EveryOperationHasItsFixedLayoutInBothServices) {
  AnalyticsMgr* mgr = Make(Type::All);
  mgr->Initilize();
  struct Case {
    std::function<void(AnalyticsMgr&)> send;
    const char* vendor;
    const char* sdk;
  } cases[] = {
      {[](AnalyticsMgr& m) { m.Analytics_SendEvent_EarnVirtualCurrency("coin", 5); },
       R"({"event":"EarnVirtualCurrency","params":{"VirtualCurrencyName":"coin","Currency":5}})",
       R"({"event":"earn_virtual_currency","params":{"virtual_currency_name":"coin","value":5}})"},
      {[](AnalyticsMgr& m) { m.Analytics_SendEvent_JoinGroup("g1"); },
       R"({"event":"JoinGroup","params":{"GroupId":"g1"}})",
       R"({"event":"join_group","params":{"group_id":"g1"}})"},
      {[](AnalyticsMgr& m) { m.Analytics_SendEvent_LevelEnd("Game_63", "yes"); },
       R"({"event":"LevelEnd","params":{"LevelName":"Game_63","Success":"yes"}})",
       R"({"event":"level_end","params":{"level_name":"Game_63","success":"yes"}})"},
      {[](AnalyticsMgr& m) { m.Analytics_SendEvent_LevelStart("Game_63"); },
       R"({"event":"LevelStart","params":{"LevelName":"Game_63"}})",
       R"({"event":"level_start","params":{"level_name":"Game_63"}})"},
      {[](AnalyticsMgr& m) { m.Analytics_SendEvent_LevelUp("cat", 3); },
       R"({"event":"LevelUp","params":{"Character":"cat","Level":3}})",
       R"({"event":"level_up","params":{"character":"cat","level":3}})"},
      {[](AnalyticsMgr& m) { m.Analytics_SendEvent_PostScore(2, "cat", 2147483647); },
       R"({"event":"PostScore","params":{"Level":2,"Character":"cat","Score":2147483647}})",
       R"({"event":"post_score","params":{"score":2147483647,"character":"cat","level":2}})"},
      {[](AnalyticsMgr& m) { m.Analytics_SendEvent_SelectContent("toy", "Game_57"); },
       R"({"event":"SelectContent","params":{"Content_Type":"toy","Items_Id":"Game_57"}})",
       R"({"event":"select_content","params":{"content_type":"toy","item_id":"Game_57"}})"},
      {[](AnalyticsMgr& m) { m.Analytics_SendEvent_SpendVirtualCurrency("hat", "coin", -2); },
       R"({"event":"SpendVirtualCurrency","params":{"Item_Name":"hat","VirtualCurrencyName":"coin","Currency":-2}})",
       R"({"event":"spend_virtual_currency","params":{"item_name":"hat","virtual_currency_name":"coin","value":-2}})"},
      {[](AnalyticsMgr& m) { m.Analytics_SendEvent_TutorialBegin(); },
       R"({"event":"TutorialBegin","params":{}})", R"({"event":"tutorial_begin","params":{}})"},
      {[](AnalyticsMgr& m) { m.Analytics_SendEvent_TutorialComplete(); },
       R"({"event":"TutorialComplete","params":{}})", R"({"event":"tutorial_complete","params":{}})"},
      {[](AnalyticsMgr& m) { m.Analytics_SendEvent_UnlockAchievement("a1"); },
       R"({"event":"UnlockAchievement","params":{"Achievement_Id":"a1"}})",
       R"({"event":"unlock_achievement","params":{"achievement_id":"a1"}})"},
      {[](AnalyticsMgr& m) { m.Analytics_SendEvent_LevelTimePlay("Game_63", 0.1f); },
       R"({"event":"Level_End","params":{"Level_Name":"Game_63","TimePlay":0.1}})",
       R"({"event":"level_end","params":{"level_name":"Game_63","success":"0.1"}})"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].send(*mgr);
    auto vendor = VendorEvents();
    auto sdk = SdkEvents();
    ASSERT_EQ(vendor.size(), i + 1);
    ASSERT_EQ(sdk.size(), i + 1);
    vendor[i].erase("time");
    sdk[i].erase("time");
    EXPECT_EQ(vendor[i].dump(), cases[i].vendor);
    EXPECT_EQ(sdk[i].dump(), cases[i].sdk);
  }
}

TEST_F(AnalyticsMgrTest, SdkFailuresPassThroughAndOnlyJoinGroupLogsThem) {
  AnalyticsMgr* mgr = Make(Type::Firebase);
  mgr->Initilize();
  ASSERT_TRUE(analytics_sdk::WaitForChecks());
  log_->Clear();
  analytics_sdk::FailNextEventForTest("analytics service unreachable");
  EXPECT_THROW(mgr->Analytics_SendEvent_JoinGroup("g"), std::runtime_error);
  EXPECT_EQ(log_->Count("analytics service unreachable", engine::LogLevel::Error), 1);

  log_->Clear();
  analytics_sdk::FailNextEventForTest("analytics service unreachable");
  EXPECT_THROW(mgr->Analytics_SendEvent_LevelStart("Game_63"), std::runtime_error);
  EXPECT_EQ(log_->lines().size(), 0u);
  EXPECT_TRUE(SdkEvents().empty());
}

TEST_F(AnalyticsMgrTest, SdkRefusesBadNamesAndCutsLongValues) {
  EXPECT_THROW(analytics_sdk::LogEvent("1st"), std::invalid_argument);
  EXPECT_THROW(analytics_sdk::LogEvent("ok", {{"bad-name", std::string("x")}}), std::invalid_argument);
  FireBaseAnalyticsMgr sdk;
  sdk.Analytics_SendEvent_LevelStart(std::string(150, 'n'));
  auto events = SdkEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"]["level_name"].get<std::string>().size(), 100u);
}

}  // namespace
