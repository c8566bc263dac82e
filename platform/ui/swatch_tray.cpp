// Swatch tray: shadow, pill, and per swatch a soft ring, the button and a
// small shine.
#include "platform/ui/swatch_tray.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

namespace {

// Raycasts are turned off so that a decoration, such as the shine over a button, does not become
// the pointer's target.
Image* Decor(const std::string& name, Transform* parent, Vec2 anchor, Vec2 at, Vec2 size, Color color, float radius,
             float softness) {
  GameObject* go = CreateUiObject(name, parent);
  go->GetComponent<RectTransform>()->Place(anchor, at, size);
  auto* img = go->AddComponent<Image>();
  img->SetColor(color);
  img->SetCornerRadius(radius);
  img->SetSoftness(softness);
  img->SetRaycastTarget(false);
  return img;
}

}  // namespace

GameObject* BuildSwatchTray(const SwatchTrayDesc& desc) {
  GameObject* canvas_go = CreateUiObject(desc.canvas_name);
  auto* scaler = canvas_go->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  scaler->SetMatchWidthOrHeight(0);
  canvas_go->AddComponent<Canvas>()->SetScaler(scaler);

  const float s = desc.size, gap = desc.gap;
  const int count = static_cast<int>(desc.swatches.size());
  // One gap fewer than swatches: three at the default sizes give 3 * 64 + 2 * 16 = 224, and so a
  // tray of 264 x 100.
  const float width = count * s + (count - 1) * gap;
  const Vec2 tray_size(width + 40, s + 36);
  const Vec2 tray_at(0, desc.bottom);
  Transform* root = canvas_go->transform();
  // A corner radius of half the height rounds the ends fully. The shadow is the same shape, 6
  // units lower and softened.
  Decor("TrayShadow", root, {0.5f, 0}, tray_at + Vec2(0, -6), tray_size, Color(0.35f, 0.25f, 0.55f, 0.16f),
        tray_size.y * 0.5f, 10);
  Transform* tray =
      Decor("Tray", root, {0.5f, 0}, tray_at, tray_size, Color(1, 1, 1, 0.92f), tray_size.y * 0.5f, 0)->transform();

  for (int i = 0; i < count; ++i) {
    const SwatchDesc& sw = desc.swatches[i];
    // Centres the row on the tray: three default swatches land at -80, 0 and 80.
    const float x = -width * 0.5f + s * 0.5f + static_cast<float>(i) * (s + gap);
    Decor(sw.name + "_Ring", tray, {0.5f, 0.5f}, {x, -2}, {s + 4, s + 4}, Color(0, 0, 0, 0.10f), (s + 4) * 0.5f, 3);
    GameObject* go = CreateUiObject(sw.name, tray);
    go->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {x, 0}, {s, s});
    auto* image = go->AddComponent<Image>();
    // White leaves the texture's own colours unchanged, so sw.color has no effect once a texture
    // is set.
    image->SetColor(sw.texture ? Color(1, 1, 1, 1) : sw.color);
    if (sw.texture) image->SetTexture(sw.texture);
    image->SetCornerRadius(s * 0.5f);
    auto* button = go->AddComponent<Button>();
    button->SetTargetGraphic(image);
    // The callback and index are captured by copy because taps come after this function returns,
    // when desc may be gone. An empty on_pick makes a tap do nothing.
    button->on_click().AddListener([pick = desc.on_pick, i] {
      if (pick) pick(i);
    });
    // Offsets and sizes are fractions of s, so the shine keeps its place at any swatch size; at 64
    // it is about 22 x 14.
    Decor("Shine", go->transform(), {0.5f, 0.5f}, {-s * 0.14f, s * 0.17f}, {s * 0.34f, s * 0.22f},
          Color(1, 1, 1, 0.45f), s * 0.11f, 3);
  }
  return canvas_go;
}

}  // namespace engine
