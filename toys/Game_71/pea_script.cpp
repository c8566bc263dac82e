// PeaScript. A press step that comes while the spring-back of an earlier
// press still runs completes that spring-back at once first (rest shape, new
// pea look, flags cleared): otherwise its last updates would overwrite the
// new squeeze and its completion would clear isDone and isChange in the
// middle of the press (a second pop, a mesh that stops following).
#include "toys/Game_71/pea_script.hpp"

#include "platform/log/log.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/Game_71/bean_pea_script.hpp"
#include "toys/pop_effect/press_pop.hpp"
#include "toys/pop_effect/vertex_pop.hpp"

#include <string>

namespace Game_71 {

void PeaScript::Awake() {
  if (!_meshRenderer) _meshRenderer = GetComponent<engine::MeshRenderer>();
  meshFilter = _meshRenderer;
  mesh = pop_effect::TakeOwnMesh(_meshRenderer.get());
  if (!mesh) return;
  originalVertices = mesh->positions;
  displacedVertices = originalVertices;
  if (_targetMesh) targetVertices = _targetMesh->positions;
  writer_ = pop_effect::ShapeWriter(*mesh);
  engine::Log::Info(std::to_string(displacedVertices.size()) + " ||| " + std::to_string(targetVertices.size()));
}

void PeaScript::LateUpdate() {
  if (isChange) WriteShape();
}

void PeaScript::WriteShape() {
  if (mesh) writer_.Write(*mesh, displacedVertices);
}

void PeaScript::OnEnter(float value) {
  if (release_.IsActive()) release_.Kill(true);  // finish the spring-back at once
  const bool was_done = isDone;
  isChange = true;
  IsInteractive = true;
  if (!was_done && pop_effect::PressPops(value, isDone)) {
    pop_effect::PopFeedback([] {
      if (BeanPeaScript* c = BeanPeaScript::Instance()) c->PlayAudio();
    });
  }
  EffectMesh(value);
}

void PeaScript::EffectMesh(float value) {
  const engine::Vec3 pea =
      pop_effect::PressedPose(originalVertices, targetVertices, value, displacedVertices, _defaultPos, _targetPos);
  if (_currentPea) _currentPea->SetLocalPosition(pea);
}

void PeaScript::OnReset() {
  engine::Ref<PeaScript> self(this);
  release_ = pop_effect::ProgressTween(
      this, pop_effect::kReleaseSeconds,
      [self](float value) {
        PeaScript* p = self.get();
        if (!p) return;
        const engine::Vec3 from = p->_currentPea ? p->_currentPea->local_position() : p->_defaultPos;
        const engine::Vec3 pea = pop_effect::ReleasePose(p->originalVertices, p->targetVertices, value,
                                                         p->displacedVertices, from, p->_defaultPos);
        if (p->_currentPea) p->_currentPea->SetLocalPosition(pea);
      },
      [self] {
        PeaScript* p = self.get();
        if (!p) return;
        p->WriteShape();
        p->isChange = false;
        p->isDone = false;
        if (p->maTarget && !p->textureChange.empty())
          p->maTarget->main_texture =
              p->textureChange[engine::Random::Range(0, static_cast<int>(p->textureChange.size()))];
      });
}

void PeaScript::OnChange(engine::Color color) {
  if (!_meshRenderer) return;
  if (engine::MaterialData* m = _meshRenderer->material()) m->color = color;
}

}  // namespace Game_71
