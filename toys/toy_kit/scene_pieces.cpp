/*
 * Assembles ready-made scene and interface objects from engine components. Piece starts from Node
 * and adds the turn, scale and renderer. MakeCounterLabel stacks a canvas, a pill and one or two
 * texts, and returns only the number's text for the caller to update.
 */
#include "toys/toy_kit/scene_pieces.hpp"

#include "platform/graphics/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "toys/toy_kit/toy_canvas.hpp"

namespace toy_kit {

using engine::GameObject;

GameObject* Piece(const std::string& name, engine::Transform* parent, engine::MeshPtr mesh,
                  engine::MaterialPtr material, engine::Vec3 position, engine::Vec3 euler, engine::Vec3 scale) {
  GameObject* go = Node(name, parent, position);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return go;
}

GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vec3 position, engine::Vec3 euler) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  // Zero angles leave the new object's initial rotation alone.
  if (euler != engine::Vec3(0)) go->transform()->SetLocalEulerAngles(euler);
  return go;
}

engine::Text* MakeCounterLabel(const std::string& name, const CounterLook& look) {
  GameObject* canvas_go = MakeToyCanvas(name + "Canvas");

  const bool captioned = !look.caption.empty();
  // A caption needs room beside the number, so the pill grows from 150 to 250 units.
  const engine::Vec2 size(captioned ? 250 : 150, 76);
  GameObject* pill = engine::CreateUiObject(name + "Pill", canvas_go->transform());
  pill->GetComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, -225}, size);
  auto* img = pill->AddComponent<engine::Image>();
  img->SetColor(look.pill);
  // Half of the height of 76 is 38, which rounds the ends into half circles.
  img->SetCornerRadius(size.y * 0.5f);
  img->SetSoftness(2);
  img->SetRaycastTarget(false);

  // Adds one text to the pill, with `at` measured from the pill's centre, so the texts move along
  // when the pill is placed elsewhere.
  auto label = [&](const std::string& n, const std::string& text, float font, engine::Vec2 at, engine::Vec2 box,
                   engine::TextAnchor align) {
    GameObject* go = engine::CreateUiObject(n, pill->transform());
    go->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, at, box);
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(font);
    t->SetColor(look.ink);
    t->SetAlignment(align);
    t->SetRaycastTarget(false);
    return t;
  };
  if (captioned) {
    engine::Color soft = look.ink;
    soft.a *= 0.7f;
    // The caption's box ends at -52 + 70 = 18 and the number's begins at 78 - 48 = 30. With the
    // texts aligned towards each other, the gap stays 12 units however many digits are shown.
    // SetColor replaces the full ink that the helper has set.
    label(name + "Caption", look.caption, 26, {-52, 0}, {140, 60}, engine::TextAnchor::MiddleRight)->SetColor(soft);
    return label(name, "0", 44, {78, 2}, {96, 70}, engine::TextAnchor::MiddleLeft);
  }
  return label(name, "0", 44, {0, 2}, {140, 70}, engine::TextAnchor::MiddleCenter);
}

}  // namespace toy_kit
