/*
 * Deals the shades of one hue and handles the order of a row's tiles through their sibling
 * positions. Shuffling, the order check and the landing index all count positions among a parent's
 * children, so a non-tile child in the row shifts them.
 */
#include "toys/color_sort/color_deal.hpp"

#include "platform/random/random.hpp"

namespace color_sort {

HueDeal DealHue(int n, float low) {
  const float r = engine::Random::Range(low, 256.0f);
  const float g = engine::Random::Range(low, 256.0f);
  const float b = engine::Random::Range(low, 256.0f);
  int dominant = -1;
  // The strict comparisons leave dominant at -1 when the largest value is tied; a tie between the
  // two smaller ones still deals.
  if (r > g && r > b)
    dominant = 0;
  else if (r < g && g > b)
    dominant = 1;
  else if (r < b && g < b)
    dominant = 2;
  HueDeal deal;
  if (dominant < 0) return deal;
  const float rgb[3] = {r, g, b};
  const float d = rgb[dominant];
  // For d = 210 the step is 140 / 7 = 20, so five tiles run from 210 down to 130.
  const float h = (d / 3 + d / 3) / 7;
  auto shade = [&](float value) {
    float c[3] = {r / 255, g / 255, b / 255};
    c[dominant] = value / 255;
    return engine::Color(c[0], c[1], c[2], 1);
  };
  deal.dealt = true;
  deal.start = engine::Color(r / 255, g / 255, b / 255, 1);
  deal.end = shade(d - h * (n - 1));
  for (int i = 0; i < n; ++i) deal.tiles.push_back(shade(d - h * i));
  return deal;
}

void ShuffleSiblings(const std::vector<engine::Transform*>& items) {
  for (engine::Transform* t : items) {
    if (!t || !t->parent()) continue;
    t->SetSiblingIndex(engine::Random::Range(0, t->parent()->child_count()));
  }
}

bool InSiblingOrder(const std::vector<engine::Transform*>& items) {
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i] || items[i]->sibling_index() != static_cast<int>(i)) return false;
  return true;
}

int LandingIndex(const engine::Transform* row, const engine::Transform* gap, float x,
                 const std::function<float(engine::Transform*)>& x_of) {
  int others = 0;  // children before the one found, the gap not counted
  for (engine::Transform* child : row->children()) {
    if (child == gap) continue;
    if (x_of(child) > x) return others;
    ++others;
  }
  // The loop passed every child but the gap, so this equals others.
  return row->child_count() - 1;
}

}  // namespace color_sort
