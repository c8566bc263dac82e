/*
 * Checks that a registered builder runs once, on the first load, and that later loads hand back
 * the same object. What it builds stays asleep and unseen by type lookup, while an instantiated
 * copy wakes at once, children included. Loading a path nobody registered gives null and logs that
 * path.
 */
#include "platform/resources/resources.hpp"

#include "platform/scene/world.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using testing_support::EngineTest;

class Woken : public engine::Component {
  PL_COMPONENT(Woken)
 public:
  int awakes = 0;
  void Awake() override { ++awakes; }
};

using ResourcesTest = EngineTest;

TEST_F(ResourcesTest, TemplatesNeverWakeAndCopiesDo) {
  int builds = 0;
  engine::Resources::Register("View/Test", [&] {
    ++builds;
    GameObject* root = GameObject::Create("TestView");
    root->AddComponent<Woken>();
    GameObject::Create("Child", root->transform())->AddComponent<Woken>();
    return root;
  });
  GameObject* tmpl = engine::Resources::Load("View/Test");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(engine::Resources::Load("View/Test"), tmpl);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(tmpl->GetComponent<Woken>()->awakes, 0);
  EXPECT_EQ(engine::FindObjectOfType<Woken>(), nullptr);

  GameObject* copy = engine::Instantiate(tmpl);
  EXPECT_TRUE(copy->active_in_hierarchy());
  EXPECT_EQ(copy->GetComponent<Woken>()->awakes, 1);
  EXPECT_EQ(copy->transform()->Find("Child")->game_object()->GetComponent<Woken>()->awakes, 1);
  // The template still exists here, so getting the copy's component also shows that the lookup
  // passes over the template's.
  EXPECT_EQ(engine::FindObjectOfType<Woken>(), copy->GetComponent<Woken>());
}

TEST_F(ResourcesTest, MissingPathLogsAndReturnsNull) {
  EXPECT_EQ(engine::Resources::Load("View/Nope"), nullptr);
  EXPECT_TRUE(log_->Contains("View/Nope"));
}

}  // namespace
