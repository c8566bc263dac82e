// Corn: one kernel of the corn cob, with its own renderer (none where the
// cob hides it), box collider and pop particles. OnHit pops it (particles,
// hidden, no longer found by the bite box); OnReset puts it back.
#pragma once

#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace Game_18 {

class Corn final : public engine::Component {
  PL_COMPONENT(Corn)

 public:
  /// The kernel's pop particles (its own particle system when left empty at reset).
  engine::Ref<engine::ParticleSystem> _par;

  /// Takes its renderer and collider.
  void Awake() override;
  /// Pops: particles, renderer and collider off.
  void OnHit();
  /// Back on the cob: renderer and collider on.
  void OnReset();

  bool popped() const { return _boxCollider && !_boxCollider->enabled(); }

 private:
  void TakeParts();

  engine::Ref<engine::MeshRenderer> _renderer;
  engine::Ref<engine::BoxCollider> _boxCollider;

  PL_FIELDS(_par, _renderer, _boxCollider)
  PL_OPERATIONS(OnHit, OnReset)
};

}  // namespace Game_18
