// The shell's icon pictures painted ahead on a worker are the ones IconSprite hands out.
#include "shell/views/ui_kit.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace shell_ui {
namespace {

using engine::content::Icon;

TEST(UiKit, IconsPaintedOnAWorkerMeanwhileArePaintedOnceAndDrawTheSame) {
  const Icon icons[] = {Icon::kHome,         Icon::kSpeakerOn, Icon::kSpeakerOff, Icon::kVibrationOn,
                        Icon::kVibrationOff, Icon::kStar,      Icon::kClose,      Icon::kPlay};
  std::thread worker(PaintIcons);
  // Asked for while the worker paints: from the back, so the two meet halfway.
  std::vector<engine::Sprite> sprites;
  for (int i = static_cast<int>(std::size(icons)) - 1; i >= 0; --i) sprites.push_back(IconSprite(icons[i]));
  worker.join();
  PaintIcons();  // nothing left to paint
  for (size_t i = 0; i < std::size(icons); ++i) {
    const Icon icon = icons[std::size(icons) - 1 - i];
    SCOPED_TRACE(static_cast<int>(icon));
    ASSERT_TRUE(sprites[i].texture);
    EXPECT_EQ(IconSprite(icon).texture, sprites[i].texture);
    engine::content::IconDesc desc;
    desc.size = 128;
    EXPECT_EQ(sprites[i].texture->rgba, engine::content::IconTexture(icon, desc)->rgba);
  }
}

}  // namespace
}  // namespace shell_ui
