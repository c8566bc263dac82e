/*
 * Turns a held pointer into a growing hold time for the pod under it. Each frame UserClick handles
 * press, hold or release: a press lists the pod, a steady hold passes its time to OnEnter, and
 * release or a move to another pod ends in OnReset. _nowClick and nowTimeClick share indexes, so
 * they must grow and clear together.
 */
#include "toys/Game_71/bean_pea_script.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"
#include "toys/Game_71/pea_script.hpp"

#include <algorithm>

namespace Game_71 {

void BeanPeaScript::Start() { mute_.Follow({_audioSource}); }

void BeanPeaScript::OnDestroy() {
  mute_.Stop();
  SingletonComponent<BeanPeaScript>::OnDestroy();
}

void BeanPeaScript::Update() { UserClick(); }

PeaScript* BeanPeaScript::PodUnderPointer() {
  if (!_mainCamera) return nullptr;
  engine::Ray ray = _mainCamera->ScreenPointToRay(engine::Input::MousePosition());
  engine::RaycastHitInfo hit;
  if (!engine::Physics::Raycast(ray, rangeCheck, layerCheck, &hit)) return nullptr;
  engine::GameObject* go = hit.collider ? hit.collider->game_object() : hit.game_object;
  return go ? go->GetComponent<PeaScript>() : nullptr;
}

void BeanPeaScript::UserClick() {
  const engine::Vec3 pointer = engine::Input::MousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    PeaScript* pod = PodUnderPointer();
    if (!pod) return;
    // A pod already listed keeps its time and is not entered twice.
    if (std::find(_nowClick.begin(), _nowClick.end(), engine::Ref<PeaScript>(pod)) == _nowClick.end()) {
      _nowClick.emplace_back(pod);
      nowTimeClick.push_back(0);
    }
    _posMouse = pointer;
    return;
  }
  if (engine::Input::GetMouseButton(0)) {
    // Measured from the last anchor, not the last frame, so slow drift adds up until it counts as
    // a move.
    if (glm::length(pointer - _posMouse) < 10.0f) {
      for (size_t i = 0; i < _nowClick.size(); ++i) {
        nowTimeClick[i] += engine::Time::DeltaTime() * speedChange;
        if (PeaScript* p = _nowClick[i].get()) p->OnEnter(nowTimeClick[i]);
      }
      return;
    }
    _posMouse = pointer;
    PeaScript* pod = PodUnderPointer();
    // Sliding off onto nothing keeps the held pods, and their time goes on once the pointer is
    // steady.
    if (!pod) return;
    if (std::find(_nowClick.begin(), _nowClick.end(), engine::Ref<PeaScript>(pod)) != _nowClick.end()) return;
    // The old pods are reset before the new one starts from zero, so a drag holds one pod at a
    // time.
    ReleaseAll();
    _nowClick.emplace_back(pod);
    nowTimeClick.push_back(0);
    return;
  }
  if (engine::Input::GetMouseButtonUp(0)) ReleaseAll();
}

void BeanPeaScript::ReleaseAll() {
  for (auto& p : _nowClick)
    if (p) p->OnReset();
  nowTimeClick.clear();
  _nowClick.clear();
}

void BeanPeaScript::PlayAudio() {
  if (!_audioSource || _clipClick.empty()) return;
  const auto& clip = _clipClick[engine::Random::Range(0, static_cast<int>(_clipClick.size()))];
  if (clip) _audioSource->PlayOneShot(clip);
}

}  // namespace Game_71
