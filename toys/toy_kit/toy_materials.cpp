#include "toys/toy_kit/toy_materials.hpp"

#include "platform/render/material_presets.hpp"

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

}  // namespace toy_kit
