/*
 * Pins down how listeners are stored, matched and called, first through the process-wide
 * DataTrigger and then on a bare Event. A listener is either an object paired with a member
 * function, matched by that pair, or a wrapped callable with its own identity, whose handle must
 * be kept to remove it later. Probes write to the shared g_calls, so one list shows the order
 * across listeners.
 */
#include "core/design_pattern/data_trigger.hpp"

#include "core/design_pattern/event.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

struct Probe {
  std::string name;
  // The cast needs exactly an int, so any trigger that reaches OnValue must pass one; OnOther
  // accepts any payload.
  void OnValue(const std::any& v) { g_calls.push_back(name + ":" + std::to_string(std::any_cast<int>(v))); }
  void OnOther(const std::any& v) { g_calls.push_back(name + ".other"); }
};

class DataTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataTrigger::Clear();
    g_calls.clear();
  }
  // Registered listeners point at locals of the test that has just ended, so they must not stay in
  // the registry for a later trigger.
  void TearDown() override { DataTrigger::Clear(); }
};

TEST_F(DataTriggerTest, NoEntryDoesNothingAndCreatesNoEntry) {
  DataTrigger::TriggerEventData(1, "nobody");
  Probe p{"p"};
  DataTrigger::UnRegisterValueChange("nobody", &p, &Probe::OnValue);
  EXPECT_TRUE(DataTrigger::dicOnvalueChange().empty());
}

TEST_F(DataTriggerTest, CallsInRegistrationOrderWithExactPathsOnly) {
  Probe a{"a"}, b{"b"};
  DataTrigger::RegisterValueChange("info", &a, &Probe::OnValue);
  DataTrigger::RegisterValueChange("info", &b, &Probe::OnValue);
  DataTrigger::RegisterValueChange("Info", &b, &Probe::OnOther);
  DataTrigger::RegisterValueChange("info/vibrate", &b, &Probe::OnOther);
  DataTrigger::TriggerEventData(7, "info");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:7", "b:7"}));
}

TEST_F(DataTriggerTest, DuplicateRunsTwiceAndOneUnregistrationRemovesEveryCopyOfThatOperationOnly) {
  Probe a{"a"}, b{"b"};
  DataTrigger::RegisterValueChange("k", &a, &Probe::OnValue);
  DataTrigger::RegisterValueChange("k", &b, &Probe::OnValue);
  DataTrigger::RegisterValueChange("k", &a, &Probe::OnValue);
  DataTrigger::RegisterValueChange("k", &a, &Probe::OnOther);
  DataTrigger::TriggerEventData(1, "k");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "b:1", "a:1", "a.other"}));
  g_calls.clear();
  // Both copies of a's OnValue go with this one call. Object and method must both match, so b's
  // OnValue and a's OnOther stay.
  DataTrigger::UnRegisterValueChange("k", &a, &Probe::OnValue);
  DataTrigger::TriggerEventData(2, "k");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:2", "a.other"}));
  DataTrigger::UnRegisterValueChange("k", &b, &Probe::OnValue);
  DataTrigger::UnRegisterValueChange("k", &a, &Probe::OnOther);
  EXPECT_EQ(DataTrigger::dicOnvalueChange().count("k"), 1u);  // the entry stays, empty
  EXPECT_FALSE(DataTrigger::dicOnvalueChange().at("k").HasListeners());
}

TEST_F(DataTriggerTest, ChangesDuringATriggerApplyFromTheNextOne) {
  Probe late{"late"};
  ValueChangeListener self;
  self = ValueChangeListener::From([&](const std::any&) {
    g_calls.push_back("self");
    // The running trigger keeps to the listeners it started with: "second" still runs after this
    // removal, and `late` is first called with 4, not 3.
    DataTrigger::UnRegisterValueChange("k", self);
    DataTrigger::RegisterValueChange("k", &late, &Probe::OnValue);
  });
  DataTrigger::RegisterValueChange("k", self);
  DataTrigger::RegisterValueChange("k", ValueChangeListener::From([](const std::any&) { g_calls.push_back("second"); }));
  DataTrigger::TriggerEventData(3, "k");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"self", "second"}));
  g_calls.clear();
  DataTrigger::TriggerEventData(4, "k");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"second", "late:4"}));
}

TEST_F(DataTriggerTest, ThrowingListenerStopsTheRest) {
  Probe a{"a"};
  DataTrigger::RegisterValueChange("k", ValueChangeListener::From([](const std::any&) { throw std::runtime_error("boom"); }));
  DataTrigger::RegisterValueChange("k", &a, &Probe::OnValue);
  EXPECT_THROW(DataTrigger::TriggerEventData(1, "k"), std::runtime_error);
  EXPECT_TRUE(g_calls.empty());
}

TEST(EventTest, RemoveTakesTheLastOccurrenceAndFreeCallablesHaveTheirOwnIdentity) {
  std::vector<int> calls;
  TesselBase::Base::DesignPattern::Event<int> e;
  auto one = e.Add([&](int v) { calls.push_back(1); });
  auto two = e.Add([&](int v) { calls.push_back(2); });
  // The list is now one, two, one. Dropping the last copy leaves the calls 1, 2; dropping the
  // first would give 2, 1.
  e.Add(one);
  EXPECT_FALSE(one == two);
  e.Remove(one);  // drops the last copy only
  e.Invoke(0);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  // RemoveAll empties out `two` wherever it occurs, while Remove takes the single copy of `one`
  // that is left.
  e.RemoveAll(two);
  e.Remove(one);
  EXPECT_FALSE(e.HasListeners());
}

}  // namespace
