// MeshText: a text label in the 3D scene. Renders its text with the app's
// default face onto a texture of fixed size and shows it as the main texture
// of the MeshRenderer on the same object (a quad, typically). The texture is
// remade only when the text or its look changes.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"
#include "platform/scene/component.hpp"

#include <string>

namespace engine {

class MeshText final : public Component {
  PL_COMPONENT(MeshText)

 public:
  /// Texture size in pixels (the quad's aspect).
  glm::ivec2 resolution{128, 128};
  /// Glyph size in texture pixels.
  float size_px = 80;
  Color color{0, 0, 0, 1};

  const std::string& text() const { return text_; }
  /// Sets the text and redraws it at once (also before the object is awake).
  void SetText(std::string text);
  /// Redraws onto the renderer's material; nothing without a renderer or a readable face.
  void Refresh();

  void Awake() override { Refresh(); }

  const TexturePtr& texture() const { return texture_; }

 private:
  std::string text_;
  TexturePtr texture_;

  PL_FIELDS(text_, resolution, size_px, color)
};

}  // namespace engine
