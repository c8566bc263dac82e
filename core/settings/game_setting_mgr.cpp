// GameSettingMgr: persisted switches and the sound-change event.
#include "core/settings/game_setting_mgr.hpp"

#include "core/data/data_api_controller.hpp"
#include "core/data/data_path.hpp"
#include "core/design_pattern/data_trigger.hpp"

#include <stdexcept>

namespace {
// Keeps run-time copies of the player's switches in step with the stored record. Initilize loads
// them and subscribes to the record's changes. The setters all go through SetPersisted, whose
// UpdateInfo call comes back into OnInfoChange before the copy is updated. Api throws rather than
// return null, so loading and saving stop with an exception when the data controller is absent.
DataAPIController& Api() {
  DataAPIController* api = DataAPIController::Instance();
  if (!api) throw std::runtime_error("GameSettingMgr: DataAPIController is missing");
  return *api;
}
}  // namespace

void GameSettingMgr::Initilize(std::function<void()> callBack) {
  // Keeps a repeated Initilize from subscribing twice; OnDestroy resets the flag.
  if (!registered_) {
    DataTrigger::RegisterValueChange(DataPath::INFO, this, &GameSettingMgr::OnInfoChange);
    registered_ = true;
  }
  playerInfo = Api().GetPlayerInfo();
  if (!playerInfo) throw std::runtime_error("GameSettingMgr: the stored document has no PlayerInfo");
  isSoundOn = playerInfo->sound;
  isVibration = playerInfo->vibrate;
  isRate = playerInfo->israte;
  isFirstPlay = playerInfo->isfirstplay;
  if (callBack) callBack();
}

void GameSettingMgr::SetPersisted(bool& backing, bool PlayerInfo::*field, bool value) {
  if (value != backing) {
    if (!playerInfo) throw std::runtime_error("GameSettingMgr: Initilize has not run");
    (*playerInfo).*field = value;
    // When sound is turned off, the record already says false while isSoundOn is still true, so
    // OnInfoChange, run inside this call, finds them different and raises the event.
    Api().UpdateInfo(playerInfo);
  }
  backing = value;
}

void GameSettingMgr::SetIsSoundOn(bool value) { SetPersisted(isSoundOn, &PlayerInfo::sound, value); }
void GameSettingMgr::SetIsVibration(bool value) { SetPersisted(isVibration, &PlayerInfo::vibrate, value); }
void GameSettingMgr::SetIsFirstPlay(bool value) { SetPersisted(isFirstPlay, &PlayerInfo::isfirstplay, value); }
void GameSettingMgr::SetIsRate(bool value) { SetPersisted(isRate, &PlayerInfo::israte, value); }

void GameSettingMgr::OnInfoChange(const std::any& value) {
  // Tests the record held so far, which SetPersisted has already edited in place, not the incoming
  // value.
  if (playerInfo && isSoundOn != playerInfo->sound && OnSoundChange.HasListeners()) OnSoundChange.Invoke();
  playerInfo = AsRecord<PlayerInfo>(value);
}

void GameSettingMgr::OnDestroy() {
  if (registered_) DataTrigger::UnRegisterValueChange(DataPath::INFO, this, &GameSettingMgr::OnInfoChange);
  registered_ = false;
  SingletonComponent::OnDestroy();
}
