/*
 * Draws a string into a texture and sets it as the main texture of the MeshRenderer on the same
 * object. SetText and Awake both go through Refresh.
 */
#include "platform/graphics/mesh_text.hpp"

#include "platform/content/texture_library.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/text.hpp"

namespace engine {

void MeshText::SetText(std::string text) {
  text_ = std::move(text);
  Refresh();
}

void MeshText::Refresh() {
  auto* renderer = game_object()->GetComponent<MeshRenderer>();
  content::FontPtr font = Text::DefaultFont();
  // The text is already stored, so a later Refresh can still draw it.
  if (!renderer || !font) return;
  content::TextTextureDesc desc;
  desc.size_px = size_px;
  desc.color = color;
  desc.width = resolution.x;
  desc.height = resolution.y;
  desc.wrap = false;
  texture_ = content::TextTexture(*font, text_, desc);
  texture_->name = game_object()->name() + "_text";
  // material() gives this renderer its own copy, which keeps the label off other objects sharing
  // the material.
  if (MaterialData* m = renderer->material()) m->main_texture = texture_;
}

}  // namespace engine
