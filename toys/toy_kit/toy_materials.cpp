#include "toys/toy_kit/toy_materials.hpp"

#include "platform/render/material_presets.hpp"

namespace toy_kit {

engine::MaterialPtr GlossyPlastic(engine::Color color, float smoothness) {
  engine::MaterialPtr m = engine::materials::Plastic(color);
  m->SetFloat("_Smoothness", smoothness);
  return m;
}

}  // namespace toy_kit
