// Bubble: the toggle pop of one fidget bubble. As on the pop-it board the
// mesh is written in LateUpdate and once more when the tween completes, so
// the finished shape always reaches the mesh.
#include "toys/Game_57/bubble.hpp"

#include "platform/scene/game_object.hpp"
#include "toys/Game_57/bubble_controller.hpp"
#include "toys/pop_effect/vertex_pop.hpp"

namespace Game_57 {

// Order matters: the renderer must be found before its mesh is taken, and the three vertex arrays
// all start from that mesh's rest shape. Without a mesh, writer_ is not set up here, which is why
// WriteShape tests mesh.
void Bubble::Awake() {
  if (!_meshRenderer) _meshRenderer = GetComponent<engine::MeshRenderer>();
  meshFilter = _meshRenderer;
  mesh = pop_effect::TakeOwnMesh(_meshRenderer.get());
  if (!mesh) return;
  originalVertices = mesh->positions;
  displacedVertices = originalVertices;
  targetVertices = pop_effect::MirrorAbove(originalVertices, kMirrorPlane, kMirrorPlane);
  writer_ = pop_effect::ShapeWriter(*mesh);
}

void Bubble::LateUpdate() {
  if (isChange) WriteShape();
}

void Bubble::WriteShape() {
  if (mesh) writer_.Write(*mesh, displacedVertices);
}

// When the camera is missing or BeginToggle refuses, callBack is dropped, so the controller's
// OnReset runs only for toggles that really started.
void Bubble::OnEnter(std::function<void()> callBack) {
  BubbleController* controller = BubbleController::Instance();
  if (!controller || !controller->tranCamera) return;
  float angle = pop_effect::ViewAngle(*transform(), controller->tranCamera->position());
  if (!pop_effect::BeginToggle(angle, IsInteractive, isChange, [] {
        if (BubbleController* c = BubbleController::Instance()) c->PlayAudio();
      }))
    return;
  EffectMesh(std::move(callBack));
}

void Bubble::EffectMesh(std::function<void()> callBack) {
  engine::Ref<Bubble> self(this);
  pop_effect::ToggleTween(this, &IsInteractive, &originalVertices, &targetVertices, &displacedVertices,
                          [self, callBack = std::move(callBack)] {
                            // The last write comes before isChange is cleared, since LateUpdate
                            // stops writing then. IsDone is set before callBack because the
                            // controller's OnReset checks every bubble at once, this one included.
                            if (Bubble* b = self.get()) {
                              b->WriteShape();
                              b->isChange = false;
                              b->IsDone = true;
                            }
                            if (callBack) callBack();
                          });
}

void Bubble::OnChange(engine::Color color) {
  if (!_meshRenderer) return;
  if (engine::MaterialData* m = _meshRenderer->material()) m->color = color;
}

void Bubble::OnSetupMa(engine::MaterialPtr ma) {
  // The renderer is looked up here too, so a material can be assigned before Awake has run.
  if (!_meshRenderer) _meshRenderer = GetComponent<engine::MeshRenderer>();
  if (_meshRenderer) _meshRenderer->SetSharedMaterial(std::move(ma));
}

}  // namespace Game_57
