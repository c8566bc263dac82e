// TextureChangeCounter: how much of a PaintableTexture still differs from a
// target image, as a ratio from 0 (all alike) to 1. The painter keeps the count
// up to date stroke by stroke; reading it costs nothing.
#pragma once

#include "platform/paint/paintable_texture.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace engine {

class TextureChangeCounter final : public Component {
  PL_COMPONENT(TextureChangeCounter)

 public:
  /// The painted texture to watch.
  Ref<PaintableTexture> paintable;
  /// The image it is compared with (same size as the painted texture).
  TexturePtr target_texture;
  /// Largest channel difference (0..255) that still counts as alike.
  int tolerance = 24;

  /// Starts tracking (the painter must be awake: put it on an earlier object or component).
  void Start() override;

  /// Share of pixels that differ from the target, 0..1 (1 before tracking starts).
  float ratio() const;
  /// Pixels that differ from the target.
  int differing_pixels() const;

 private:
  bool tracking_ = false;

  PL_FIELDS(paintable, target_texture, tolerance, tracking_)
};

}  // namespace engine
