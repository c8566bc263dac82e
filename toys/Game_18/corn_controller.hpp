// CornController: the corn cob. The show slides the cob in from `_starPos` to
// `_defaultPos` in 1 s and peels its husk leaf away towards `_starPos` in
// 0.5 s; then every kernel in the bite box round the point under a held
// finger pops with a crunch and a buzz. When none is left the cob is restored
// 1 s later and the show runs again.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/physics/physics.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "toys/Game_18/corn.hpp"

#include <cstdint>
#include <vector>

namespace Game_18 {

class CornController final : public engine::Component {
  PL_COMPONENT(CornController)

 public:
  /// Layer of the kernels, for the bite box.
  uint32_t _layerCheck = 0;
  /// Longest finger ray.
  float _rangeCheck = 100;
  /// Where the cob slides in from; where the leaf flies to.
  engine::Vec3 _starPos{0};
  /// Where the cob is eaten.
  engine::Vec3 _defaultPos{0};
  /// Half size of the bite box, world axes.
  engine::Vec3 _halfBox{0.3f};
  /// Crunch source: its own clip is the crunch.
  engine::Ref<engine::AudioSource> _audioSource;
  /// The husk leaf.
  engine::Ref<engine::Transform> _trans_Leaf;
  /// Camera of the finger ray.
  engine::Ref<engine::Camera> _mainCamera;
  /// Every kernel.
  std::vector<engine::Ref<Corn>> _corns;

  /// Remembers the leaf's place and starts the first show.
  void Awake() override;
  /// Eating under the held finger.
  void Update() override;
  /// Every kernel back, then the show.
  void OnReset();

  bool is_start() const { return isStart; }
  int number_total() const { return numberTotal; }

  static constexpr float kRestoreSeconds = 1;

 private:
  engine::Routine Effect_Show();

  engine::Vec3 _localPos_Leaf{0};
  int numberTotal = 0;
  engine::RaycastHitInfo _raycasthit;
  bool isStart = false;

  PL_FIELDS(_layerCheck, _rangeCheck, _starPos, _defaultPos, _halfBox, _audioSource, _trans_Leaf, _mainCamera, _corns,
            _localPos_Leaf, numberTotal, _raycasthit, isStart)
  PL_OPERATIONS(OnReset)
};

}  // namespace Game_18
