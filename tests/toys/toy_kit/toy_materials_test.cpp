// toy_kit materials drawn by the GL renderer: UnlitShowing shows the colour it was given, bright ones included
// (where the shaders' soft shoulder darkens a plain unlit colour). Skipped when SDL cannot open a window.
#include "toys/toy_kit/toy_materials.hpp"

#include "platform/log/log.hpp"
#include "platform/render/render_server.hpp"
#include "platform/window/window_server.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace toy_kit {
namespace {

using engine::Color;

TEST(ToyMaterialsGlTest, UnlitShowingShowsItsColour) {
  // The echo setting is global, so both the skip path and the normal end turn it back on.
  engine::Log::SetEcho(false);
  auto window = engine::CreateWindowServer(engine::WindowBackend::Sdl);
  engine::WindowDesc desc;
  desc.width = 64;
  desc.height = 64;
  desc.vsync = false;
  // The window comes first because the GL renderer needs its context; shutdown runs in the reverse
  // order.
  if (!window->Init(desc)) {
    engine::Log::SetEcho(true);
    GTEST_SKIP() << "no display: " << window->error();
  }
  auto render = engine::CreateRenderServer(engine::RenderBackend::Gl);
  ASSERT_TRUE(render->Init({})) << render->error();

  auto quad = std::make_shared<engine::MeshData>();
  // Reaches 10 units each way, far beyond the view of a camera 5 units off, so the centre pixel
  // always lands on the quad.
  quad->positions = {{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}};
  quad->normals.assign(4, engine::Vec3(0, 0, -1));
  quad->indices = {0, 1, 2, 0, 2, 3};

  const Color shown[] = {Color::Hex(0x1a4d80), Color::Hex(0x808080), Color::Hex(0xdfe9f7), Color::Hex(0xf3f4f7),
                         Color::Hex(0xfaf7ed), Color(1, 1, 1, 1)};
  for (const Color& c : shown) {
    engine::RenderFrame frame;
    // Frame and window are both 64 pixels wide, so pixel (32, 32) read below is the centre without
    // scaling.
    frame.render_width = frame.target_width = 64;
    frame.render_height = frame.target_height = 64;
    frame.cameras.emplace_back();
    frame.cameras[0].position = {0, 0, -5};
    frame.meshes.push_back({quad, engine::Mat4(1), UnlitShowing(c)});
    render->Submit(frame);
    window->Present();
    engine::TextureData img;
    std::string error;
    ASSERT_TRUE(render->ReadLastFrame(img, &error)) << error;
    const uint8_t* p = img.Pixel(32, 32);
    const float want[] = {c.r * 255, c.g * 255, c.b * 255};
    // Alpha is not compared. One level of slack allows for 8-bit rounding: for 0x80, 127 to 129
    // pass.
    for (int k = 0; k < 3; ++k)
      EXPECT_LE(std::abs(p[k] - want[k]), 1.0f) << "channel " << k << " of " << c.r << ", " << c.g << ", " << c.b;
  }
  render->Shutdown();
  window->Shutdown();
  engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace toy_kit
