// MeshDeformInput: touches to forces, and the squish loop.
#include "toys/Game_20/mesh_deform_input.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/event_system.hpp"
#include "toys/mesh_deformer/deformer_mesh.hpp"

namespace Game_20 {

// Turns held pointers into forces on the deformable mesh under them and keeps a sound loop in
// step. Update gates on the primary pointer, HandleInput chooses between real touches and the
// mouse, and both ways end in PressAt, which casts the ray and pushes the mesh. Start subscribes
// to the sound setting and OnDestroy undoes it, with subscribed_ recording whether there is
// anything to undo.
void MeshDeformInput::Start() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (!settings) return;
  if (_audio) _audio->SetMute(!settings->IsSoundOn());
  settings->OnSoundChange.Add(this, &MeshDeformInput::OnSoundChange);
  subscribed_ = true;
}

// Given that timing, an old value of true means sound is now off, so it serves as the mute flag
// unchanged, whereas Start negates it.
void MeshDeformInput::OnSoundChange() {
  // Runs while IsSoundOn still reads the value from before the change.
  if (GameSettingMgr* settings = GameSettingMgr::Instance(); settings && _audio) _audio->SetMute(settings->IsSoundOn());
}

void MeshDeformInput::OnDestroy() {
  if (subscribed_)
    if (GameSettingMgr* settings = GameSettingMgr::Instance())
      settings->OnSoundChange.Remove(this, &MeshDeformInput::OnSoundChange);
  subscribed_ = false;
}

void MeshDeformInput::Update() {
  if (engine::Input::GetMouseButton(0) && !engine::EventSystem::IsPointerOverGameObject()) HandleInput();
  if (engine::Input::GetMouseButtonUp(0) && _audio && _audio->is_playing()) _audio->Pause();
}

void MeshDeformInput::ChangeTexture(engine::TexturePtr texture2D) {
  if (maSlime) maSlime->main_texture = std::move(texture2D);
}

void MeshDeformInput::HandleInput() {
  const auto& touches = engine::Input::Touches();
  if (touches.empty()) {
    Handle();  // a mouse: the pointer is the only finger
    return;
  }
  for (const engine::TouchPoint& t : touches) {
    // Update tests just the primary pointer; without this, a second finger on a texture button
    // would also press the slime.
    if (engine::EventSystem::IsPointerOverGameObject(t.finger_id)) continue;
    PressAt(t.position);
  }
}

void MeshDeformInput::Handle() {
  const engine::Vec3 p = engine::Input::MousePosition();
  PressAt({p.x, p.y});
}

void MeshDeformInput::PressAt(engine::Vec2 screen) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::RaycastHitInfo hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Vec3(screen, 0)), &hit)) {
    if (_audio && _audio->is_playing()) _audio->Pause();
    return;
  }
  engine::GameObject* go = hit.collider ? hit.collider->game_object() : hit.game_object;
  DeformerMesh* deformer = go ? go->GetComponent<DeformerMesh>() : nullptr;
  if (!deformer) return;
  deformer->AddDeformingForce(hit.point + hit.normal * forceOffset, force);
  // This is reached on each held frame, so the test keeps a running loop from being started again.
  if (_audio && !_audio->is_playing()) _audio->Play();
}

}  // namespace Game_20
