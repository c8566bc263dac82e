// Sprite: a region of a texture that an Image draws (the whole texture by
// default). Plain value; a null texture draws as white.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

#include <string>

namespace engine {

struct Sprite {
  TexturePtr texture;
  Rect uv{0, 0, 1, 1};  // texture coordinates, origin bottom left
  std::string name;     // for dumps; the texture's name when empty

  /// Whole texture.
  static Sprite Of(TexturePtr texture, std::string name = {}) { return {std::move(texture), {0, 0, 1, 1}, std::move(name)}; }
  /// Size of the region in texture pixels (0 without a texture).
  Vec2 pixel_size() const {
    if (!texture) return {0, 0};
    return {std::abs(uv.width) * texture->width, std::abs(uv.height) * texture->height};
  }
  bool operator==(const Sprite& o) const { return texture == o.texture && uv == o.uv && name == o.name; }

  nlohmann::json FieldsJson() const {
    if (!texture && name.empty()) return nullptr;
    return {{"name", name.empty() && texture ? texture->name : name},
            {"uv", {uv.x, uv.y, uv.width, uv.height}}};
  }
};

}  // namespace engine
