// SpriteRenderer: a textured quad in the world facing its transform's -z
// (towards a default camera), with colour and opacity.
#pragma once

#include "platform/graphics/render_registry.hpp"
#include "platform/render/render_frame.hpp"
#include "platform/scene/component.hpp"

namespace engine {

class SpriteRenderer final : public Component, public RenderRegistered<SpriteRenderer> {
  PL_COMPONENT(SpriteRenderer)

 public:
  TexturePtr sprite;
  Rect uv{0, 0, 1, 1};
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Color color{1, 1, 1, 1};
  bool flip_x = false;
  bool flip_y = false;
  bool additive = false;
  int sorting_order = 0;

  PL_FIELDS(sprite, size, color, sorting_order)
};

}  // namespace engine
