// Headless render server: per-frame counts, fake handles cached by pointer
// and version, dropped when the data dies, no pixels for screenshots, texture
// pixels kept.
#include "platform/render/render_server_headless.hpp"

#include "platform/render/material_presets.hpp"
#include "platform/render/png_writer.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Submits whole frames to the headless render server and checks the counts and handles each one
// leaves behind, then tests the PNG writer and material properties without a server. The fixture
// prepares a frame with a target size and one camera, and each test adds what it draws before
// submitting. Draw and upload counts describe the latest Submit alone, so they must be read before
// the next. The mesh and texture helpers build new shared data on each call, so cache hits need
// the same pointer reused.
MeshPtr Quad() {
  auto m = std::make_shared<MeshData>();
  m->positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

TexturePtr Texture() {
  auto t = std::make_shared<TextureData>();
  t->width = t->height = 2;
  t->rgba.assign(16, 255);
  return t;
}

struct HeadlessFixture : ::testing::Test {
  std::unique_ptr<RenderServer> server = CreateRenderServer(RenderBackend::Headless);
  // Members initialise in declaration order, so this must stay below server. The cast holds only
  // for the headless backend, which SetUp asserts.
  HeadlessRenderServer& headless = static_cast<HeadlessRenderServer&>(*server);
  RenderFrame frame;
  void SetUp() override {
    ASSERT_EQ(server->backend(), RenderBackend::Headless);
    ASSERT_TRUE(server->Init({}));
    frame.target_width = 720;
    frame.target_height = 1280;
    CameraData cam;
    cam.position = {0, 0, -5};
    frame.cameras.push_back(cam);
  }
};

TEST_F(HeadlessFixture, CountsWhatEachFrameDraws) {
  auto mesh = Quad();
  auto tex = Texture();
  auto lit = materials::Wood(tex);
  frame.meshes = {{mesh, Mat4(1), lit}, {mesh, Mat4(1), lit}};
  frame.sprites.resize(1);
  ParticleBatch burst;
  burst.particles.resize(30);
  frame.particles = {burst};
  UiDrawList ui;
  ui.quads.resize(3);
  ui.quads[1].texture = tex;  // white, atlas, white: three texture runs
  frame.ui = {ui};
  server->Submit(frame);

  const RenderStats& s = server->stats();
  EXPECT_EQ(s.frame, 1u);
  EXPECT_EQ(s.mesh_draws, 2);
  EXPECT_EQ(s.sprite_draws, 1);
  EXPECT_EQ(s.particles, 30);
  EXPECT_EQ(s.ui_quads, 3);
  EXPECT_EQ(s.draw_calls, 2 + 1 + 1 + 3);
  // Two quad meshes give 4, the sprite 2, 30 particles at two each 60, and three UI quads 6.
  EXPECT_EQ(s.triangles, 4 + 2 + 60 + 6);
  EXPECT_EQ(s.mesh_uploads, 1);  // one mesh drawn twice
  EXPECT_EQ(s.texture_uploads, 1);
  ASSERT_EQ(headless.last_draw_orders().size(), 1u);
  // Two meshes, one sprite and one particle batch; UI quads are not part of a camera's draw order.
  EXPECT_EQ(headless.last_draw_orders()[0].size(), 4u);
  EXPECT_EQ(headless.last_frame().meshes.size(), 2u);

  // A second camera draws the world again; UI is drawn once.
  frame.cameras.push_back(frame.cameras[0]);
  server->Submit(frame);
  EXPECT_EQ(server->stats().mesh_draws, 4);
  EXPECT_EQ(server->stats().ui_quads, 3);
  EXPECT_EQ(server->stats().mesh_uploads, 0);
}

TEST_F(HeadlessFixture, HandlesFollowVersionsAndDieWithTheirData) {
  auto mesh = Quad();
  frame.meshes = {{mesh}};
  server->Submit(frame);
  uint32_t handle = headless.MeshHandle(mesh.get());
  EXPECT_NE(handle, 0u);

  mesh->positions[0].x = -1;
  // The cache compares versions, so the edited position counts as an update only after this.
  mesh->Touch();
  server->Submit(frame);
  EXPECT_EQ(server->stats().mesh_uploads, 0);
  EXPECT_EQ(server->stats().mesh_updates, 1);
  EXPECT_EQ(headless.MeshHandle(mesh.get()), handle);

  server->Submit(frame);
  EXPECT_EQ(server->stats().mesh_updates, 0);

  // Kept purely as a lookup key and never dereferenced, since the mesh is freed before the last
  // check.
  const MeshData* raw = mesh.get();
  // The frame and the local pointer both own the mesh, so both must let go before the Submit that
  // drops its handle.
  frame.meshes.clear();
  mesh.reset();
  server->Submit(frame);  // the kept previous frame let go of it here
  EXPECT_EQ(server->stats().live_meshes, 0);
  EXPECT_EQ(headless.MeshHandle(raw), 0u);
}

TEST_F(HeadlessFixture, ScreenshotHasNoPixelsAndSaysSo) {
  server->Submit(frame);
  TextureData image;
  std::string error;
  EXPECT_FALSE(server->ReadLastFrame(image, &error));
  EXPECT_NE(error.find("headless"), std::string::npos);
  EXPECT_FALSE(SaveScreenshot(*server, ::testing::TempDir() + "/none.png", &error));
}

TEST(PngWriter, RejectsShortImagesAndWritesValidOnes) {
  TextureData image;
  image.width = 4;
  image.height = 2;
  std::string error;
  EXPECT_FALSE(WritePng(image, ::testing::TempDir() + "/short.png", &error));
  EXPECT_FALSE(error.empty());
  // Four bytes for each of 4 x 2 pixels, 32 in all; the empty buffer above was refused.
  image.rgba.assign(4 * 2 * 4, 128);
  std::string path = ::testing::TempDir() + "/ok.png";
  ASSERT_TRUE(WritePng(image, path, &error)) << error;
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(sig[1], 'P');
  EXPECT_EQ(sig[2], 'N');
  EXPECT_EQ(sig[3], 'G');
}

TEST(MaterialData, NamedPropertiesAndQueues) {
  MaterialData m;
  EXPECT_EQ(m.GetFloat("_Smoothness", 0.5f), 0.5f);
  m.SetFloat("_Smoothness", 0.9f);
  // Setting a name again overwrites its entry, so the list stays at one.
  m.SetFloat("_Smoothness", 0.7f);
  EXPECT_EQ(m.floats.size(), 1u);
  EXPECT_EQ(m.GetFloat("_Smoothness"), 0.7f);
  // This name is stored in the color field, while other names such as _Color2 go to the colors
  // list.
  m.SetColor("_Color", Color(1, 0, 0, 1));
  EXPECT_EQ(m.color, Color(1, 0, 0, 1));
  EXPECT_TRUE(m.colors.empty());
  m.SetColor("_Color2", Color(0, 0, 1, 1));
  EXPECT_EQ(m.GetColor("_Color2"), Color(0, 0, 1, 1));
  EXPECT_FALSE(m.HasColor("_RimColor"));
  EXPECT_EQ(m.Queue(), render_queue::kGeometry);
  m.shading = ShadingModel::Additive;
  EXPECT_TRUE(m.IsBlended());
  EXPECT_EQ(m.Queue(), render_queue::kTransparent);
  // An explicit queue wins over the one derived from the shading model.
  m.render_queue = 2100;
  EXPECT_EQ(m.Queue(), 2100);
}

TEST_F(HeadlessFixture, KeepsThePixelsOfTexturesThatAllowReleasingThem) {
  // Tests read the pixels of what they drew: only a GPU renderer frees them.
  auto tex = Texture();
  // The flag merely permits the release; the upload is still counted and the pixels stay.
  tex->release_pixels_after_upload = true;
  UiDrawList ui;
  ui.quads.resize(1);
  ui.quads[0].texture = tex;
  frame.ui = {ui};
  server->Submit(frame);
  EXPECT_EQ(server->stats().texture_uploads, 1);
  EXPECT_FALSE(tex->pixels_released);
  EXPECT_TRUE(tex->has_pixels());
}

}  // namespace
}  // namespace engine
