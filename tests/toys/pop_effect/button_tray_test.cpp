// Button tray: faces shared while held.
#include "toys/pop_effect/button_tray.hpp"

#include <gtest/gtest.h>

namespace {

int paints = 0;

std::vector<pop_effect::TrayFace> TwoFaces() {
  ++paints;
  std::vector<pop_effect::TrayFace> faces;
  for (int i = 0; i < 2; ++i) {
    auto t = std::make_shared<engine::TextureData>();
    t->width = t->height = 2;
    t->rgba.assign(16, static_cast<uint8_t>(40 + i));
    faces.push_back({"Face" + std::to_string(i), t});
  }
  return faces;
}

// Held faces are handed out again, not painted; once one is let go every face is painted again, the same.
TEST(SharedFacesTest, ShareWhileHeldAndPaintAgainTheSameAfter) {
  pop_effect::SharedFaces shared(&TwoFaces);
  paints = 0;
  std::vector<pop_effect::TrayFace> a = shared.Get();
  std::vector<pop_effect::TrayFace> b = shared.Get();
  EXPECT_EQ(paints, 1);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1].texture, a[1].texture);
  EXPECT_EQ(b[1].name, "Face1");
  const std::vector<uint8_t> pixels = a[1].texture->rgba;
  std::weak_ptr<engine::TextureData> gone = a[0].texture;
  a.clear();
  b[0].texture.reset();  // the first face is held by nothing now, the second still is
  EXPECT_TRUE(gone.expired());
  std::vector<pop_effect::TrayFace> c = shared.Get();
  EXPECT_EQ(paints, 2);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[1].name, "Face1");
  EXPECT_EQ(c[1].texture->rgba, pixels);
}

}  // namespace
