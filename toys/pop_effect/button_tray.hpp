// Button tray: the rounded white tray of round buttons that the pop toys put
// at the bottom of their screens (colour swatches, model and mode buttons).
// Each button is a round image with a soft ring and a shine; it may carry an
// icon texture, and passes its own image to its click handler, so a colour
// button hands over its colour.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace pop_effect {

struct TrayButton {
  std::string name;                              // object name of the button
  engine::Color color{1, 1, 1, 1};               // fill of the round button
  engine::TexturePtr icon;                       // drawn over the fill (may be null)
  std::function<void(engine::Image*)> on_click;  // receives the button's own image
  engine::TexturePtr face;                       // fills the round button instead of the colour (may be null)
  std::string label;                             // short word written on the button (may be empty)
  engine::Color label_color{1, 1, 1, 1};
};

/// A look a texture button offers: the button is named after it and wears its texture.
struct TrayFace {
  std::string name;
  engine::TexturePtr texture;
};

/// The faces `make` paints, shared while anything holds one of them and painted again (the same) once nothing
/// holds any, so that a closed toy's looks do not stay for the session. Callable from several threads.
class SharedFaces {
 public:
  explicit SharedFaces(std::vector<TrayFace> (*make)()) : make_(make) {}
  std::vector<TrayFace> Get();

 private:
  std::vector<TrayFace> (*make_)();
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::weak_ptr<engine::TextureData>>> held_;
};

/// One button per face, named `prefix` + face name, wearing the face's texture; a tap hands the texture to
/// `on_pick`.
std::vector<TrayButton> FaceButtons(const std::string& prefix, const std::vector<TrayFace>& faces,
                                    const std::function<void(engine::TexturePtr)>& on_pick);

/// A screen canvas scaled from a 720 x 1280 reference (width matched) for trays.
engine::GameObject* MakeTrayCanvas(const std::string& name);

/// One button made by AddButtonTray: its slot (the button with its ring; hide this to hide the
/// button) and the button object itself, named as asked.
struct TraySlot {
  engine::GameObject* slot = nullptr;
  engine::GameObject* button = nullptr;
};

/// Adds a tray centred horizontally, `bottom` reference pixels above the screen's bottom edge,
/// holding `buttons` of `size` pixels `gap` apart. Returns the slots in order.
std::vector<TraySlot> AddButtonTray(engine::GameObject* canvas, const std::string& name, float bottom,
                                               const std::vector<TrayButton>& buttons, float size = 64,
                                               float gap = 16);

}  // namespace pop_effect
