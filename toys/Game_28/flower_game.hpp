// FlowerGame: pressing a petal grabs it and it follows the finger; letting go
// plucks it (counted once, with a soft tear) and it falls. Once every petal
// is plucked, the first landing on the ground (GroungMgr) puts them all back.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_28/petal_script.hpp"

#include <cstdint>
#include <vector>

namespace Game_28 {

class FlowerGame final : public engine::Component {
  PL_COMPONENT(FlowerGame)

 public:
  /// Longest press ray.
  float rangeCheck = 100;
  /// Layers of the petals.
  uint32_t layerCheck = 0;
  /// The pluck sound.
  engine::AudioClipPtr audioClip;
  /// Camera of the press ray.
  engine::Ref<engine::Camera> mainCamera;
  /// Plays the pluck sound.
  engine::Ref<engine::AudioSource> audioSource;
  /// Shows the petals plucked.
  engine::Ref<engine::Text> textAll;

  /// Collects the petals among the direct children.
  void Start() override;
  /// Press, release and hold.
  void Update() override;
  /// A ground contact: after the last pluck every petal goes back on the flower.
  void OnEnd();

  int NumberAll() const { return numberAll; }
  /// Sets the count of petals plucked and shows it.
  void SetNumberAll(int value);
  int number_petal() const { return numberPetal; }
  engine::Transform* held() const { return tranActivities.get(); }
  const std::vector<engine::Ref<PetalScript>>& petals() const { return lstTrans; }

 private:
  /// Where the finger is, in the world: on the plane through the held petal facing the camera.
  engine::Vec3 ReturnPos() const;

  engine::Ray ray;
  engine::RaycastHitInfo raycasthit;
  int numberPetal = 0;
  int numberAll = 0;
  engine::Ref<engine::Transform> tranActivities;
  engine::Ref<engine::Rigidbody> rigid_;
  engine::Vec3 rangeClick{0};
  std::vector<engine::Ref<PetalScript>> lstTrans;
  float pressDepth = 0;  // the held petal's distance along the camera's view at the press

  PL_FIELDS(ray, raycasthit, rangeCheck, layerCheck, audioClip, mainCamera, audioSource, textAll, numberPetal,
            numberAll, tranActivities, rigid_, rangeClick, lstTrans, pressDepth)
  PL_OPERATIONS(OnEnd)
};

/// GroungMgr: on the ground; every collision that begins tells the flower.
class GroungMgr final : public engine::Component {
  PL_COMPONENT(GroungMgr)

 public:
  engine::Ref<FlowerGame> flowerGame;

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  PL_FIELDS(flowerGame)
};

}  // namespace Game_28
