// PopCon: the toggle pop of one rotating-fidget bubble, written into the
// mesh in LateUpdate and once more when the tween completes.
#include "toys/Game_64/pop_con.hpp"

#include "platform/scene/game_object.hpp"
#include "toys/Game_64/fidget_pop_controller.hpp"
#include "toys/pop_effect/vertex_pop.hpp"

namespace Game_64 {

// numberMin is read only here, so it must be set before the bubble wakes. With the scene's value
// 0, a vertex at z = 0.28 gets its popped place at -0.28. Without a mesh the shapes stay empty and
// WriteShape does nothing.
void PopCon::Awake() {
  if (!_meshRenderer) _meshRenderer = GetComponent<engine::MeshRenderer>();
  meshFilter = _meshRenderer;
  mesh = pop_effect::TakeOwnMesh(_meshRenderer.get());
  if (!mesh) return;
  originalVertices = mesh->positions;
  displacedVertices = originalVertices;
  targetVertices = pop_effect::MirrorAll(originalVertices, numberMin);
  writer_ = pop_effect::ShapeWriter(*mesh);
}

void PopCon::LateUpdate() {
  if (isChange) WriteShape();
}

void PopCon::WriteShape() {
  if (mesh) writer_.Write(*mesh, displacedVertices);
}

// When the attempt is refused, callBack is dropped without being run, so the controller hears only
// of pops that really started.
void PopCon::OnEnter(std::function<void()> callBack) {
  FidgetPopController* controller = FidgetPopController::Instance();
  if (!controller || !controller->cam_pos()) return;
  float angle = pop_effect::ViewAngle(*transform(), controller->cam_pos()->position());
  if (!pop_effect::BeginToggle(angle, IsInteractive, isChange, [] {
        if (FidgetPopController* c = FidgetPopController::Instance()) c->PlayAudio();
      }))
    return;
  EffectMesh(std::move(callBack));
}

void PopCon::EffectMesh(std::function<void()> callBack) {
  // The tween's end may come after the bubble is gone, so the callback holds a Ref and checks it
  // before touching members.
  engine::Ref<PopCon> self(this);
  pop_effect::ToggleTween(this, &IsInteractive, &originalVertices, &targetVertices, &displacedVertices,
                          [self, callBack = std::move(callBack)] {
                            if (PopCon* p = self.get()) {
                              p->WriteShape();
                              p->isChange = false;
                              // Must be raised before callBack runs: Func_AutoRotate checks every
                              // bubble's flag there, and the last bubble would otherwise hold back
                              // the turn-over.
                              p->isDone = true;
                            }
                            if (callBack) callBack();
                          });
}

void PopCon::OnChange(engine::Color color) {
  if (!_meshRenderer) return;
  if (engine::MaterialData* m = _meshRenderer->material()) m->color = color;
}

}  // namespace Game_64
