// ColorController (3D colour sort): deals a random hue in shades from strong to
// pale over the tiles (dark hues too), shuffles them, and when a drop leaves them in
// order plays the success sound, vibrates, counts the row and deals a new hue
// 2 s later. Sits on the row, whose children are the tiles.
#pragma once

#include "toys/Game_67/color_item.hpp"
#include "toys/color_sort/sort_controller.hpp"

namespace Game_67 {

class ColorController final : public color_sort::SortController<ColorController, ColorItem, 0> {
  PL_COMPONENT(ColorController)

 private:
  PL_FIELDS(canvasGroup, numberText, audioSource, audio, colorItems, ma_Gradient, number)
  PL_OPERATIONS(OnReset, CheckComplete)
};

}  // namespace Game_67
