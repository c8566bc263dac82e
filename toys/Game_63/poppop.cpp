// Poppop: the toggle pop of one pop-it bubble. The mesh is written in
// LateUpdate, after the tweens of the frame, and once more when the tween
// completes (before isChange clears), so the finished shape always reaches
// the mesh and the shown mesh never lags the tween by a frame.
#include "toys/Game_63/poppop.hpp"

#include "platform/graphics/camera.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/Game_63/poppop_controller.hpp"
#include "toys/pop_effect/vertex_pop.hpp"

namespace Game_63 {

void Poppop::Awake() {
  if (!_meshRenderer) _meshRenderer = GetComponent<engine::MeshRenderer>();
  meshFilter = _meshRenderer;
  mesh = pop_effect::TakeOwnMesh(_meshRenderer.get());
  if (!mesh) return;
  originalVertices = mesh->positions;
  displacedVertices = originalVertices;
  targetVertices = pop_effect::MirrorAbove(originalVertices, numberCheck, numberMin);
  writer_ = pop_effect::ShapeWriter(*mesh);
}

void Poppop::LateUpdate() {
  if (isChange) WriteShape();
}

void Poppop::WriteShape() {
  if (mesh) writer_.Write(*mesh, displacedVertices);
}

void Poppop::OnEnter(std::function<void()> callBack) {
  PoppopController* controller = PoppopController::Instance();
  if (!controller || !controller->_mainCamera) return;
  float angle = pop_effect::ViewAngle(*transform(), controller->_mainCamera->transform()->position());
  if (!pop_effect::BeginToggle(angle, IsInteractive, isChange, [] {
        if (PoppopController* c = PoppopController::Instance()) c->PlayAudio();
      }))
    return;
  EffectMesh(std::move(callBack));
}

void Poppop::EffectMesh(std::function<void()> callBack) {
  engine::Ref<Poppop> self(this);
  pop_effect::ToggleTween(this, &IsInteractive, &originalVertices, &targetVertices, &displacedVertices,
                          [self, callBack = std::move(callBack)] {
                            if (Poppop* p = self.get()) {
                              p->WriteShape();
                              p->isChange = false;
                            }
                            if (callBack) callBack();
                          });
}

void Poppop::OnChange(engine::Color color) {
  if (!_meshRenderer) return;
  if (engine::MaterialData* m = _meshRenderer->material()) m->color = color;
}

void Poppop::OnReset() {
  IsInteractive = false;
  if (mesh) writer_.Write(*mesh, originalVertices);
}

void Poppop::OnSetupMa(engine::MaterialPtr ma) {
  if (!_meshRenderer) _meshRenderer = GetComponent<engine::MeshRenderer>();
  if (_meshRenderer) _meshRenderer->SetSharedMaterial(std::move(ma));
}

}  // namespace Game_63
