// The colour sort controller both variants share: fields, the deal, the
// order check at the end of a drag and the 2 s wait before the next hue.
// A variant derives as
//   class ColorController final : public color_sort::SortController<ColorController, ColorItem, 100> {...}
// where ColorItem has OnReset(Color) and kLow is the lowest channel value drawn.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/material_data.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "toys/color_sort/color_deal.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <string>
#include <vector>

namespace color_sort {

template <class Self, class Item, int kLow>
class SortController : public TesselBase::Base::DesignPattern::SingletonComponent<Self> {
 public:
  /// The tiles' group: whether the pointer can hit them.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// Shows the rows solved.
  engine::Ref<engine::Text> numberText;
  /// Source of the success sound.
  engine::Ref<engine::AudioSource> audioSource;
  /// The success sound.
  engine::AudioClipPtr audio;
  /// The tiles in solved order (strongest shade first).
  std::vector<engine::Ref<Item>> colorItems;
  /// The gradient bar: "_Color" the first shade, "_Color2" the last.
  engine::MaterialPtr ma_Gradient;

  static constexpr float kChannelLow = static_cast<float>(kLow);
  static constexpr float kNextDealSeconds = 2;

  /// Deals the first hue.
  void Awake() override { OnReset(); }

  /// Deals a new hue and shuffles; the tiles can be hit again.
  void OnReset() {
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(true);
    const HueDeal deal = DealHue(static_cast<int>(colorItems.size()), kChannelLow);
    if (deal.dealt) {
      if (ma_Gradient) {
        ma_Gradient->SetColor("_Color", deal.start);
        ma_Gradient->SetColor("_Color2", deal.end);
      }
      for (size_t i = 0; i < colorItems.size(); ++i)
        if (Item* item = colorItems[i].get()) item->OnReset(deal.tiles[i]);
    }
    ShuffleSiblings(Tiles());
  }

  /// Called at the end of each drag: a row in order is solved (sound, buzz, count, next hue in 2 s).
  void CheckComplete() {
    if (!InSiblingOrder(Tiles())) return;
    toy_kit::PlayIfSoundOn(audioSource.get(), audio);
    toy_kit::VibrateIfOn();
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
    ++number;
    if (numberText) numberText->SetText(std::to_string(number));
    this->StartRoutine(ResetColor());
  }

  int solved() const { return number; }

 protected:
  /// Waits 2 s, then deals.
  engine::Routine ResetColor() {
    co_await engine::WaitForSeconds(kNextDealSeconds);
    OnReset();
  }

  std::vector<engine::Transform*> Tiles() const {
    std::vector<engine::Transform*> out;
    for (const auto& item : colorItems) out.push_back(item ? item->transform() : nullptr);
    return out;
  }

  int number = 0;
};

}  // namespace color_sort
