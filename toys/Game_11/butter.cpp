// Butter and ButterLine: squash and reset of the pats.
#include "toys/Game_11/butter.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/Game_11/butter_controller.hpp"
#include "toys/Game_11/butter_line.hpp"

namespace Game_11 {

namespace {

// A picture drawn uniformly from `pictures`, or null when there is none.
engine::TexturePtr Pick(const std::vector<engine::TexturePtr>& pictures) {
  // Without this check the index 0 would read past the end of an empty list.
  if (pictures.empty()) return nullptr;
  return pictures[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pictures.size())))];
}

}  // namespace

void Butter::OnReset() {
  // Looks the renderer up only when the scene set none. OnHit does no lookup of its own and skips
  // the picture when this is empty.
  if (!_butterData._spriteRenderer) _butterData._spriteRenderer = GetComponent<engine::SpriteRenderer>();
  _butterData.set_isHit(false);
  if (engine::SpriteRenderer* r = _butterData._spriteRenderer.get()) r->sprite = Pick(_butterData.m_SpriteStart);
}

void Butter::OnHit() {
  if (_butterData.isHit()) return;
  ButterController* controller = ButterController::Instance();
  // Leaves before anything changes, so without a controller the pat stays whole and uncounted.
  if (!controller) return;
  // For the last whole pat this reaches 0 and schedules the reset a second later, which leaves
  // time to see the squashed picture.
  controller->SetNumber_Total(controller->Number_Total() - 1);
  if (GameSettingMgr* settings = GameSettingMgr::Instance()) {
    if (settings->IsSoundOn()) controller->Sound_Butter();
    if (settings->IsVibration()) engine::device::Vibrate();
  }
  // Set on the first hit, so further rays of the same slide stop at the check above and count
  // nothing.
  _butterData.set_isHit(true);
  if (engine::SpriteRenderer* r = _butterData._spriteRenderer.get()) r->sprite = Pick(_butterData.m_SpriteEnd);
  controller->SetNumberAll(controller->NumberAll() + 1);
}

void ButterLine::OnReset() {
  for (const engine::Ref<Butter>& b : butters)
    if (Butter* butter = b.get()) butter->OnReset();
}

}  // namespace Game_11
