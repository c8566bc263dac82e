// Material presets; values were tuned by eye under the default lighting.
#include "platform/render/material_presets.hpp"

namespace engine::materials {

// Shading, cull mode and queue keep their MaterialData defaults, so this is an opaque Lit
// material. The wrap of 0.45 is the highest among these presets and spreads the diffuse light
// furthest; the rim colour's alpha keeps the rim faint.
MaterialPtr Silicone(Color color) {
  auto m = std::make_shared<MaterialData>();
  m->name = "Silicone";
  m->color = color;
  m->SetFloat("_Smoothness", 0.42f);
  m->SetFloat("_Metallic", 0.0f);
  m->SetFloat("_Wrap", 0.45f);
  m->SetColor("_RimColor", Color(1, 1, 1, 0.18f));
  m->SetFloat("_RimPower", 3.0f);
  return m;
}

MaterialPtr Plastic(Color color) {
  auto m = std::make_shared<MaterialData>();
  m->name = "Plastic";
  m->color = color;
  m->SetFloat("_Smoothness", 0.82f);
  m->SetFloat("_Metallic", 0.0f);
  m->SetFloat("_Wrap", 0.15f);
  m->SetColor("_RimColor", Color(1, 1, 1, 0.10f));
  m->SetFloat("_RimPower", 4.0f);
  return m;
}

MaterialPtr Glass(Color tint) {
  auto m = std::make_shared<MaterialData>();
  m->name = "Glass";
  m->shading = ShadingModel::TransparentLit;
  m->color = tint;
  // With culling off, the inner and far walls are drawn too and show through the blended body.
  m->cull = CullMode::Off;
  m->SetFloat("_Smoothness", 0.96f);
  m->SetFloat("_Metallic", 0.0f);
  m->SetFloat("_Wrap", 0.0f);
  // A cool mid-tone rim: on light backgrounds glass shows by its darker,
  // reflective edge; on dark ones the same rim reads bright.
  m->SetColor("_RimColor", Color(0.55f, 0.66f, 0.80f, 0.55f));
  m->SetFloat("_RimPower", 2.2f);
  return m;
}

// No rim properties are set, so the shader's default of no rim applies.
MaterialPtr Metal(Color color) {
  auto m = std::make_shared<MaterialData>();
  m->name = "Metal";
  m->color = color;
  m->SetFloat("_Smoothness", 0.78f);
  m->SetFloat("_Metallic", 1.0f);
  m->SetFloat("_Wrap", 0.0f);
  return m;
}

MaterialPtr Wood(TexturePtr grain, Color color) {
  auto m = std::make_shared<MaterialData>();
  m->name = "Wood";
  m->color = color;
  // A null grain leaves the texture white, so `color` alone shows.
  m->main_texture = std::move(grain);
  m->SetFloat("_Smoothness", 0.18f);
  m->SetFloat("_Metallic", 0.0f);
  m->SetFloat("_Wrap", 0.2f);
  return m;
}

MaterialPtr Unlit(Color color, TexturePtr texture) {
  auto m = std::make_shared<MaterialData>();
  m->name = "Unlit";
  // The condition groups as (alpha below 1 or texture present). A texture therefore selects
  // blending even with an opaque colour, moving the default queue from 2000 to 3000. `texture` has
  // to be tested here, before the move below empties it.
  m->shading = color.a < 1.0f || texture ? ShadingModel::TransparentUnlit : ShadingModel::Unlit;
  m->color = color;
  m->main_texture = std::move(texture);
  return m;
}

}  // namespace engine::materials
