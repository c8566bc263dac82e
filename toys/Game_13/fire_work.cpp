/*
 * Turns one pointer gesture into a firework: the press starts the sparkle, holding drags it along,
 * and lifting stops it and copies a burst template at that spot. Update reads the pointer and
 * passes one world point to the other methods, while a latch set on the press frame decides
 * whether the whole gesture counts. Awake must run first, because it caches the sparkle's particle
 * system and records whether OnDestroy has a listener to remove.
 */
#include "toys/Game_13/fire_work.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/device/device_services.hpp"
#include "platform/input/input.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/event_system.hpp"

namespace Game_13 {

void FireWork::Awake() {
  if (engine::Transform* mini = _tran_MiniFirework.get()) parMini = mini->game_object()->GetComponent<engine::ParticleSystem>();
  if (GameSettingMgr* settings = GameSettingMgr::Instance()) {
    settings->OnSoundChange.Add(this, &FireWork::OnSoundChange);
    subscribed_ = true;
  }
}

void FireWork::OnDestroy() {
  // The listener volume is app-wide: leaving the toy gives it back, or a user who muted here and
  // turned sound on in another toy would hear nothing there.
  engine::AudioListener::SetVolume(1.0f);
  if (!subscribed_) return;
  if (GameSettingMgr* settings = GameSettingMgr::Instance()) settings->OnSoundChange.Remove(this, &FireWork::OnSoundChange);
  subscribed_ = false;
}

void FireWork::OnSoundChange() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (!settings) return;
  engine::AudioListener::SetVolume(settings->IsSoundOn() ? 0.0f : 1.0f);
}

engine::Vec3 FireWork::PointerWorld() const {
  engine::Vec3 screen = engine::Input::MousePosition();
  screen.z = 0;
  engine::Camera* cam = _mainCamera.get();
  return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

void FireWork::MoveMini(engine::Vec3 p) {
  // Only x and y follow the pointer; the effect keeps its own depth.
  if (engine::Transform* mini = _tran_MiniFirework.get()) mini->SetPosition({p.x, p.y, mini->position().z});
}

void FireWork::Update() {
  const bool down = engine::Input::GetMouseButtonDown(0);
  const bool held = engine::Input::GetMouseButton(0);
  const bool up = engine::Input::GetMouseButtonUp(0);
  if (!down && !held && !up) return;
  // A press on the overlay (Home, Sound, Vibration) belongs to its button: no sparkle, no burst.
  if (down) pressOnInterface_ = engine::EventSystem::IsPointerOverGameObject();
  if (pressOnInterface_) {
    // The release frame clears the latch but still returns, so a press that began on a button and
    // slid onto the sky makes no burst.
    if (up) pressOnInterface_ = false;
    return;
  }
  const engine::Vec3 p = PointerWorld();
  if (down) {
    // Moved before Play, so that the first world-space particles do not appear where the last
    // gesture ended.
    MoveMini(p);
    if (engine::ParticleSystem* mini = parMini.get()) mini->Play();
  }
  if (held || down) MoveMini(p);
  if (up) Burst(p);
}

void FireWork::Burst(engine::Vec3 p) {
  if (!_tran_Firework.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(_tran_Firework.size()));
    if (const engine::GameObject* tpl = _tran_Firework[pick].get()) {
      engine::GameObject* copy = engine::Instantiate(tpl);
      engine::Transform* t = copy->transform();
      t->SetPosition({p.x, p.y, t->position().z});
      // The lifetime must outlast the slowest burst: a willow star burns up to 2.8 s and its last
      // streak particles live up to 1.5 s more, 4.3 s in all.
      StartRoutine(DestroyLater(copy, kBurstLifetime));
    }
  }
  if (engine::ParticleSystem* mini = parMini.get()) mini->Stop();
  // The bang respects the sound switch like every other sound of the app.
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (engine::AudioSource* audio = _audio.get(); audio && settings && settings->IsSoundOn())
    audio->PlayOneShot(audio->clip());
  if (settings && settings->IsVibration()) engine::device::Vibrate();
}

// The Ref is taken by value so that it lives in the coroutine across the wait, and it is looked up
// again afterwards in case the copy has already gone.
engine::Routine FireWork::DestroyLater(engine::Ref<engine::GameObject> copy, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (engine::GameObject* obj = copy.get()) engine::Destroy(obj);
}

}  // namespace Game_13
