// Procedural textures: gradients, value noise, patterns, soft UI sprites,
// vector icons and rendered text. All are RGBA8 with straight (not
// premultiplied) alpha, row 0 at the bottom; fully transparent pixels keep the
// colour of the shape next to them so filtered edges do not darken.
//
// Index:
//   Gradients   SampleGradient, LinearGradient, RadialGradient
//   Noise       ValueNoise, Fbm, NoiseTexture
//   Patterns    StripesTexture, ChecksTexture
//   Sprites     RoundedRectSprite, CircleSprite (anti-aliased, optional soft shadow)
//   Icons       IconTexture (white by default: tint when drawing)
//   Text        TextTexture
#pragma once

#include "platform/content/text_layout.hpp"
#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::content {

struct ColorStop {
  float t = 0;  // position 0..1 along the gradient
  Color color;
};

/// Colour at `t` between the stops (taken in order of t; clamped outside them).
Color SampleGradient(const std::vector<ColorStop>& stops, float t);

struct LinearGradientDesc {
  int width = 64;
  int height = 256;
  std::vector<ColorStop> stops{{0, Color::Hex(0xffd6e8)}, {1, Color::Hex(0xc7e3ff)}};
  Vec2 from{0.5f, 0.0f};  // texture coordinates where t = 0 ...
  Vec2 to{0.5f, 1.0f};    // ... and where t = 1
};

struct RadialGradientDesc {
  int width = 256;
  int height = 256;
  std::vector<ColorStop> stops{{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
  Vec2 center{0.5f, 0.5f};  // texture coordinates
  float radius = 0.5f;      // where t = 1, as a fraction of the shorter side
};

/// Value-noise fBm texture mapped from `low` (0) to `high` (1). Tiles when
/// `cells` is whole and the lacunarity is whole.
struct NoiseDesc {
  int width = 256;
  int height = 256;
  float cells = 8;  // lattice cells across the width (height keeps square cells)
  int octaves = 4;
  float persistence = 0.5f;
  float lacunarity = 2.0f;
  uint32_t seed = 1;
  Color low{0, 0, 0, 1};
  Color high{1, 1, 1, 1};
};

/// Parallel bands alternating `a` and `b`, anti-aliased.
struct StripesDesc {
  int width = 256;
  int height = 256;
  Color a{1, 1, 1, 1};
  Color b = Color::Hex(0xffc8dd);
  int count = 8;              // a+b pairs across the texture
  float angle_degrees = 0;    // 0: bands vary along x (vertical stripes); 90: along y
  float ratio = 0.5f;         // share of each period that is `a`
};

struct ChecksDesc {
  int width = 256;
  int height = 256;
  int cells_x = 8;
  int cells_y = 8;
  Color a{1, 1, 1, 1};
  Color b = Color::Hex(0xdcd3ff);
};

/// Soft UI shape (panel, button, card, badge).
struct SpriteDesc {
  int width = 256;           // texture size in pixels
  int height = 128;
  float radius_px = 32;      // corner radius (rounded rectangles)
  float padding_px = 0;      // gap between texture edge and shape: leave room for the shadow
  Color fill{1, 1, 1, 1};
  std::optional<Color> fill_bottom;  // vertical gradient: `fill` at the top to this at the bottom
  float border_px = 0;
  Color border = Color::Hex(0xe0e0e0);
  float shadow_blur_px = 0;  // 0 = no shadow
  Vec2 shadow_offset_px{0, -4};
  Color shadow_color{0, 0, 0, 0.25f};
};

enum class Icon { kHome, kSpeakerOn, kSpeakerOff, kVibrationOn, kVibrationOff, kStar, kClose, kPlay };

struct IconDesc {
  int size = 128;             // square texture side in pixels
  Color color{1, 1, 1, 1};
};

struct TextTextureDesc {
  float size_px = 32;
  Color color{1, 1, 1, 1};
  int width = 0;              // texture size; 0 = fit the text plus padding
  int height = 0;
  HAlign h_align = HAlign::kCenter;
  VAlign v_align = VAlign::kMiddle;
  bool wrap = true;
  float line_spacing = 1.0f;
  int padding_px = 2;
};

/// Smooth lattice noise in [0, 1] at `p` (lattice units); repeats every
/// `period` cells on an axis where it is above zero.
float ValueNoise(Vec2 p, uint32_t seed, glm::ivec2 period = {0, 0});
/// Fractal sum of ValueNoise octaves, normalised to [0, 1].
float Fbm(Vec2 p, uint32_t seed, int octaves = 4, float persistence = 0.5f, float lacunarity = 2.0f,
          glm::ivec2 period = {0, 0});

/// Linear gradient texture.
TexturePtr LinearGradient(const LinearGradientDesc& desc = {});
/// Radial gradient texture.
TexturePtr RadialGradient(const RadialGradientDesc& desc = {});
/// Seeded value-noise / fBm texture (repeat on).
TexturePtr NoiseTexture(const NoiseDesc& desc = {});
/// Stripes (repeat on).
TexturePtr StripesTexture(const StripesDesc& desc = {});
/// Checkerboard (repeat on).
TexturePtr ChecksTexture(const ChecksDesc& desc = {});
/// Rounded rectangle filling the texture less the padding.
TexturePtr RoundedRectSprite(const SpriteDesc& desc = {});
/// Largest circle inside the texture less the padding (radius_px is ignored).
TexturePtr CircleSprite(const SpriteDesc& desc = {});
/// Anti-aliased icon on a transparent square.
TexturePtr IconTexture(Icon icon, const IconDesc& desc = {});
/// A texture painted per pixel: `at` gives the straight-alpha colour at each pixel centre (x + 0.5, y + 0.5),
/// clamped to [0, 1] and rounded.
TexturePtr PaintTexture(std::string name, int width, int height, const std::function<Color(Vec2)>& at,
                        bool repeat = false);
/// Text rendered onto a transparent texture with `font`.
TexturePtr TextTexture(Font& font, std::string_view utf8, const TextTextureDesc& desc = {});

}  // namespace engine::content
