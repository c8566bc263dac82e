// ColorController (3D colour sort): deals a random hue in shades from
// strong to pale (dark hues too) over the tiles, shuffles them, and when a drop leaves them
// in order plays the success sound, vibrates, counts the row and deals a new
// hue 2 s later. Sits on the row, whose children are the tiles.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/material_data.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_67/color_item.hpp"

#include <vector>

namespace Game_67 {

class ColorController final : public TesselBase::Base::DesignPattern::SingletonComponent<ColorController> {
  PL_COMPONENT(ColorController)

 public:
  /// The tiles' group: whether the pointer can hit them (the drag raycaster honours it).
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// Shows the rows solved.
  engine::Ref<engine::Text> numberText;
  /// Source of the success sound.
  engine::Ref<engine::AudioSource> audioSource;
  /// The success sound.
  engine::AudioClipPtr audio;
  /// The tiles in solved order (strongest shade first).
  std::vector<engine::Ref<ColorItem>> colorItems;
  /// The gradient bar: "_Color" the first shade, "_Color2" the last.
  engine::MaterialPtr ma_Gradient;

  /// Deals the first hue.
  void Awake() override;
  /// Deals a new hue and shuffles; the tiles can be hit again.
  void OnReset();
  /// Called at the end of each drag: a sorted row is solved.
  void CheckComplete();

  int solved() const { return number; }

  /// Lowest channel value drawn: dark hues too.
  static constexpr float kChannelLow = 0;
  static constexpr float kNextDealSeconds = 2;

 private:
  engine::Routine ResetColor();

  int number = 0;

  PL_FIELDS(canvasGroup, numberText, audioSource, audio, colorItems, ma_Gradient, number)
  PL_OPERATIONS(OnReset, CheckComplete)
};

}  // namespace Game_67
