// Visiting a toy again and again leaves nothing behind: once every toy has been opened and closed, later
// rounds of visits end with the same objects, templates, renderer caches, tweens and routines alive.
#include "platform/graphics/camera.hpp"
#include "platform/graphics/render_system.hpp"
#include "platform/render/render_server.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/event_system.hpp"
#include "support/toys/toy_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBetweenVisits = 94;  // a bare scene with a camera, standing in for the home screen

struct Alive {
  size_t objects = 0, templates = 0, tweens = 0, routines = 0;
  int meshes = 0, textures = 0;
  bool operator==(const Alive&) const = default;
};

void PrintTo(const Alive& a, std::ostream* os) {
  *os << "{objects " << a.objects << ", templates " << a.templates << ", meshes " << a.meshes << ", textures "
      << a.textures << ", tweens " << a.tweens << ", routines " << a.routines << "}";
}

class ToyVisitsTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine_->AddSystem<engine::EventSystem>();
    server_ = engine::CreateRenderServer(engine::RenderBackend::Headless);
    server_->Init({});
    render_ = engine_->AddSystem<engine::RenderSystem>(server_.get());
    engine::SceneRegistry::Register({.index = kBetweenVisits, .name = "BetweenVisits", .build = [] {
      engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    }});
  }
  void TearDown() override {
    engine::SceneRegistry::Unregister(kBetweenVisits);
    ToyTest::TearDown();
  }

  void Visit(int index) {
    LoadToy(index);
    Advance(0.3f);
    Tap({360, 640});
    Drag({200, 500}, {520, 800}, 6);
    PointerUp();
    Advance(0.3f);
    LoadToy(kBetweenVisits);
    Advance(0.1f);
  }

  Alive Count() {
    const engine::RenderStats& s = server_->stats();
    return {world().object_count(), world().template_scene()->roots().size(), engine_->tweens().active_count(),
            engine_->routines().running_count(), s.live_meshes, s.live_textures};
  }

  std::unique_ptr<engine::RenderServer> server_;
  engine::RenderSystem* render_ = nullptr;
};

TEST_F(ToyVisitsTest, ARoundOfVisitsAfterTheFirstLeavesNothingBehind) {
  std::vector<int> toys;
  for (const engine::SceneInfo* info : engine::SceneRegistry::All())
    if (info->index >= 2 && info->index != kBetweenVisits) toys.push_back(info->index);
  ASSERT_FALSE(toys.empty());
  LoadToy(kBetweenVisits);
  Advance(0.1f);
  const Alive at_start = Count();
  for (int toy : toys) Visit(toy);
  const Alive after_first_round = Count();
  // Each toy alone: a second visit ends where its first did.
  for (int toy : toys) {
    SCOPED_TRACE(engine::SceneRegistry::Find(toy)->name);
    Visit(toy);
    EXPECT_EQ(Count(), after_first_round);
  }
  EXPECT_EQ(after_first_round.objects, at_start.objects) << "no toy leaves an object or a template behind";
  EXPECT_EQ(after_first_round.templates, at_start.templates);
}

}  // namespace
