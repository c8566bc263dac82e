/*
 * Checks the reuse of components through pools keyed by type name. A pool comes into being on the
 * first CreatePooling call, and DestroyPooling behaves differently before and after that: with a
 * pool it deactivates and keeps the object, without one it destroys it.
 */
#include "core/design_pattern/pooling_object.hpp"

#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Ref;
using TesselBase::Base::DesignPattern::PoolingObject;

class Bullet : public engine::Component {
  PL_COMPONENT(Bullet)
};
class Shell : public engine::Component {
  PL_COMPONENT(Shell)
};

class PoolingObjectTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PoolingObject::Clear();
  }
};

TEST_F(PoolingObjectTest, FirstUseCreatesEmptyPoolThenReturnsInPoolingOrder) {
  auto* tmpl = GameObject::Create("tmpl")->AddComponent<Bullet>();
  PoolingObject* pool = PoolingObject::Instance();
  // Null tells the caller to create the object itself; the template is not cloned.
  EXPECT_EQ(pool->CreatePooling(tmpl), nullptr);
  ASSERT_EQ(PoolingObject::dic_PoolingObjet().count("Bullet"), 1u);
  EXPECT_TRUE(PoolingObject::dic_PoolingObjet().at("Bullet").empty());

  auto* b1 = GameObject::Create("b1")->AddComponent<Bullet>();
  auto* b2 = GameObject::Create("b2")->AddComponent<Bullet>();
  PoolingObject::DestroyPooling(b1);
  PoolingObject::DestroyPooling(b2);
  EXPECT_FALSE(b1->game_object()->active_self());
  // First in, first out: b1 was returned first and is handed out first.
  EXPECT_EQ(pool->CreatePooling(tmpl), b1);
  EXPECT_EQ(pool->CreatePooling(tmpl), b2);
  EXPECT_FALSE(b2->game_object()->active_self());  // not reactivated by the pool
  EXPECT_EQ(pool->CreatePooling(tmpl), nullptr);
}

TEST_F(PoolingObjectTest, DestroyPoolingWithoutPoolDestroysTheObject) {
  auto* s = GameObject::Create("s")->AddComponent<Shell>();
  // The reference turns false once the object is gone, where the raw pointer `s` would dangle.
  Ref<GameObject> obj(s->game_object());
  PoolingObject::DestroyPooling(s);
  Frame();
  EXPECT_FALSE(obj);
  EXPECT_EQ(PoolingObject::dic_PoolingObjet().count("Shell"), 0u);
}

}  // namespace
