/*
 * Builds a row of round buttons as a tree of UI objects and supplies the textures some of them
 * wear. FaceButtons turns named textures into button specs, and AddButtonTray turns specs into
 * objects: shadow and tray on the canvas, then one slot per button holding a ring and the button
 * itself. SharedFaces keeps only weak pointers, so the buttons and other holders of the textures
 * decide how long a painted set can be reused.
 */
#include "toys/pop_effect/button_tray.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "toys/toy_kit/toy_canvas.hpp"

namespace pop_effect {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

GameObject* MakeTrayCanvas(const std::string& name) { return toy_kit::MakeToyCanvas(name); }

std::vector<TrayFace> SharedFaces::Get() {
  // Held while make_ runs too, so threads asking at once wait for one painting instead of each
  // making their own.
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<TrayFace> faces;
  // Locking takes a strong reference, so a texture found here cannot expire before it is returned.
  for (const auto& [name, texture] : held_)
    if (engine::TexturePtr t = texture.lock()) faces.push_back({name, std::move(t)});
  // The set is reused only whole: with three textures held and one expired, all three are painted
  // again and the two survivors are no longer tracked.
  if (!held_.empty() && faces.size() == held_.size()) return faces;
  faces = make_();
  held_.clear();
  for (const TrayFace& f : faces) held_.emplace_back(f.name, f.texture);
  return faces;
}

namespace {

engine::Image* Decor(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 at, Vec2 size, Color color,
                     float radius, float softness) {
  GameObject* go = engine::CreateUiObject(name, parent);
  go->GetComponent<engine::RectTransform>()->Place(anchor, at, size);
  auto* img = go->AddComponent<engine::Image>();
  img->SetColor(color);
  img->SetCornerRadius(radius);
  img->SetSoftness(softness);
  // Decorations ignore the pointer, so the ring and shine do not take taps meant for the button.
  img->SetRaycastTarget(false);
  return img;
}

}  // namespace

std::vector<TraySlot> AddButtonTray(GameObject* canvas, const std::string& name, float bottom,
                                       const std::vector<TrayButton>& buttons, float size, float gap) {
  const int count = static_cast<int>(buttons.size());
  // Three buttons of 64 with gaps of 16 give 3 * 64 + 2 * 16 = 224, and a tray of 264 x 100 once
  // the margins are added.
  const float width = count * size + (count - 1) * gap;
  const Vec2 tray_size(width + 40, size + 36);
  const Vec2 tray_at(0, bottom);
  Decor(name + "Shadow", canvas->transform(), {0.5f, 0}, tray_at + Vec2(0, -6), tray_size,
        Color(0.35f, 0.25f, 0.55f, 0.16f), tray_size.y * 0.5f, 10);
  engine::Image* tray = Decor(name, canvas->transform(), {0.5f, 0}, tray_at, tray_size, Color(1, 1, 1, 0.92f),
                              tray_size.y * 0.5f, 0);
  std::vector<TraySlot> out;
  for (int i = 0; i < count; ++i) {
    const TrayButton& spec = buttons[i];
    // Slot centres are measured from the tray's middle: for the same three buttons x is -112 + 32
    // = -80, then 0, then 80.
    const float x = -width * 0.5f + size * 0.5f + static_cast<float>(i) * (size + gap);
    GameObject* slot = engine::CreateUiObject(spec.name + "Slot", tray->transform());
    slot->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {x, 0}, {size + 4, size + 4});
    Decor("Ring", slot->transform(), {0.5f, 0.5f}, {0, -2}, {size + 4, size + 4}, Color(0, 0, 0, 0.10f),
          (size + 4) * 0.5f, 3);
    GameObject* go = engine::CreateUiObject(spec.name, slot->transform());
    go->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {size, size});
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(spec.face ? Color(1, 1, 1, 1) : spec.color);
    if (spec.face) image->SetTexture(spec.face);
    image->SetCornerRadius(size * 0.5f);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    // The handler is copied into the listener because spec refers into the caller's vector, which
    // may be gone by the time of a tap.
    if (spec.on_click) button->on_click().AddListener([fn = spec.on_click, image] { fn(image); });
    if (spec.icon) {
      GameObject* icon = engine::CreateUiObject("Icon", go->transform());
      icon->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {size * 0.72f, size * 0.72f});
      auto* icon_img = icon->AddComponent<engine::Image>();
      icon_img->SetTexture(spec.icon);
      icon_img->SetRaycastTarget(false);
    }
    if (!spec.label.empty()) {
      GameObject* text_go = engine::CreateUiObject("Label", go->transform());
      text_go->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -1}, {size, size * 0.5f});
      auto* text = text_go->AddComponent<engine::Text>();
      text->SetText(spec.label);
      text->SetFontSize(size * 0.3f);
      text->SetColor(spec.label_color);
      text->SetAlignment(engine::TextAnchor::MiddleCenter);
      text->SetRaycastTarget(false);
    }
    Decor("Shine", go->transform(), {0.5f, 0.5f}, {-size * 0.14f, size * 0.17f}, {size * 0.34f, size * 0.22f},
          Color(1, 1, 1, 0.45f), size * 0.11f, 3);
    out.push_back({slot, go});
  }
  return out;
}

std::vector<TrayButton> FaceButtons(const std::string& prefix, const std::vector<TrayFace>& faces,
                                    const std::function<void(engine::TexturePtr)>& on_pick) {
  // Each handler copies on_pick and its texture pointer, so neither argument has to outlive this
  // call. The pointers in the specs also keep the faces alive for SharedFaces.
  std::vector<TrayButton> out;
  for (const TrayFace& face : faces)
    out.push_back({prefix + face.name, Color(1, 1, 1, 1), nullptr,
                   [on_pick, texture = face.texture](engine::Image*) {
                     if (on_pick) on_pick(texture);
                   },
                   face.texture});
  return out;
}

}  // namespace pop_effect
