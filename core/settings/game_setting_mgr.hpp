// GameSettingMgr: the user's switches at run time (sound, vibration,
// first-play, rated) mirrored from PlayerInfo, plus the name and start time of
// the toy being played. The four switches are persisted: setting one to a new
// value writes the PlayerInfo record through DataAPIController::UpdateInfo
// (which runs the "info" listeners and writes the document) and only then
// updates the value read back, so OnSoundChange handlers still read the old
// IsSoundOn(). Setting a switch to its current value does nothing.
//
// Toys with audio sources of their own:
//   src->SetMute(!mgr->IsSoundOn());
//   mgr->OnSoundChange.Add(this, &MyToy::OnSoundChange);     // in Start
//   void MyToy::OnSoundChange() { src->SetMute(GameSettingMgr::Instance()->IsSoundOn()); }
//   void MyToy::OnDestroy() {  // the manager may already be gone when the app shuts down
//     if (auto* mgr = GameSettingMgr::Instance()) mgr->OnSoundChange.Remove(this, &MyToy::OnSoundChange);
//   }
// A handler bound to a component is skipped once that component is destroyed.
#pragma once

#include "core/data/player_info.hpp"
#include "core/design_pattern/event.hpp"
#include "core/design_pattern/singleton_component.hpp"

#include <any>
#include <functional>
#include <memory>
#include <string>

class GameSettingMgr : public TesselBase::Base::DesignPattern::SingletonComponent<GameSettingMgr> {
  PL_COMPONENT(GameSettingMgr)

 public:
  using SoundChangeEvent = TesselBase::Base::DesignPattern::Event<>;

  /// Registers the "info" listener, copies the switches from the stored PlayerInfo, calls `callBack`.
  void Initilize(std::function<void()> callBack = {});

  bool IsSoundOn() const { return isSoundOn; }
  /// Persisted: writes PlayerInfo.sound when it changes (raising OnSoundChange before the value flips).
  void SetIsSoundOn(bool value);
  bool IsVibration() const { return isVibration; }
  /// Persisted: writes PlayerInfo.vibrate when it changes.
  void SetIsVibration(bool value);
  bool IsFirstPlay() const { return isFirstPlay; }
  /// Persisted: writes PlayerInfo.isfirstplay when it changes.
  void SetIsFirstPlay(bool value);
  bool IsRate() const { return isRate; }
  /// Persisted: writes PlayerInfo.israte when it changes.
  void SetIsRate(bool value);

  /// Engine time (seconds since start) at which the current toy was opened; not persisted.
  float TimeStartLevel() const { return timeStartLevel; }
  void SetTimeStartLevel(float value) { timeStartLevel = value; }
  /// Name of the current toy; not persisted.
  const std::string& NameLevelPlay() const { return nameLevelPlay; }
  void SetNameLevelPlay(std::string value) { nameLevelPlay = std::move(value); }

  /// The PlayerInfo record last received from the data store (nullptr before Initilize).
  const std::shared_ptr<PlayerInfo>& player_info() const { return playerInfo; }

  /// Unregisters the "info" listener (the manager normally lives for the whole process).
  void OnDestroy() override;

 private:
  /// The "info" listener: raises OnSoundChange when the stored sound differs from IsSoundOn, keeps the record.
  void OnInfoChange(const std::any& value);
  /// Writes `value` into `field` of playerInfo and stores the record when it differs from `backing`.
  void SetPersisted(bool& backing, bool PlayerInfo::*field, bool value);

  std::shared_ptr<PlayerInfo> playerInfo;
  bool isSoundOn = true;

 public:
  /// Raised when the sound switch flips, while IsSoundOn() still returns the previous value.
  SoundChangeEvent OnSoundChange;

 private:
  bool isVibration = true;
  bool isFirstPlay = false;
  bool isRate = false;
  float timeStartLevel = 0;
  std::string nameLevelPlay;
  bool registered_ = false;

  PL_FIELDS(playerInfo, isSoundOn, OnSoundChange, isVibration, isFirstPlay, isRate, timeStartLevel, nameLevelPlay)
};
