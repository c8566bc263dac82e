/*
 * Switches a kernel's renderer and collider off when it is hit and on again at reset; the disabled
 * collider doubles as the popped state.
 */
#include "toys/Game_18/corn.hpp"

#include "platform/scene/game_object.hpp"

namespace Game_18 {

// Fills only empty references, so both Awake and OnReset can call it in either order.
void Corn::TakeParts() {
  if (!_renderer) _renderer = game_object()->GetComponent<engine::MeshRenderer>();
  if (!_boxCollider) _boxCollider = game_object()->GetComponent<engine::BoxCollider>();
}

void Corn::Awake() { TakeParts(); }

void Corn::OnHit() {
  if (_par) _par->Play();
  if (_renderer) _renderer->SetEnabled(false);
  if (_boxCollider) _boxCollider->SetEnabled(false);
}

void Corn::OnReset() {
  TakeParts();  // the controller may reset the kernels before they are awake
  if (!_par) _par = game_object()->GetComponentInChildren<engine::ParticleSystem>(true);
  if (_renderer) _renderer->SetEnabled(true);
  if (_boxCollider) _boxCollider->SetEnabled(true);
}

}  // namespace Game_18
