// UiKit: palette, widget builders and the cached procedural sprites.
#include "shell/views/ui_kit.hpp"

#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/rect_transform.hpp"

#include <map>
#include <mutex>
#include <tuple>

namespace shell_ui {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;

GameObject* MakeCanvas(const std::string& name, int sort_order, Transform* parent) {
  GameObject* go = engine::CreateUiObject(name, parent);
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({kRefWidth, kRefHeight});
  // Zero matches the width alone: the canvas is 720 units wide on every screen and its height
  // follows the aspect. A 1080 x 2400 screen gives a scale of 1.5 and a canvas of 720 x 1600
  // units.
  scaler->SetMatchWidthOrHeight(0);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetSortOrder(sort_order);
  canvas->SetScaler(scaler);
  return go;
}

GameObject* MakeFullRect(const std::string& name, Transform* parent) {
  GameObject* go = engine::CreateUiObject(name, parent);
  go->GetComponent<RectTransform>()->Stretch();
  return go;
}

engine::Image* MakeImage(const std::string& name, Transform* parent, Color color, float radius, bool raycast) {
  GameObject* go = engine::CreateUiObject(name, parent);
  auto* img = go->AddComponent<engine::Image>();
  img->SetColor(color);
  img->SetCornerRadius(radius);
  img->SetRaycastTarget(raycast);
  return img;
}

engine::Image* MakeShadow(Transform* parent, const engine::Image* over, float radius, Vec2 offset, float softness) {
  auto* src = over->game_object()->GetComponent<RectTransform>();
  // Made without the raycast flag, so the shadow takes no taps from what lies around the shape.
  engine::Image* img = MakeImage(over->game_object()->name() + "_Shadow", parent, palette::kShadow, radius);
  auto* rt = img->game_object()->GetComponent<RectTransform>();
  // Copies the layout of `over` as it is now. Place and size `over` before the call, since later
  // moves are not followed, and pass its own parent, because anchors and the sibling index below
  // count from that parent.
  rt->SetAnchors(src->anchor_min(), src->anchor_max());
  rt->SetPivot(src->pivot());
  rt->SetSizeDelta(src->size_delta());
  rt->SetAnchoredPosition(src->anchored_position() + offset);
  img->SetSoftness(softness);
  // Draw below the shape it shadows.
  img->transform()->SetSiblingIndex(over->transform()->sibling_index());
  return img;
}

engine::Text* MakeLabel(const std::string& name, Transform* parent, const std::string& text, float size, Color color,
                        engine::TextAnchor align) {
  GameObject* go = engine::CreateUiObject(name, parent);
  auto* label = go->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(align);
  // Lets a tap on the text fall through to the button graphic under it.
  label->SetRaycastTarget(false);
  return label;
}

engine::Button* MakePillButton(const std::string& name, Transform* parent, const std::string& label, Color color,
                               Vec2 size) {
  // A radius of half the height turns the short sides into half circles: a height of 80 gives 40.
  // The pill must be a raycast target because its label is not one.
  engine::Image* pill = MakeImage(name, parent, color, size.y * 0.5f, true);
  pill->game_object()->GetComponent<RectTransform>()->SetSizeDelta(size);
  auto* button = pill->game_object()->AddComponent<engine::Button>();
  button->SetTargetGraphic(pill);
  // The font size follows the button height: a height of 100 gives a size of 42.
  engine::Text* text = MakeLabel("Label", pill->transform(), label, size.y * 0.42f, Color(1, 1, 1, 1));
  text->game_object()->GetComponent<RectTransform>()->Stretch();
  return button;
}

engine::Button* MakeRoundIconButton(const std::string& name, Transform* parent, const engine::Sprite& sprite,
                                    Color color, float diameter, engine::Image** icon) {
  // Half the diameter as radius makes the square image a circle; 104 gives 52. The disc is the
  // only raycast target of the button.
  engine::Image* disc = MakeImage(name, parent, color, diameter * 0.5f, true);
  disc->game_object()->GetComponent<RectTransform>()->SetSizeDelta({diameter, diameter});
  auto* button = disc->game_object()->AddComponent<engine::Button>();
  button->SetTargetGraphic(disc);
  // A lighter rim on top gives the disc a soft, pressable look.
  engine::Image* shine = MakeImage("Shine", disc->transform(), Color(1, 1, 1, 0.22f), diameter * 0.5f);
  // Insets from the disc's edges, left and bottom first, then right and top as negatives. For a
  // diameter of 104 that is 8.32 at each side, 43.68 at the bottom and 5.2 at the top, so the rim
  // covers only the upper part.
  shine->game_object()->GetComponent<RectTransform>()->Stretch({diameter * 0.08f, diameter * 0.42f},
                                                               {-diameter * 0.08f, -diameter * 0.05f});
  // Made after the shine, so the icon is drawn over it and stays pure white.
  engine::Image* glyph = MakeImage("Icon", disc->transform(), Color(1, 1, 1, 1));
  glyph->SetSprite(sprite);
  glyph->SetPreserveAspect(true);
  glyph->game_object()->GetComponent<RectTransform>()->SetSizeDelta({diameter * 0.56f, diameter * 0.56f});
  // Hands the icon image out so that the caller can swap its sprite later, as PlayView does for
  // Sound and Vibration. Null when the icon stays fixed.
  if (icon) *icon = glyph;
  return button;
}

namespace {
// Counts the icons from the last enumerator, so kPlay must stay last and the values must run from
// 0 without gaps. A new icon placed after kPlay would fall outside the arrays below.
constexpr int kIconCount = static_cast<int>(engine::content::Icon::kPlay) + 1;

// An icon's picture, painted once by whichever thread asks first.
engine::TexturePtr IconPicture(engine::content::Icon icon) {
  // One flag per icon: two threads can paint different icons at once, while a second request for
  // the same icon waits for the first. If painting throws, the flag stays unset and the next
  // request tries again.
  static std::once_flag painted[kIconCount];
  static engine::TexturePtr pictures[kIconCount];
  const int i = static_cast<int>(icon);
  std::call_once(painted[i], [&] {
    engine::content::IconDesc desc;
    desc.size = 128;
    pictures[i] = engine::content::IconTexture(icon, desc);
  });
  // call_once returns only after the picture is written, so this read needs no lock.
  return pictures[i];
}
}  // namespace

void PaintIcons() {
  // Prepares the pictures only. The sprites are left to IconSprite, whose cache is not guarded for
  // use from several threads.
  for (int i = 0; i < kIconCount; ++i) IconPicture(static_cast<engine::content::Icon>(i));
}

engine::Sprite IconSprite(engine::content::Icon icon) {
  // A plain map without a lock, which is why this function belongs to the main thread; the part
  // shared with a worker is IconPicture.
  static std::map<int, engine::Sprite> cache;
  auto it = cache.find(static_cast<int>(icon));
  if (it != cache.end()) return it->second;
  // Indexed by the enumerator's value, so the order must be that of Icon. The assertion below
  // catches a missing or extra name but not two that are swapped.
  static const char* names[] = {"icon_home",          "icon_speaker_on",   "icon_speaker_off", "icon_vibration_on",
                                "icon_vibration_off", "icon_star",         "icon_close",       "icon_play"};
  static_assert(std::size(names) == kIconCount);
  engine::Sprite s = engine::Sprite::Of(IconPicture(icon), names[static_cast<int>(icon)]);
  cache.emplace(static_cast<int>(icon), s);
  return s;
}

engine::Sprite BackdropSprite(Color top, Color bottom) {
  static std::map<std::tuple<float, float, float, float, float, float>, engine::Sprite> cache;
  // The colours are compared as exact floats, so a slightly different shade gets its own sprite.
  // Entries are not removed: use this for a fixed set of backdrops, not for a colour that is being
  // animated.
  auto key = std::make_tuple(top.r, top.g, top.b, bottom.r, bottom.g, bottom.b);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  engine::content::LinearGradientDesc desc;
  // The colour changes only from bottom to top, so a few columns are enough and the detail goes
  // into the 256 rows.
  desc.width = 8;
  desc.height = 256;
  // Position 0 is the lower edge, so the bottom colour comes first.
  desc.stops = {{0, bottom}, {1, top}};
  engine::Sprite s = engine::Sprite::Of(engine::content::LinearGradient(desc), "backdrop");
  cache.emplace(key, s);
  return s;
}

GameObject* MakeLogoMark(const std::string& name, Transform* parent, float d) {
  GameObject* root = engine::CreateUiObject(name, parent);
  root->GetComponent<RectTransform>()->SetSizeDelta({d, d});
  // Sizes and offsets are given as fractions of `d`, with y pointing up, so the mark keeps its
  // proportions at any diameter. The order of the calls is the drawing order.
  auto place = [](engine::Image* img, Vec2 pos, Vec2 size) {
    auto* rt = img->game_object()->GetComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return img;
  };
  // Soft shadow, the plum, its leaf and stalk, then the face.
  engine::Image* shadow = place(MakeImage("Shadow", root->transform(), palette::kShadow, d * 0.45f), {0, -d * 0.05f},
                                {d * 0.92f, d * 0.86f});
  shadow->SetSoftness(d * 0.08f);
  // Made before the plum, which then covers the lower end. The stalk runs from 0.33 d to 0.51 d
  // and the plum's top is at 0.43 d, so 0.08 d sticks out.
  place(MakeImage("Stalk", root->transform(), Color::Hex(0x9b7653), d * 0.03f), {d * 0.02f, d * 0.42f},
        {d * 0.06f, d * 0.18f});
  engine::Image* leaf = place(MakeImage("Leaf", root->transform(), Color::Hex(0x8fd9a8), d * 0.1f),
                              {d * 0.16f, d * 0.44f}, {d * 0.3f, d * 0.14f});
  leaf->transform()->SetLocalEulerAngles({0, 0, 25});
  // BuildStartView looks this child up by the name "Plum" to make it the tap area, so a new name
  // must be changed there too.
  place(MakeImage("Plum", root->transform(), Color::Hex(0xc59cf2), d * 0.44f), {0, 0}, {d * 0.9f, d * 0.86f});
  place(MakeImage("Gloss", root->transform(), Color(1, 1, 1, 0.35f), d * 0.1f), {-d * 0.22f, d * 0.2f},
        {d * 0.2f, d * 0.14f});
  const Color eye = Color::Hex(0x4a3866);
  place(MakeImage("EyeL", root->transform(), eye, d * 0.045f), {-d * 0.15f, d * 0.03f}, {d * 0.09f, d * 0.09f});
  place(MakeImage("EyeR", root->transform(), eye, d * 0.045f), {d * 0.15f, d * 0.03f}, {d * 0.09f, d * 0.09f});
  const Color blush = Color::Hex(0xff8fab, 0.55f);
  place(MakeImage("CheekL", root->transform(), blush, d * 0.05f), {-d * 0.27f, -d * 0.08f}, {d * 0.14f, d * 0.09f});
  place(MakeImage("CheekR", root->transform(), blush, d * 0.05f), {d * 0.27f, -d * 0.08f}, {d * 0.14f, d * 0.09f});
  // The smile: the lower half of a thin ring.
  engine::content::SpriteDesc ring;
  ring.width = ring.height = 64;
  // Clear inside with a white border, so the image colour tints the ring alone.
  ring.fill = Color(1, 1, 1, 0);
  ring.border_px = 7;
  ring.border = Color(1, 1, 1, 1);
  // Built on the first call and shared by all later marks; the descriptor filled above has no
  // effect after that.
  static engine::Sprite ring_sprite = engine::Sprite::Of(engine::content::CircleSprite(ring), "smile_ring");
  engine::Image* smile = place(MakeImage("Smile", root->transform(), eye), {0, -d * 0.06f}, {d * 0.2f, d * 0.2f});
  smile->SetSprite(ring_sprite);
  smile->SetType(engine::ImageType::Filled);
  smile->SetFillMethod(engine::FillMethod::Radial360);
  // Origin, direction and amount work together: half a turn from this origin, counter-clockwise,
  // leaves the lower half. Flipping the direction alone would show the upper half, a frown.
  smile->SetFillOrigin(3);
  smile->SetFillClockwise(false);
  smile->SetFillAmount(0.5f);
  return root;
}

}  // namespace shell_ui
