// ButtonUI and ButtonIcon: the catalogue's scene buttons.
#include "shell/catalogue/button_ui.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/time/time.hpp"
#include "services/analytics/analytics_mgr.hpp"
#include "shell/catalogue/loading_scene_mgr.hpp"
#include "shell/views/view_mgr.hpp"

// Turns button presses into scene loads through LoadingSceneMgr, with ButtonUI also recording the
// toy's start first. ButtonUI finds its button on its own object, while ButtonIcon needs SetButton
// called before Start, or no listener is attached.
void ButtonUI::Start() {
  btn_Scene = GetComponent<engine::Button>();
  if (btn_Scene) btn_Scene->on_click().AddListener([this] { OnClick(); });
}

void ButtonUI::OnClick() {
  ViewMgr::Instance()->SwitchView(ViewIndex::PlayView);
  GameSettingMgr* settings = GameSettingMgr::Instance();
  // Time and name are recorded before the load is requested.
  settings->SetTimeStartLevel(engine::Time::Now());
  settings->SetNameLevelPlay(nameChange);
  AnalyticsMgr::Instance()->Analytics_SendEvent_LevelStart(nameChange);
  if (numberScene == -1)
    LoadingSceneMgr::Instance()->LoadSceneByName(nameChange);
  else
    LoadingSceneMgr::Instance()->LoadSceneByIndex(numberScene);
}

void ButtonIcon::Start() {
  if (btn_Scene) btn_Scene->on_click().AddListener([this] { OnClick(); });
}

void ButtonIcon::OnClick() {
  // Only -1 selects the name: 1 loads scene index 1 and ignores nameSceneChange.
  if (numberSceneChange == -1)
    LoadingSceneMgr::Instance()->LoadSceneByName(nameSceneChange);
  else
    LoadingSceneMgr::Instance()->LoadSceneByIndex(numberSceneChange);
}
