// The render system leaves out frames that draw what the last one drew, and nothing else.
#include "platform/graphics/camera.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/render_system.hpp"
#include "platform/render/render_server.hpp"
#include "platform/scene/game_object.hpp"
#include "support/engine_fixture.hpp"

#include <functional>
#include <memory>

namespace {

// Holds a small scene drawn through a headless server: a camera, one mesh with a single triangle
// and one UI quad. Tests change the shared mesh, material or quad, run Frame and read how many
// frames the server was given, so nothing has to compare pixels.
class RenderSkipTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    server_ = engine::CreateRenderServer(engine::RenderBackend::Headless);
    server_->Init({});
    render_ = engine_->AddSystem<engine::RenderSystem>(server_.get());
    render_->skip_unchanged_frames = true;
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    auto* cube = engine::GameObject::Create("Cube");
    renderer_ = cube->AddComponent<engine::MeshRenderer>();
    mesh_ = std::make_shared<engine::MeshData>();
    mesh_->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh_->indices = {0, 1, 2};
    renderer_->SetMesh(mesh_);
    material_ = std::make_shared<engine::MaterialData>();
    renderer_->SetSharedMaterial(material_);
    // The quad is copied out of the fixture each time the collector runs, so a test that edits
    // quad_ changes what the next collected list holds. The lambda keeps this, which ties it to
    // the fixture's lifetime.
    render_->ui_collector = [this](std::vector<engine::UiDrawList>& lists, engine::Vec2) {
      engine::UiDrawList list;
      list.quads.push_back(quad_);
      lists.push_back(list);
    };
  }
  void TearDown() override {
    // The engine goes first because its render system was given a raw pointer to server_;
    // releasing the server earlier would leave that pointer dangling while the engine shuts down.
    engine_.reset();
    server_.reset();
    EngineTest::TearDown();
  }
  uint64_t Submits() const { return server_->stats().frame; }

  std::unique_ptr<engine::RenderServer> server_;
  engine::RenderSystem* render_ = nullptr;
  engine::MeshRenderer* renderer_ = nullptr;
  engine::MeshPtr mesh_;
  engine::MaterialPtr material_;
  engine::UiQuad quad_;
};

TEST_F(RenderSkipTest, StillFramesAreSkippedAndEveryKindOfChangeIsDrawn) {
  Frame();
  Frame();
  Frame();
  // Three frames give one submit: the first has no earlier frame to match, and the other two
  // repeat it.
  EXPECT_EQ(Submits(), 1u) << "a still scene is drawn once";
  EXPECT_FALSE(render_->submitted_last_frame());

  // The order matters, since each change stays in place for the ones after it. "texture version"
  // touches the texture that "texture repainted" assigned, and the object is hidden only after the
  // mesh and material edits, which would not show on a hidden object. The last entry alters
  // nothing in the scene and still has to cause a submit.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"object moved", [&] { renderer_->transform()->SetPosition({0, 0.001f, 0}); }},
      {"mesh edited", [&] { mesh_->Touch(); }},
      {"material float", [&] { material_->SetFloat("_Opacity", 0.5f); }},
      {"material colour", [&] { material_->color.g = 0.2f; }},
      {"texture repainted", [&] {
         auto tex = std::make_shared<engine::TextureData>();
         tex->width = tex->height = 1;
         tex->rgba = {1, 2, 3, 4};
         material_->main_texture = tex;
       }},
      {"texture version", [&] { material_->main_texture->Touch(); }},
      {"ui quad", [&] { quad_.rect.width = 40; }},
      {"ui colour", [&] { quad_.color.a = 0.5f; }},
      {"ui fill", [&] { quad_.fill_amount = 0.25f; }},
      {"hidden object", [&] { renderer_->game_object()->SetActive(false); }},
      {"invalidated", [&] { render_->Invalidate(); }},
  };
  for (const auto& [what, change] : changes) {
    // The count is taken anew for each change, so before + 1 must hold after the first frame and
    // still hold after the second, unchanged one.
    uint64_t before = Submits();
    change();
    Frame();
    EXPECT_EQ(Submits(), before + 1) << what;
    Frame();
    EXPECT_EQ(Submits(), before + 1) << what << ": drawn once";
  }
}

TEST_F(RenderSkipTest, WithoutTheSettingEveryFrameIsSubmitted) {
  render_->skip_unchanged_frames = false;
  Frame();
  Frame();
  EXPECT_EQ(Submits(), 2u);
  EXPECT_TRUE(render_->submitted_last_frame());
}

TEST_F(RenderSkipTest, TheRegistryDrawsWhatTheWorldWouldFindInCreationOrder) {
  render_->skip_unchanged_frames = false;
  auto make = [&](const char* name) {
    auto* r = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
    // Every renderer gets its own copy of the mesh, so a mesh address identifies one renderer in
    // the lists compared below.
    r->SetMesh(std::make_shared<engine::MeshData>(*mesh_));
    return r;
  };
  engine::MeshRenderer* disabled = make("Disabled");
  engine::MeshRenderer* hidden = make("Hidden");
  engine::MeshRenderer* later = make("Later");
  engine::MeshRenderer* doomed = make("Doomed");
  disabled->SetEnabled(false);
  hidden->game_object()->SetActive(false);
  engine::MeshRenderer* tmpl = nullptr;
  {
    // Objects made while this scope lives are templates. The scope closes before Instantiate, so
    // the copy is an ordinary object.
    engine::World::TemplateScope scope(world());
    tmpl = make("Template");
  }
  engine::GameObject* copy = world().Instantiate(tmpl->game_object());
  world().Destroy(doomed->game_object());
  std::vector<const engine::MeshData*> drawn, found;
  // The scan has to come before Frame, because the object queued for destruction is still in the
  // world now and would be missing afterwards.
  for (auto* r : world().FindObjectsOfType<engine::MeshRenderer>()) found.push_back(r->mesh().get());
  Frame();
  for (const auto& m : render_->last_frame().meshes) drawn.push_back(m.mesh.get());
  EXPECT_EQ(drawn, found) << "the registry gives what a scan of the world gives, in its order";
  const std::vector<const engine::MeshData*> expected{mesh_.get(), later->mesh().get(), doomed->mesh().get(),
                                                      copy->GetComponent<engine::MeshRenderer>()->mesh().get()};
  EXPECT_EQ(drawn, expected) << "not the disabled, the hidden or the template itself (the doomed one goes at the frame's end)";
  Frame();
  // The three left are the cube, "Later" and the instantiated copy.
  EXPECT_EQ(render_->last_frame().meshes.size(), 3u) << "the destroyed one is gone";
}

}  // namespace
