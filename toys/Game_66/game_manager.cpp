/*
 * Turns contact with the katana into a slice, and the katana's height into the curl of that slice.
 * Katana finds the manager through the static instance and calls Cut; the callback there stores
 * the piece and its materials, which MoveKatana reads on later moves until the blade is down.
 */
#include "toys/Game_66/game_manager.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/Game_66/katana.hpp"
#include "toys/Game_66/slice_curl.hpp"

#include <limits>

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() { instance = this; }

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::Cut(engine::GameObject* target, int id) {
  // The result comes on a later frame, so the callback holds a Ref and gives up if the manager has
  // gone by then.
  engine::Ref<GameManager> self(this);
  Game_66::SliceByKnifePlane(target, id, [self](const engine::geometry::SliceResult& r) {
    GameManager* g = self.get();
    if (!g || !r.sliced) return;
    g->_pointY = std::numeric_limits<float>::max();
    g->_inProgress = true;
    g->_slice = r.positive;
    Game_66::BeginCurl(r.positive, 0, g->_materials);
  });
}

void GameManager::MoveBox(float x) {
  if (!_box) return;
  engine::Vec3 p = _box->position();
  _box->SetPosition({x, p.y, p.z});
}

void GameManager::MoveKatana(float y) {
  if (!_katana) return;
  engine::Vec3 p = _katana->position();
  _katana->SetPosition({p.x, y, p.z});
  if (!_inProgress || !_slice) return;
  const float local_y = _slice->transform()->InverseTransformPoint(_katana->position()).y;
  // Keeps the lowest height reached: 0.05, -0.02, then 0.03 leaves -0.02, so raising the blade
  // does not uncurl the slice.
  if (local_y < _pointY) _pointY = local_y;
  Game_66::SetCurl(_materials, "_PointY", _pointY);
  if (y <= 0) {
    if (auto* rb = _slice->GetComponent<engine::Rigidbody>()) rb->SetKinematic(false);
    _inProgress = false;
  }
}

namespace Game_66 {

void Katana::OnTriggerEnter(engine::Collider* other) {
  if (other && GameManager::instance) GameManager::instance->Cut(other->game_object(), 0);
}

}  // namespace Game_66
