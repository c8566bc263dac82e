// UnlitUnderLight drawn by the GL renderer: a matte lit quad's light measured with two grey probes, then the unlit
// material shows a textured quad's lit colours within a level or two, bright colours under the shoulder included.
// Skipped when SDL cannot open a window.
#include "toys/toy_kit/unlit_under_light.hpp"

#include "platform/render/material_presets.hpp"
#include "support/gl_window_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace toy_kit {
namespace {

using engine::Color;
using engine::Vec3;

class UnlitUnderLightGlTest : public testing_support::GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    quad_ = std::make_shared<engine::MeshData>();
    quad_->positions = {{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}};
    quad_->normals.assign(4, Vec3(0, 0, -1));
    quad_->indices = {0, 1, 2, 0, 2, 3};
  }
  // The centre pixel of the quad drawn with `m`, 0..255 per channel.
  Vec3 Shown(const engine::MaterialPtr& m) {
    engine::RenderFrame frame;
    frame.render_width = frame.target_width = 64;
    frame.render_height = frame.target_height = 64;
    frame.cameras.emplace_back();
    frame.cameras[0].position = {0, 0, -5};
    frame.lighting.sun.direction = {0.2f, -0.3f, 0.9f};
    frame.meshes.push_back({quad_, engine::Mat4(1), m});
    render_->Submit(frame);
    window_->Present();
    engine::TextureData img;
    std::string error;
    EXPECT_TRUE(render_->ReadLastFrame(img, &error)) << error;
    const uint8_t* p = img.Pixel(32, 32);
    return Vec3(p[0], p[1], p[2]);
  }
  static engine::TexturePtr Plain(Color c) {
    auto t = std::make_shared<engine::TextureData>();
    t->width = t->height = 2;
    for (int i = 0; i < 4; ++i)
      for (float v : {c.r, c.g, c.b, 1.0f}) t->rgba.push_back(uint8_t(std::lround(v * 255)));
    return t;
  }
  static engine::MaterialPtr Matte(Color c) {
    engine::MaterialPtr m = engine::materials::Silicone(Color(1, 1, 1, 1));
    m->SetFloat("_Smoothness", 0.1f);
    m->main_texture = Plain(c);
    return m;
  }

  engine::MeshPtr quad_;
};

TEST_F(UnlitUnderLightGlTest, ShowsTheLitColoursOfItsTexture) {
  auto linear = [](float shown) { return std::pow(shown / 255.0f, 2.2f); };
  const Vec3 half = Shown(Matte(Color(0.5f, 0.5f, 0.5f, 1))), quarter = Shown(Matte(Color(0.25f, 0.25f, 0.25f, 1)));
  Vec3 gain, lift;
  for (int k = 0; k < 3; ++k) {
    gain[k] = (linear(half[k]) - linear(quarter[k])) / (std::pow(0.5f, 2.2f) - std::pow(0.25f, 2.2f));
    lift[k] = linear(half[k]) - gain[k] * std::pow(0.5f, 2.2f);
  }
  ASSERT_GT(gain.x, 1.0f) << "the probes are lit brighter than their colour";
  for (const Color& c : {Color::Hex(0xc08a52), Color::Hex(0x4a6fa5), Color::Hex(0xe9c58f), Color::Hex(0xf4f0ff)}) {
    const Vec3 lit = Shown(Matte(c)), unlit = Shown(UnlitUnderLight(Plain(c), gain, lift));
    for (int k = 0; k < 3; ++k)
      EXPECT_LE(std::abs(lit[k] - unlit[k]), 2.0f) << "channel " << k << " of " << c.r << ", " << c.g << ", " << c.b;
  }
}

}  // namespace
}  // namespace toy_kit
