// The card picture both colour sort toys paint: a gradient bar over a row of
// six shaded tiles, out of order, one lifted out of the row.
#pragma once

#include "platform/math/math_types.hpp"

#include <vector>

namespace color_sort {

struct RowPictureDesc {
  engine::Color background_bottom, background_top;
  engine::Color strongest, palest;  // the shades at either end of the bar
  int order[6] = {0, 2, 1, 3, 5, 4};  // shade shown in each slot, 0 strongest
  int lifted = 2;                     // slot drawn raised out of the row
  engine::Color shadow{0.3f, 0.2f, 0.4f, 0.2f};
  bool gloss = false;                 // a glossy edge on each block
};

/// Paints the picture into `rgba` (w x h RGBA, row 0 at the bottom).
void PaintRowPicture(int w, int h, std::vector<unsigned char>& rgba, const RowPictureDesc& desc);

}  // namespace color_sort
