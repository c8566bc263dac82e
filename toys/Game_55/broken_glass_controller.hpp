// BrokenGlassController: the broken-glass toy. While the finger is down a
// crack appears under it at most once every timeNextTouch seconds, with a
// crash and a buzz as the settings allow; each crack fades out over 4 s and
// then waits, opaque again, in a first-in first-out pool.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/ref.hpp"

#include <vector>

namespace Game_55 {

class BrokenGlassController : public engine::Component {
  PL_COMPONENT(BrokenGlassController)

 public:
  /// The crack template: an object with a SpriteRenderer.
  engine::Ref<engine::GameObject> _brokenGlass;
  engine::AudioClipPtr audioClip;
  engine::Ref<engine::AudioSource> audioSource;
  /// Turns the pointer into a world point (screen depth 0).
  engine::Ref<engine::Camera> mainCamera;
  /// Seconds between two cracks while the finger stays down.
  float timeNextTouch = 0.35f;

  /// Seconds a crack takes to fade away.
  static constexpr float kFadeSeconds = 4.0f;

  /// Cracks while the pointer is held and the cool-down is over.
  void Update() override;

  bool can_touch() const { return _canTouch; }
  size_t pooled() const { return poolingObject.size(); }

 private:
  engine::GameObject* TakeCrack(engine::Vec3 at);
  void Fade(engine::GameObject* crack);

  std::vector<engine::Ref<engine::GameObject>> poolingObject;
  bool _canTouch = true;
  float cooldown_ = 0;  // the value the cool-down timer tweens

  PL_FIELDS(_brokenGlass, audioClip, audioSource, mainCamera, poolingObject, timeNextTouch, _canTouch)
};

}  // namespace Game_55
