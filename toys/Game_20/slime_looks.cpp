// Slime looks: 256² tiling RGBA textures from periodic value noise.
//   clear glitter  pale aqua jelly with a faint cloud and sparse flecks
//   pastel         soft pink, lilac and mint clouds melting into each other
//   marbled        teal, cream and coral veins folded by a warped sine
//   berry glitter  deep raspberry with dense gold and pink flecks
#include "toys/Game_20/slime_looks.hpp"

#include "platform/content/texture_library.hpp"
#include "platform/math/math_types.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>

namespace Game_20 {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int kSize = 256;
constexpr float kTwoPi = 6.2831853f;
constexpr float kCells = 4;  // noise lattice cells across the tile
const glm::ivec2 kPeriod(4, 4);

float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float Noise(Vec2 uv, uint32_t seed, float scale = 1) {
  return engine::content::Fbm(uv * kCells * scale, seed, 4, 0.5f, 2.0f, kPeriod * static_cast<int>(scale));
}

// A tiling look painted per pixel from texture coordinates (0..1).
engine::TexturePtr Paint(const std::string& name, const std::function<Color(Vec2)>& at) {
  return engine::content::PaintTexture(name, kSize, kSize, [&](Vec2 p) { return at(p / static_cast<float>(kSize)); }, true);
}

// Flecks scattered over the tile (wrapping at the edges), drawn as small soft discs.
void AddGlitter(engine::TextureData& t, uint32_t seed, int count, const std::vector<Color>& colors) {
  std::mt19937 rng(seed);  // its own generator: painting must not move the game's random sequence
  auto range = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  for (int i = 0; i < count; ++i) {
    const float cx = range(0.0f, static_cast<float>(kSize));
    const float cy = range(0.0f, static_cast<float>(kSize));
    const float r = range(0.6f, 1.5f);
    const Color c = colors[rng() % colors.size()];
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int x = (static_cast<int>(cx) + dx + kSize) % kSize, y = (static_cast<int>(cy) + dy + kSize) % kSize;
        const float d = std::hypot(static_cast<int>(cx) + dx + 0.5f - cx, static_cast<int>(cy) + dy + 0.5f - cy);
        const float a = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
        if (a <= 0) continue;
        uint8_t* p = t.Pixel(x, y);
        for (int k = 0; k < 3; ++k) {
          const float v = k == 0 ? c.r : k == 1 ? c.g : c.b;
          p[k] = static_cast<uint8_t>(p[k] + (v * 255 - p[k]) * a);
        }
      }
  }
}

std::vector<pop_effect::TrayFace> MakeLooks() {
  std::vector<pop_effect::TrayFace> looks;

  auto clear = Paint("slime_clear_glitter", [](Vec2 uv) {
    const float n = Noise(uv, 11);
    return Color::Lerp(Color::Hex(0x62cbd6), Color::Hex(0xa8ebee), n);
  });
  AddGlitter(*clear, 21, 260, {Color::Hex(0xffffff), Color::Hex(0xc8b6ff), Color::Hex(0x8fd8ff), Color::Hex(0xffd9f0)});
  looks.push_back({"ClearGlitter", clear});

  looks.push_back({"Pastel", Paint("slime_pastel", [](Vec2 uv) {
                     const float a = Noise(uv, 31), b = Noise(uv + Vec2(0.37f, 0.11f), 37);
                     Color c = Color::Lerp(Color::Hex(0xffa8c8), Color::Hex(0xc3a8ff), SmoothStep(0.35f, 0.65f, a));
                     return Color::Lerp(c, Color::Hex(0x9fe8c6), 0.8f * SmoothStep(0.55f, 0.75f, b));
                   })});

  looks.push_back({"Marbled", Paint("slime_marbled", [](Vec2 uv) {
                     // A sine across the tile, folded by two layers of noise into veins.
                     const float warp = Noise(uv, 41) * 5.0f + Noise(uv, 43, 2) * 1.5f;
                     const float s = std::sin(kTwoPi * (uv.x + uv.y) * 2.0f + warp * 2.2f);
                     Color c = Color::Lerp(Color::Hex(0x5cc6c0), Color::Hex(0xfff5e6), SmoothStep(-0.2f, 0.35f, s));
                     return Color::Lerp(c, Color::Hex(0xff8a80), SmoothStep(0.82f, 0.97f, s));
                   })});

  auto berry = Paint("slime_berry_glitter", [](Vec2 uv) {
    const float n = Noise(uv, 51);
    return Color::Lerp(Color::Hex(0xc2185b), Color::Hex(0xf06292), n);
  });
  AddGlitter(*berry, 57, 520, {Color::Hex(0xffe082), Color::Hex(0xffffff), Color::Hex(0xffb3d9)});
  looks.push_back({"BerryGlitter", berry});
  return looks;
}

}  // namespace

std::vector<pop_effect::TrayFace> SlimeLooks() {
  static pop_effect::SharedFaces looks(&MakeLooks);
  return looks.Get();
}

}  // namespace Game_20
