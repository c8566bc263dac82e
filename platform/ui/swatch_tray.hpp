// Swatch tray: a row of round buttons on a soft white pill near the bottom of
// its own screen-space canvas (reference 720 x 1280, matched on width), the
// way toys offer colours and textures. Each swatch shows a colour or a
// texture and calls back with its index when tapped.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/texture_data.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct SwatchDesc {
  std::string name;     // object name of the button
  Color color{1, 1, 1, 1};
  TexturePtr texture;   // shown instead of the plain colour when set
};

struct SwatchTrayDesc {
  std::string canvas_name = "SwatchCanvas";
  std::vector<SwatchDesc> swatches;
  float size = 64;       // swatch diameter, canvas units
  float gap = 16;
  float bottom = 190;    // tray centre above the bottom edge, canvas units
  std::function<void(int index)> on_pick;
};

/// Builds the canvas, the tray and its buttons; returns the canvas object.
GameObject* BuildSwatchTray(const SwatchTrayDesc& desc);

}  // namespace engine
