// MeshDeformInput: the slime toy's input. Every finger resting on an object
// with a DeformerMesh presses it in at the touched spot, once per frame, from
// a point lifted off the surface along the hit normal; a squish loop plays
// while the slime is pressed and pauses on release or when a touch ray misses
// everything. Texture buttons swap the slime material's main texture.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/math/math_types.hpp"
#include "platform/render/material_data.hpp"
#include "platform/render/texture_data.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Game_20 {

class MeshDeformInput : public engine::Component {
  PL_COMPONENT(MeshDeformInput)

 public:
  /// Force passed to AddDeformingForce for each touch, each frame.
  float force = 10.0f;
  /// World units by which the force point is lifted off the surface along the hit normal.
  float forceOffset = 0.1f;
  /// The slime's material; ChangeTexture swaps its main texture.
  engine::MaterialPtr maSlime;
  /// The squish loop: played while pressing, paused otherwise (muted while sound is off).
  engine::Ref<engine::AudioSource> _audio;

  /// Mutes the squish to the sound setting and follows its changes.
  void Start() override;
  /// While the primary pointer is held off the user interface: HandleInput; on release: pauses the squish.
  void Update() override;
  /// Unsubscribes from the settings.
  void OnDestroy() override;

  /// Makes `texture2D` the main texture of maSlime.
  void ChangeTexture(engine::TexturePtr texture2D);
  /// Presses the slime under every current touch (the pointer alone when there are no touches, as with a mouse).
  void HandleInput();
  /// Presses the slime under the primary pointer, without the user-interface test.
  void Handle();

 private:
  void OnSoundChange();
  /// Ray through `screen`, force on the deformer hit, squish on; squish paused when the ray hits nothing.
  void PressAt(engine::Vec2 screen);

  bool subscribed_ = false;

  PL_FIELDS(force, forceOffset, maSlime, _audio)
};

}  // namespace Game_20
