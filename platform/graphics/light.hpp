// Light component (directional or point) and the scene-wide render settings
// (ambient light, background).
#pragma once

#include "platform/graphics/render_registry.hpp"
#include "platform/render/render_frame.hpp"
#include "platform/scene/component.hpp"

namespace engine {

enum class LightType { Directional, Point };

class Light final : public Component, public RenderRegistered<Light> {
  PL_COMPONENT(Light)

 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 0.97f, 0.92f, 1};
  float intensity = 1.0f;
  float range = 10.0f;  // point lights

  PL_FIELDS(type, color, intensity, range)
};

/// Ambient light and background of the frame; reset when a scene is built.
struct RenderSettings {
  Color ambient_sky{0.62f, 0.68f, 0.80f, 1};
  Color ambient_ground{0.36f, 0.33f, 0.32f, 1};
  float ambient_intensity = 1.0f;
  Color background{0.96f, 0.93f, 0.98f, 1};
  static RenderSettings& Get();
};

}  // namespace engine
