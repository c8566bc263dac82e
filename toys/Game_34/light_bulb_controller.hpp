// LightBulbController: the light-bulb toy's controller. Once a second a bulb
// is thrown in from the left or the right launcher (even odds); a tap on a
// bulb smashes it, plays a glass burst there, counts it on screen, and
// crashes and buzzes as the settings allow. Bulbs and bursts are recycled
// through two first-in first-out pools; a copy of a template is made only
// when its pool is empty.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/text.hpp"

#include <cstdint>
#include <vector>

namespace Game_34 {

class LightBulbController : public TesselBase::Base::DesignPattern::SingletonComponent<LightBulbController> {
  PL_COMPONENT(LightBulbController)

 public:
  /// Left launcher: its position is the launch point, its forward axis the launch direction.
  engine::Ref<engine::Transform> leftSpawn;
  /// Right launcher.
  engine::Ref<engine::Transform> rightSpawn;
  /// Camera of the tap ray.
  engine::Ref<engine::Camera> mainCamera;
  /// The on-screen counter.
  engine::Ref<engine::Text> numberText;
  /// Source of the shatter sound.
  engine::Ref<engine::AudioSource> audioSource;
  /// Bounds of the launch force (continuous force over one physics step).
  float minSpeed = 640;
  float maxSpeed = 760;
  engine::AudioClipPtr audio_Shatter;
  /// Burst template (a particle effect, possibly with child effects).
  engine::Ref<engine::GameObject> pf_parShatter;
  /// Bulb template: a physics body with a collider on `layerCheck` and a LightBulb.
  engine::Ref<engine::GameObject> pf_lightBulb;
  uint32_t layerCheck = 0;

  /// Seconds between two launches, and a burst's time on screen.
  static constexpr float kLaunchEvery = 1.0f;
  static constexpr float kBurstSeconds = 3.0f;
  /// Maximum length of the tap ray.
  static constexpr float kRayLength = 100.0f;

  /// Starts the launching routine.
  void Awake() override;
  /// Tap handling.
  void Update() override;

  /// Appends `poolingObject` to the burst pool when `_isParticle`, else to the bulb pool.
  void Pooling_Add(bool _isParticle, engine::GameObject* poolingObject);
  /// The oldest pooled bulb, reactivated, or a new copy of the template.
  engine::GameObject* GetPoolObj();
  /// The oldest pooled burst moved to `position` and reactivated, or a new copy there.
  engine::GameObject* GetPoolingObject(engine::Vec3 position);
  /// Throws one bulb from the left (`isLeft`) or the right launcher.
  void OnSpawn(bool isLeft);

  int smashed() const { return number; }
  size_t pooled_bulbs() const { return poolObjs.size(); }
  size_t pooled_bursts() const { return poolPar.size(); }

 private:
  engine::Routine CallOpen();
  engine::Routine DisableAfterTime(engine::Ref<engine::GameObject> objectInteractive);
  void UserInput();

  int number = 0;
  std::vector<engine::Ref<engine::GameObject>> poolObjs;
  std::vector<engine::Ref<engine::GameObject>> poolPar;

  PL_FIELDS(leftSpawn, rightSpawn, mainCamera, numberText, audioSource, number, minSpeed, maxSpeed, audio_Shatter,
            pf_parShatter, pf_lightBulb, layerCheck, poolObjs, poolPar)
};

}  // namespace Game_34
