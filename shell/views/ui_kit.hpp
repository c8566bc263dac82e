// UiKit: the shell's look in one place. A soft pastel palette, the rounded
// face, and small builders for the widgets the boot scene, the home scene,
// the views and the dialogs are made of (canvases on the 720 x 1280
// reference, rounded panels with soft shadows, labels, pill and round icon
// buttons). Builders only make objects; behaviour lives in the components.
#pragma once

#include "platform/content/texture_library.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

#include <string>

namespace shell_ui {

/// The shell's colours.
namespace palette {
inline constexpr engine::Color kInk = engine::Color::Hex(0x5a4a78);        // titles and labels
inline constexpr engine::Color kInkSoft = engine::Color::Hex(0x8c7fa6);    // secondary text
inline constexpr engine::Color kPaper = engine::Color::Hex(0xfffaff);      // cards and panels
inline constexpr engine::Color kPink = engine::Color::Hex(0xffc9de);
inline constexpr engine::Color kPeach = engine::Color::Hex(0xffdcc4);
inline constexpr engine::Color kLavender = engine::Color::Hex(0xdcd0ff);
inline constexpr engine::Color kSky = engine::Color::Hex(0xc4e4ff);
inline constexpr engine::Color kMint = engine::Color::Hex(0xbff0dc);
inline constexpr engine::Color kButter = engine::Color::Hex(0xfff0b3);
inline constexpr engine::Color kCoral = engine::Color::Hex(0xff8fab);       // main action
inline constexpr engine::Color kViolet = engine::Color::Hex(0xa58cf0);      // second action
inline constexpr engine::Color kShadow = engine::Color::Hex(0x6b4f9a, 0.22f);
}  // namespace palette

/// Reference canvas size of every shell canvas.
inline constexpr float kRefWidth = 720;
inline constexpr float kRefHeight = 1280;

/// Root canvas with a 720 x 1280 CanvasScaler (matching the width) at `sort_order`.
engine::GameObject* MakeCanvas(const std::string& name, int sort_order, engine::Transform* parent = nullptr);
/// Empty user-interface object stretched over its parent.
engine::GameObject* MakeFullRect(const std::string& name, engine::Transform* parent);
/// Image of one colour; `radius` rounds its corners. Not a raycast target unless `raycast`.
engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Color color, float radius = 0,
                         bool raycast = false);
/// Soft drop shadow sized like `over` and placed just below it (call before making `over`'s siblings).
engine::Image* MakeShadow(engine::Transform* parent, const engine::Image* over, float radius, engine::Vec2 offset = {0, -8},
                          float softness = 18);
/// Label in the rounded face; not a raycast target.
engine::Text* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text, float size,
                        engine::Color color = palette::kInk, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
/// Rounded pill button with a centred label; the Button sits on the returned object with the pill image.
engine::Button* MakePillButton(const std::string& name, engine::Transform* parent, const std::string& label,
                               engine::Color color, engine::Vec2 size);
/// Round button with a white icon on a coloured disc and a soft shadow; `icon` receives the icon image.
engine::Button* MakeRoundIconButton(const std::string& name, engine::Transform* parent, const engine::Sprite& sprite,
                                    engine::Color color, float diameter, engine::Image** icon = nullptr);
/// White icon sprite (cached per icon). Main thread.
engine::Sprite IconSprite(engine::content::Icon icon);
/// Paints every icon's picture that is not painted yet, so that IconSprite finds them ready; callable from any
/// thread (a start-up worker paints them while the window opens). An icon asked for meanwhile is painted once.
void PaintIcons();
/// Soft vertical backdrop gradient from `top` to `bottom` (cached per colour pair).
engine::Sprite BackdropSprite(engine::Color top, engine::Color bottom);
/// A small round face with blush cheeks and a smile: the app's logo mark.
engine::GameObject* MakeLogoMark(const std::string& name, engine::Transform* parent, float diameter);

}  // namespace shell_ui
