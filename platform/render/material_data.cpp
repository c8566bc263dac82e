// Named property storage of MaterialData: small vectors, linear search (a
// material holds a handful of properties).
#include "platform/render/material_data.hpp"

namespace engine {

// The scan overwrites a match in place, so a name set only through here is stored once and keeps
// the position of its first insertion.
void MaterialData::SetFloat(std::string_view name, float value) {
  for (auto& [k, v] : floats)
    if (k == name) {
      v = value;
      return;
    }
  floats.emplace_back(std::string(name), value);
}

float MaterialData::GetFloat(std::string_view name, float fallback) const {
  for (const auto& [k, v] : floats)
    if (k == name) return v;
  return fallback;
}

bool MaterialData::HasFloat(std::string_view name) const {
  for (const auto& kv : floats)
    if (kv.first == name) return true;
  return false;
}

void MaterialData::SetColor(std::string_view name, Color value) {
  // "_Color" is kept in the `color` field and is not added to `colors`; GetColor and HasColor make
  // the same exception, so all three agree.
  if (name == "_Color") {
    color = value;
    return;
  }
  for (auto& [k, v] : colors)
    if (k == name) {
      v = value;
      return;
    }
  colors.emplace_back(std::string(name), value);
}

Color MaterialData::GetColor(std::string_view name, Color fallback) const {
  if (name == "_Color") return color;
  for (const auto& [k, v] : colors)
    if (k == name) return v;
  return fallback;
}

bool MaterialData::HasColor(std::string_view name) const {
  // The field always holds a value, so "_Color" counts as present even if nobody set it.
  if (name == "_Color") return true;
  for (const auto& kv : colors)
    if (kv.first == name) return true;
  return false;
}

bool MaterialData::IsBlended() const {
  return shading == ShadingModel::TransparentLit || shading == ShadingModel::TransparentUnlit ||
         shading == ShadingModel::Additive;
}

int MaterialData::Queue() const {
  // Any value from 0 up wins, even for blended models: TransparentLit with 2450 returns 2450,
  // while with -1 it returns 3000.
  if (render_queue >= 0) return render_queue;
  return IsBlended() ? render_queue::kTransparent : render_queue::kGeometry;
}

}  // namespace engine
