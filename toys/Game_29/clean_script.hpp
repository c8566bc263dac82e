// CleanScript: watches how much of the pane is left to wipe and makes it dirty
// again in the frame that share drops below 0.001, so the pane is never done.
#pragma once

#include "platform/paint/paintable_texture.hpp"
#include "platform/paint/texture_change_counter.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Game_29 {

class CleanScript final : public engine::Component {
  PL_COMPONENT(CleanScript)

 public:
  /// Share of the pane still differing from the clean glass.
  engine::Ref<engine::TextureChangeCounter> changeCounter;
  /// The pane's painted texture.
  engine::Ref<engine::PaintableTexture> paintableTexture;

  /// Resets the pane to its dirty start once less than 0.001 of it is left to wipe.
  void Update() override;

  static constexpr float kCleanRatio = 0.001f;

 private:
  PL_FIELDS(changeCounter, paintableTexture)
};

}  // namespace Game_29
