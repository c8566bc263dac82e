// NumberPuzzle: the sliding tray of fifteen numbered blocks. At start each
// block gets a label drawn at random from "1" to "15" (each used once). A
// press grabs the block under the pointer; while held the block slides at
// `speed` in the direction the finger moved since the previous frame (screen
// right to world x, screen up to world z) and stops when the finger rests.
// Blocks knocking hard enough play a click.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace Game_27 {

class NumberPuzzle final : public engine::Component {
  PL_COMPONENT(NumberPuzzle)

 public:
  /// The knock.
  engine::AudioClipPtr audioClip;
  /// Plays the knock.
  engine::Ref<engine::AudioSource> audioSource;
  /// Longest press ray.
  float rangeCheck = 100;
  /// Layers of the blocks.
  uint32_t layerCheck = 0;
  /// Sliding speed of a pushed block, units per second.
  float speed = 1.5f;
  /// Camera of the press ray.
  engine::Ref<engine::Camera> mainCamera;
  /// Parent of the blocks.
  engine::Ref<engine::Transform> numberPuzzles;

  /// Hands out the labels.
  void Start() override;
  /// Grab, release and push.
  void Update() override;
  /// Plays the knock once when sound is on.
  void PlaySound();

  engine::Transform* held() const { return transActivities.get(); }
  const std::vector<std::string>& labels_left() const { return lstNumber; }

 private:
  uint32_t groundLayer = 0;  // declared by the game, unused
  engine::Ray ray;
  engine::RaycastHitInfo raycasthit;
  engine::Ref<engine::Transform> transActivities;
  engine::Ref<engine::Rigidbody> rigidActivities;
  engine::Vec3 posMouse{0};
  std::vector<std::string> lstNumber;

  PL_FIELDS(audioClip, audioSource, rangeCheck, layerCheck, speed, mainCamera, numberPuzzles, ray, raycasthit,
            transActivities, rigidActivities, posMouse, lstNumber, groundLayer)
  PL_OPERATIONS(PlaySound)
};

}  // namespace Game_27
