// CPU mip levels: GL's level sizes down to 1 x 1, rounded 2 x 2 means, odd
// edges left out, one-pixel sides averaged along the other axis only.
#include "platform/render/mip_chain.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MipChainTest, LevelSizesFollowGl) {
  struct Case {
    int w, h;
    std::vector<std::pair<int, int>> sizes;
  };
  const Case cases[] = {
      {4, 4, {{2, 2}, {1, 1}}},
      {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
      {5, 3, {{2, 1}, {1, 1}}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> px(size_t(c.w) * c.h * 2, 7);
    std::vector<MipLevel> chain = MipChain(px.data(), c.w, c.h, 2);
    ASSERT_EQ(chain.size(), c.sizes.size()) << c.w << "x" << c.h;
    for (size_t i = 0; i < chain.size(); ++i) {
      EXPECT_EQ(chain[i].width, c.sizes[i].first) << c.w << "x" << c.h << " level " << i + 1;
      EXPECT_EQ(chain[i].height, c.sizes[i].second) << c.w << "x" << c.h << " level " << i + 1;
      EXPECT_EQ(chain[i].pixels.size(), size_t(chain[i].width) * chain[i].height * 2);
      EXPECT_EQ(chain[i].pixels[0], 7);  // a flat image stays flat
    }
  }
}

TEST(MipChainTest, PixelsAreRoundedBlockMeans) {
  // 3 x 2, one channel: the odd last column is left out; (10 + 20 + 30 + 41 + 2) / 4 = 25.
  const uint8_t odd[] = {10, 20, 250,  //
                         30, 41, 250};
  MipLevel l = HalveLevel(odd, 3, 2, 1);
  ASSERT_EQ(l.width, 1);
  ASSERT_EQ(l.height, 1);
  EXPECT_EQ(l.pixels[0], 25);

  // 1 x 4: a side of one pixel stays one pixel, the other side halves.
  const uint8_t column[] = {0, 255, 100, 101};
  l = HalveLevel(column, 1, 4, 1);
  ASSERT_EQ(l.width, 1);
  ASSERT_EQ(l.height, 2);
  EXPECT_EQ(l.pixels[0], 128);
  EXPECT_EQ(l.pixels[1], 101);

  // Channels stay apart.
  const uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 255,  //
                          255, 0, 0, 255, 0, 0, 255, 255};
  l = HalveLevel(rgba, 2, 2, 4);
  EXPECT_EQ(std::vector<uint8_t>(l.pixels.begin(), l.pixels.end()), (std::vector<uint8_t>{128, 0, 128, 255}));
}

}  // namespace
}  // namespace engine
