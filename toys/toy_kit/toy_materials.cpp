#include "toys/toy_kit/toy_materials.hpp"

#include "platform/render/material_presets.hpp"

#include <algorithm>
#include <cmath>

namespace toy_kit {

engine::MaterialPtr GlossyPlastic(engine::Color color, float smoothness) {
  engine::MaterialPtr m = engine::materials::Plastic(color);
  m->SetFloat("_Smoothness", smoothness);
  return m;
}

engine::MaterialPtr SolidUnlit(engine::TexturePtr texture, engine::Color color) {
  bool opaque = color.a >= 1.0f && texture && !texture->rgba.empty();
  if (texture)
    for (size_t i = 3; opaque && i < texture->rgba.size(); i += 4) opaque = texture->rgba[i] == 255;
  engine::MaterialPtr m = engine::materials::Unlit(color, std::move(texture));
  if (opaque) m->shading = engine::ShadingModel::Unlit;
  return m;
}

engine::MaterialPtr UnlitShowing(engine::Color shown) {
  // The shaders' output is (shoulder(linear))^(1/2.2), with the shoulder soft above 0.75 linear; this is its
  // inverse, per channel. No finite input reaches pure white: it gets one that shows within a level of it.
  auto undo = [](float c) {
    const float s = std::pow(std::clamp(c, 0.0f, 1.0f), 2.2f);
    const float linear = s <= 0.75f ? s : 0.75f - 0.25f * std::log(std::max(1.0f - (s - 0.75f) / 0.25f, 1e-3f));
    return std::pow(linear, 1.0f / 2.2f);
  };
  return engine::materials::Unlit(engine::Color(undo(shown.r), undo(shown.g), undo(shown.b), 1));
}

}  // namespace toy_kit
