// Slicing off the frame thread: the result comes on a later frame (never in
// the frame that asked), within the frame bound; a miss changes nothing; a
// piece builder on the object takes over the pieces.
#include "platform/content/mesh_library.hpp"
#include "platform/geometry/async_sliceable.hpp"
#include "platform/geometry/piece_builder.hpp"
#include "platform/geometry/uv_mapper.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/world.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

namespace engine::geometry {
namespace {

class AsyncSliceTest : public testing_support::EngineTest {
 protected:
  GameObject* MakeBar() {
    GameObject* parent = GameObject::Create("Holder");
    parent->transform()->SetPosition({2, 0, 0});
    GameObject* bar = GameObject::Create("Bar", parent->transform());
    bar->transform()->SetLocalPosition({0, 0, 0});
    bar->transform()->SetLocalScale({4, 1, 1});
    bar->AddComponent<MeshRenderer>(content::Box({}), materials::Plastic(Color(1, 0.8f, 0.9f, 1)));
    bar->AddComponent<MeshCollider>()->convex = true;
    bar->AddComponent<UvMapper>()->cap_color = Color(1, 1, 1, 1);
    return bar;
  }
};

TEST_F(AsyncSliceTest, ReportsTwoPiecesOnALaterFrame) {
  GameObject* bar = MakeBar();
  auto* s = bar->GetComponent<AsyncSliceable>();
  ASSERT_EQ(s, nullptr);
  s = bar->AddComponent<AsyncSliceable>();
  Frame();
  int calls = 0;
  SliceResult got;
  // World plane x = 3: one unit right of the bar's centre (it spans x 0..4).
  ASSERT_TRUE(s->Slice(Plane::FromPoint({1, 0, 0}, {3, 0, 0}), 7, [&](const SliceResult& r) {
    ++calls;
    got = r;
  }));
  EXPECT_FALSE(s->Slice(Plane::FromPoint({1, 0, 0}, {3, 0, 0}), 8, nullptr));  // one at a time
  EXPECT_EQ(calls, 0);
  // The sliced object is destroyed with its component once the pieces exist: read the limit first.
  const int max_wait = s->max_wait_frames;
  for (int f = 0; f < max_wait && calls == 0; ++f) Frame();
  ASSERT_EQ(calls, 1);
  EXPECT_TRUE(got.sliced);
  EXPECT_EQ(got.id, 7);
  ASSERT_TRUE(got.positive && got.negative);
  // The front piece lies right of the plane, the back one left; both under the old parent.
  EXPECT_GT(got.positive->GetComponent<MeshRenderer>()->bounds().min().x, 2.99f);
  EXPECT_LT(got.negative->GetComponent<MeshRenderer>()->bounds().max().x, 3.01f);
  EXPECT_NEAR(got.negative->GetComponent<MeshRenderer>()->bounds().min().x, 0.0f, 1e-4f);
  EXPECT_EQ(got.positive->transform()->parent()->game_object()->name(), "Holder");
  EXPECT_EQ(got.positive->GetComponent<MeshCollider>()->mesh, got.positive->GetComponent<MeshRenderer>()->mesh());
  Frame();
  EXPECT_EQ(world().Find("Holder")->transform()->children().size(), 2u);  // the source is gone
  Frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(AsyncSliceTest, PlaneThatMissesReportsNotSlicedAndKeepsTheObject) {
  GameObject* bar = MakeBar();
  auto* s = bar->AddComponent<AsyncSliceable>();
  bool sliced = true;
  int calls = 0;
  ASSERT_TRUE(s->Slice(Plane::FromPoint({1, 0, 0}, {9, 0, 0}), 0, [&](const SliceResult& r) {
    sliced = r.sliced;
    ++calls;
  }));
  for (int f = 0; f < 4; ++f) Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(sliced);
  EXPECT_EQ(world().Find("Bar"), bar);
  EXPECT_EQ(world().Find("Holder")->transform()->children().size(), 1u);
}

class CountingBuilder final : public Component, public SlicePieceBuilder {
  PL_COMPONENT(CountingBuilder)
 public:
  int* built = nullptr;  // outlives the builder, which goes with its object
  std::vector<GameObject*> BuildSlicePieces(std::vector<Hull> hulls) override {
    ++*built;
    PieceOptions o;
    o.parent = [](size_t) { return nullptr; };
    auto pieces = BuildPieces(game_object(), hulls, o);
    Destroy(game_object());
    return pieces;
  }
};

TEST_F(AsyncSliceTest, PieceBuilderOnTheObjectMakesThePieces) {
  GameObject* bar = MakeBar();
  int built = 0;
  bar->AddComponent<CountingBuilder>()->built = &built;
  auto* s = bar->AddComponent<AsyncSliceable>();
  SliceResult got;
  s->Slice(Plane::FromPoint({1, 0, 0}, {1, 0, 0}), 0, [&](const SliceResult& r) { got = r; });
  for (int f = 0; f < 4 && !got.positive; ++f) Frame();
  EXPECT_EQ(built, 1);
  ASSERT_TRUE(got.sliced);
  EXPECT_EQ(got.positive->transform()->parent(), nullptr);
  // World pose kept although the piece left its parent.
  EXPECT_NEAR(got.positive->transform()->position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(got.positive->transform()->lossy_scale().x, 4.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::geometry
