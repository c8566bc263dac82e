// Pop sheet: the marching-squares silicone body is closed (every edge shared
// by exactly two triangles, so no crack shows light through), keeps out of
// its holes and stays within its thickness; bubble layouts fit their outline.
#include "toys/pop_effect/pop_sheet.hpp"

#include "platform/content/outline.hpp"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

using engine::Vec2;
namespace content = engine::content;

TEST(PopSheet, IsClosedAndKeepsOutOfItsHoles) {
  struct Case {
    const char* name;
    content::Outline outline;
  };
  const Case cases[] = {{"circle", content::CircleOutline(2.0f, 64)},
                        {"heart", content::HeartOutline(4.0f, 96)},
                        {"star", content::StarOutline(5, 2.4f, 1.3f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pop_effect::PopSheetDesc d;
    d.outline = c.outline;
    d.holes = pop_effect::FitBubbles(c.outline, 0.92f, 0.84f, d.hole_radius + 0.1f);
    ASSERT_GE(d.holes.size(), 3u);
    // Distance to the outline is negative inside it, so this bound keeps each whole hole inside
    // with at least 0.1 of material around it.
    for (Vec2 h : d.holes) EXPECT_LE(pop_effect::OutlineDistance(c.outline, h), -(d.hole_radius + 0.1f));
    const engine::MeshPtr m = pop_effect::MakePopSheet(d);
    ASSERT_FALSE(m->indices.empty());
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t < m->indices.size(); t += 3)
      for (int k = 0; k < 3; ++k) {
        uint32_t a = m->indices[t + k], b = m->indices[t + (k + 1) % 3];
        // Neighbouring triangles may walk a shared edge in opposite directions, so the smaller
        // index goes first and both count under one key. Edges match by index, not position:
        // duplicated vertices along a seam would count as open.
        ++edges[{std::min(a, b), std::max(a, b)}];
      }
    int open = 0;
    for (const auto& [e, n] : edges) open += n != 2;
    EXPECT_EQ(open, 0) << "edges not shared by exactly two triangles";
    for (const auto& p : m->positions) {
      EXPECT_LE(std::abs(p.z), d.thickness * 0.5f + 1e-5f);
      // Measured in the xy plane at every height; a vertex may sit up to 3% of the radius inside
      // the hole.
      for (Vec2 h : d.holes) EXPECT_GE(glm::length(Vec2(p) - h), d.hole_radius * 0.97f);
    }
  }
}

TEST(PopSheet, RowsOfBubblesAreCentredTopRowFirst) {
  const auto b = pop_effect::RowsOfBubbles({3, 5}, 1.0f, 0.8f);
  // Columns are 1.0 apart and rows 0.8, centred on the origin: three bubbles at x -1 to 1 and y
  // 0.4, then five at x -2 to 2 and y -0.4, so index 3 starts the second row.
  ASSERT_EQ(b.size(), 8u);
  EXPECT_FLOAT_EQ(b[0].x, -1.0f);
  EXPECT_FLOAT_EQ(b[0].y, 0.4f);
  EXPECT_FLOAT_EQ(b[2].x, 1.0f);
  EXPECT_FLOAT_EQ(b[3].x, -2.0f);
  EXPECT_FLOAT_EQ(b[7].y, -0.4f);
  // The centre lies about 1 inside the unit circle, hence near -1.
  EXPECT_LT(pop_effect::OutlineDistance(content::CircleOutline(1.0f), Vec2(0)), -0.99f);
  EXPECT_GT(pop_effect::OutlineDistance(content::CircleOutline(1.0f), Vec2(2, 0)), 0.99f);
}

}  // namespace
