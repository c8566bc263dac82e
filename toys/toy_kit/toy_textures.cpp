/*
 * Paints a wood picture texel by texel on the CPU: low-frequency noise bends two sets of sine
 * bands, and their sharpened peaks plus a streaky noise add up to one weight that blends the light
 * colour towards the dark.
 */
#include "toys/toy_kit/toy_textures.hpp"

#include "platform/content/texture_library.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace toy_kit {

engine::TexturePtr WoodTexture(engine::Color light, engine::Color dark, uint32_t seed, int width, int height) {
  auto tex = std::make_shared<engine::TextureData>();
  tex->name = "wood_" + std::to_string(seed);
  tex->width = width;
  tex->height = height;
  tex->repeat = true;
  tex->rgba.resize(static_cast<size_t>(width) * height * 4);
  // Equals the scale put on uv for the warp noise, so that noise wraps at the texture's edges;
  // change both together.
  const glm::ivec2 period(3, 2);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const engine::Vec2 uv((x + 0.5f) / width, (y + 0.5f) / height);
      // Grain lines: thin bands across v, gently bent by low-frequency noise along u (planed wood shows long,
      // nearly straight lines; strong bends read as waves), over fine fibre streaks.
      const float warp = engine::content::Fbm(uv * engine::Vec2(3, 2), seed, 3, 0.45f, 2.0f, period);
      // Whole band counts, 13 here and 41 for the fine lines, bring the sines back to the same
      // phase at v = 1, so the grain meets itself when the texture repeats.
      const float band = uv.y * 13.0f + warp * 0.6f;
      const float ring = 0.5f + 0.5f * std::sin(band * 6.2831853f);
      const float fine = 0.5f + 0.5f * std::sin((uv.y * 41.0f + warp * 1.1f) * 6.2831853f);
      const float fibre = engine::content::ValueNoise(engine::Vec2(uv.x * 6, uv.y * 220), seed + 7, {6, 220});
      // The powers thin the bands: a ring of 0.5 adds about 0.009, a full one 0.55.
      const float t = std::clamp(0.55f * std::pow(ring, 6.0f) + 0.15f * std::pow(fine, 4.0f) + 0.3f * fibre * 0.7f,
                                 0.0f, 1.0f);
      const engine::Color c = engine::Color::Lerp(light, dark, t);
      uint8_t* p = tex->Pixel(x, y);
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
      p[3] = 255;
    }
  tex->Touch();
  return tex;
}

}  // namespace toy_kit
