// Shared by both colour sort toys: dealing a hue and its shades, shuffling
// the tiles among their row's slots, the order check, and where a dragged
// tile would land in its row.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/transform.hpp"

#include <functional>
#include <vector>

namespace color_sort {

struct HueDeal {
  bool dealt = false;        // false when the largest drawn channel was shared: nothing changes
  engine::Color start;       // the gradient bar's first colour (the drawn colour)
  engine::Color end;         // its last colour (the last tile's)
  std::vector<engine::Color> tiles;  // strongest first
};

/// Draws R, G, B (in that order) uniformly from [low, 256] and shades the dominant channel over `n` tiles in
/// steps of 2D/21 (D its value): tile i has D - i * step. Channels are passed on divided by 255, unclamped.
HueDeal DealHue(int n, float low);

/// Moves each transform, in list order, to a sibling position drawn from 0 to its parent's child count - 1.
void ShuffleSiblings(const std::vector<engine::Transform*>& items);

/// True when every item's sibling position equals its index in the list.
bool InSiblingOrder(const std::vector<engine::Transform*>& items);

/// Where the gap `gap` (a child of `row`) goes for a tile at `x`: just before the first other child whose x (by
/// `x_of`) exceeds `x`, or last when none does. Returned as the sibling position to give the gap, so a tile
/// dropped where it was picked up lands there again.
int LandingIndex(const engine::Transform* row, const engine::Transform* gap, float x,
                 const std::function<float(engine::Transform*)>& x_of);

}  // namespace color_sort
