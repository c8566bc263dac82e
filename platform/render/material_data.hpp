// A material as plain data: shading model, base colour, main texture, named
// float and colour properties, cull mode and render queue. Properties the
// built-in shaders read (others are kept but ignored):
//   "_Color"         colour  base colour (same as `color`; colours are sRGB, straight alpha)
//   "_Smoothness"    float   0 matte .. 1 mirror-glossy (default 0.5)
//   "_Metallic"      float   0 dielectric .. 1 metal tinting its reflections (default 0)
//   "_RimColor"      colour  fresnel rim colour; its alpha scales the rim (default none)
//   "_RimPower"      float   rim falloff exponent, higher is thinner (default 3)
//   "_Color2"        colour  second colour of a two-colour gradient (off when absent)
//   "_GradientAxis"  float   object axis of the gradient, 0 = x, 1 = y, 2 = z (default 1),
//                            running from the mesh's bounds minimum (_Color) to maximum (_Color2)
//   "_Curl"          float   bend along local x: curvature in 1/units (0 = none); points at
//                            x > "_CurlStart" (float, default 0) roll up towards +y on a circle
//                            of radius 1/_Curl (negative curls towards -y)
//   "_PointY"        float   peel front (local y): while set, the part above it rolls away from
//                            the mesh's min-x face towards +x on a circle of radius "_CurlRadius"
//                            (float, default 0.06 units; at least 1.6 times the mesh's x size);
//                            a sliced-off sheet curling off a blade
//   "_PointX"        float   the sheet's centre height (local y): the roll winds tighter as the
//                            front passes below it
//   "_Emission"      colour  added unlit light; as a float, emits the base colour times it
//   "_Wrap"          float   diffuse wrap 0..1 for soft materials (default 0.2)
//   "_Opacity"       float   multiplies the alpha (default 1)
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class ShadingModel {
  Lit,               // opaque, lit, writes depth
  Unlit,             // opaque, flat colour x texture
  TransparentLit,    // blended (glass, tinted plastic): lit, specular stays on top of alpha
  TransparentUnlit,  // blended flat colour x texture
  Additive,          // adds colour x alpha (glows, sparks)
};

enum class CullMode { Back, Front, Off };

/// Render queue values: lower draws first; above kOpaqueLast draws are sorted back to front.
namespace render_queue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kOpaqueLast = 2500;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace render_queue

// Fields added here belong in RenderSystem::Signature too (named floats and colours are covered).
struct MaterialData {
  std::string name;
  ShadingModel shading = ShadingModel::Lit;
  Color color{1, 1, 1, 1};
  TexturePtr main_texture;     // null: white
  Vec2 texture_scale{1, 1};    // uv = mesh uv * scale + offset
  Vec2 texture_offset{0, 0};
  CullMode cull = CullMode::Back;
  int render_queue = -1;       // -1: kGeometry for opaque models, kTransparent for blended ones
  std::vector<std::pair<std::string, float>> floats;
  std::vector<std::pair<std::string, Color>> colors;

  /// Sets a named float (adds it when absent).
  void SetFloat(std::string_view name, float value);
  /// The named float, or `fallback` when absent.
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  bool HasFloat(std::string_view name) const;
  /// Sets a named colour; "_Color" sets `color`.
  void SetColor(std::string_view name, Color value);
  /// The named colour ("_Color" reads `color`), or `fallback` when absent.
  Color GetColor(std::string_view name, Color fallback = {}) const;
  bool HasColor(std::string_view name) const;

  /// True for the blended shading models.
  bool IsBlended() const;
  /// The queue this material draws in (render_queue, or the shading model's default).
  int Queue() const;
};

using MaterialPtr = std::shared_ptr<MaterialData>;

}  // namespace engine
