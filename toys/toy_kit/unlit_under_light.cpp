#include "toys/toy_kit/unlit_under_light.hpp"

#include "toys/toy_kit/toy_materials.hpp"

#include <algorithm>
#include <cmath>

namespace toy_kit {

engine::MaterialPtr UnlitUnderLight(engine::TexturePtr texture, engine::Vec3 gain, engine::Vec3 lift) {
  // The shaders light in linear space (sRGB to the power 2.2): a linear gain is the colour's gain to the 1 / 2.2, and
  // the lift is added as emission, before the same soft shoulder and sRGB output as lit light.
  auto srgb = [](float v) { return std::pow(std::max(v, 0.0f), 1.0f / 2.2f); };
  engine::MaterialPtr m =
      SolidUnlit(std::move(texture), engine::Color(srgb(gain.x), srgb(gain.y), srgb(gain.z), 1));
  m->SetColor("_Emission", engine::Color(srgb(lift.x), srgb(lift.y), srgb(lift.z), 1));
  return m;
}

}  // namespace toy_kit
