/*
 * Covers three ways to reach a single instance: a component found by searching the scene, one that
 * also survives scene changes, and a plain object built on first access. The component kind
 * remembers what it found in a slot, and destroying any component of that type clears the slot.
 * The tests detect a cleared slot by disabling the remaining component, which a new search skips
 * but a filled slot would still return.
 */
#include "core/design_pattern/singleton_component.hpp"

#include "core/design_pattern/persistent_singleton.hpp"
#include "core/design_pattern/singleton.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using testing_support::EngineTest;
using TesselBase::Base::DesignPattern::PersistentSingleton;
using TesselBase::Base::DesignPattern::Singleton;
using TesselBase::Base::DesignPattern::SingletonComponent;

namespace ns {
class Manager : public SingletonComponent<Manager> {
  PL_COMPONENT(Manager)
 public:
  int id = 0;
  PL_FIELDS(id)
};
}  // namespace ns

// Overrides OnDestroy without calling the base: the slot must still clear.
class Forgetful : public SingletonComponent<Forgetful> {
  PL_COMPONENT(Forgetful)
 public:
  int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

using SingletonComponentTest = EngineTest;

TEST_F(SingletonComponentTest, MissingInstanceLogsSimpleNameOnEveryRead) {
  EXPECT_EQ(ns::Manager::Instance(), nullptr);
  EXPECT_EQ(ns::Manager::Instance(), nullptr);
  // Two reads give two errors, so a failed search is not remembered.
  EXPECT_EQ(log_->Count("Manager == null.", engine::LogLevel::Error), 2);
  EXPECT_EQ(log_->Count("ns::"), 0);
}

TEST_F(SingletonComponentTest, FindsFirstActiveAndKeepsItUntilAnyOfItsTypeIsDestroyed) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  hidden->AddComponent<ns::Manager>()->id = 0;
  auto* a = GameObject::Create("a")->AddComponent<ns::Manager>();
  a->id = 1;
  GameObject* b_obj = GameObject::Create("b");
  auto* b = b_obj->AddComponent<ns::Manager>();
  b->id = 2;
  EXPECT_EQ(ns::Manager::Instance(), a);  // inactive one skipped

  // Destroying the non-stored one clears the slot; the next read searches again.
  engine::Destroy(b_obj);
  Frame();
  // Makes the two outcomes differ: a slot still holding `a` would return it even when disabled, so
  // null below proves that the slot was cleared.
  a->SetEnabled(false);
  EXPECT_EQ(ns::Manager::Instance(), nullptr) << "slot should have been cleared and the search finds no active one";
  a->SetEnabled(true);
  EXPECT_EQ(ns::Manager::Instance(), a);

  engine::Destroy(a->game_object());
  Frame();
  EXPECT_EQ(ns::Manager::Instance(), nullptr);
  EXPECT_EQ(log_->Count("Manager == null."), 2);
}

TEST_F(SingletonComponentTest, OverrideWithoutBaseCallStillClears) {
  auto* first = GameObject::Create("f1")->AddComponent<Forgetful>();
  auto* second = GameObject::Create("f2")->AddComponent<Forgetful>();
  EXPECT_EQ(Forgetful::Instance(), first);
  // Destroys the one that is not in the slot. Forgetful's own OnDestroy does no clearing, so the
  // clearing cannot depend on it.
  engine::Destroy(second);
  Frame();
  first->SetEnabled(false);
  EXPECT_EQ(Forgetful::Instance(), nullptr);
}

class Keeper : public PersistentSingleton<Keeper> {
  PL_COMPONENT(Keeper)
 public:
  int scene = 0;
  PL_FIELDS(scene)
};

TEST_F(SingletonComponentTest, PersistentSingletonSurvivesScenesAndRemovesLaterDuplicates) {
  // The `scene` value records which builder made a Keeper: 1 for scene 900 and 2 for scene 901.
  engine::SceneRegistry::Register({900, "ps_a", "", [] { GameObject::Create("k")->AddComponent<Keeper>()->scene = 1; }});
  engine::SceneRegistry::Register({901, "ps_b", "", [] { GameObject::Create("k")->AddComponent<Keeper>()->scene = 2; }});
  EXPECT_EQ(Keeper::Instance(), nullptr);
  // This message has no space before "==", unlike the SingletonComponent one, and the count
  // matches exact text.
  EXPECT_EQ(log_->Count("Keeper== null."), 1);
  world().LoadSceneImmediate(900);
  Keeper* first = Keeper::Instance();
  ASSERT_NE(first, nullptr);
  // The keeper has moved out of scene 900 into the persistent scene, so loading 901 does not take
  // it away.
  EXPECT_EQ(first->game_object()->scene(), world().persistent_scene());
  world().LoadSceneImmediate(901);
  // Gives the duplicate from scene 901 a frame to be removed before the search.
  Frame();
  auto all = world().FindObjectsOfType<Keeper>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->scene, 1);
  EXPECT_EQ(Keeper::Instance(), first);
}

struct Counter {
  int value = 0;
};

TEST(SingletonTest, ConstructsOnceOnFirstAccess) {
  Counter* c = Singleton<Counter>::Instance();
  c->value = 5;
  EXPECT_EQ(Singleton<Counter>::Instance(), c);
  // A second construction would show 0 here, the initial value.
  EXPECT_EQ(Singleton<Counter>::Instance()->value, 5);
}

}  // namespace
