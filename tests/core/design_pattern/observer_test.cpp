/*
 * Checks topic-based notification: callbacks on a topic form a set, and notifying without a
 * component passes null. Each test has its own topic name, which keeps registrations from mixing.
 */
#include "core/design_pattern/observer.hpp"

#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using TesselBase::Base::DesignPattern::Observer;

using ObserverTest = testing_support::EngineTest;

struct Watcher {
  int hits = 0;
  // Starts as a non-null marker that is never dereferenced, so a later nullptr proves that Notify
  // passed null.
  engine::Component* last = reinterpret_cast<engine::Component*>(1);
  void OnTopic(engine::Component* c) {
    ++hits;
    last = c;
  }
};

TEST_F(ObserverTest, DistinctCallbacksNotifiedWithAbsentComponent) {
  Observer* obs = Observer::Instance();
  Watcher w, v;
  auto cb = Observer::CallBackObsever::Bind(&w, &Watcher::OnTopic);
  obs->AddObserver("observer_t1", cb);
  obs->AddObserver("observer_t1", Observer::CallBackObsever::Bind(&w, &Watcher::OnTopic));  // same: ignored
  obs->AddObserver("observer_t1", Observer::CallBackObsever::Bind(&v, &Watcher::OnTopic));
  obs->Notify("observer_t1");
  EXPECT_EQ(w.hits, 1);
  EXPECT_EQ(v.hits, 1);
  EXPECT_EQ(w.last, nullptr);
  // `cb` equals the second binding of the same object and method, which was ignored, so one
  // removal silences `w`.
  obs->RemoveObserver("observer_t1", cb);
  obs->Notify("observer_t1");
  EXPECT_EQ(w.hits, 1);
  EXPECT_EQ(v.hits, 2);
}

TEST_F(ObserverTest, NotifyOnUnknownTopicLeavesAnEmptySet) {
  Observer* obs = Observer::Instance();
  obs->Notify("observer_nobody");
  ASSERT_EQ(obs->dictObserver().count("observer_nobody"), 1u);
  EXPECT_TRUE(obs->dictObserver().at("observer_nobody").empty());
}

TEST_F(ObserverTest, CallbackRemovingItselfDuringNotifyIsSafe) {
  Observer* obs = Observer::Instance();
  int calls = 0;
  Observer::CallBackObsever self;
  self = Observer::CallBackObsever::From([&](engine::Component*) {
    ++calls;
    // `self` is captured by reference because it receives its identity only after the lambda has
    // been wrapped.
    obs->RemoveObserver("observer_t2", self);
  });
  obs->AddObserver("observer_t2", self);
  obs->Notify("observer_t2");
  obs->Notify("observer_t2");
  EXPECT_EQ(calls, 1);
}

}  // namespace
