// PlayView: Home, Sound and Vibration.
#include "shell/views/play_view.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/input/input.hpp"
#include "platform/time/time.hpp"
#include "services/analytics/analytics_mgr.hpp"
#include "shell/catalogue/loading_scene_mgr.hpp"
#include "shell/views/view_mgr.hpp"

void PlayView::Start() {
  // The buttons are template fields; one that is not set is skipped and the others still work.
  if (btn_Home) btn_Home->on_click().AddListener([this] { OnClickHome(); });
  if (btn_Sound) btn_Sound->on_click().AddListener([this] { OnClickSound(); });
  if (btn_Vibration) btn_Vibration->on_click().AddListener([this] { OnClickVibration(); });
}

void PlayView::Update() {
  // The view stays active while it fades out, so without back_taken_ a second press in that half
  // second would run OnClickHome again.
  if (!engine::Input::BackPressed() || back_taken_) return;
  back_taken_ = true;
  OnClickHome();
}

void PlayView::On_Setup(const std::shared_ptr<ParamView>& param) {
  // The same PlayView object is shown again for each toy, so each showing must re-arm the back
  // key.
  back_taken_ = false;
  GameSettingMgr* settings = GameSettingMgr::Instance();
  ShowSoundIcon(settings->IsSoundOn());
  ShowVibrationIcon(settings->IsVibration());
}

void PlayView::ShowSoundIcon(bool on) {
  if (_iconSound) _iconSound->SetSprite(on ? _sprite_Sound_On : _sprite_Sound_Off);
}

void PlayView::ShowVibrationIcon(bool on) {
  if (_iconVibration) _iconVibration->SetSprite(on ? _sprite_Vibration_On : _sprite_Vibration_Off);
}

void PlayView::OnClickSound() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  settings->SetIsSoundOn(!settings->IsSoundOn());
  // Reads the switch back after setting it, so the icon shows what the settings hold.
  ShowSoundIcon(settings->IsSoundOn());
}

void PlayView::OnClickVibration() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  settings->SetIsVibration(!settings->IsVibration());
  ShowVibrationIcon(settings->IsVibration());
}

void PlayView::OnClickHome() {
  // SwitchView only starts the fade-out and returns; the report and the scene load below follow at
  // once, while the overlay is still fading.
  ViewMgr::Instance()->SwitchView(ViewIndex::StartView);
  GameSettingMgr* settings = GameSettingMgr::Instance();
  // Seconds to minutes: 90 s since the level start is sent as 1.5.
  float minutes = (engine::Time::Now() - settings->TimeStartLevel()) / 60.0f;
  AnalyticsMgr::Instance()->Analytics_SendEvent_LevelTimePlay(settings->NameLevelPlay(), minutes);
  LoadingSceneMgr::Instance()->LoadSceneByIndex(1);
}
