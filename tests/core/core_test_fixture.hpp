// Fixture for core tests: a fresh engine (EngineTest) with clean process-wide
// registries, and a helper that builds the boot managers the way the boot
// scene holds them (data store, facade, settings, shared sound source).
#pragma once

#include "core/data/data_api_controller.hpp"
#include "core/data/data_base_model.hpp"
#include "core/design_pattern/data_trigger.hpp"
#include "core/design_pattern/pooling_object.hpp"
#include "core/settings/game_setting_mgr.hpp"
#include "core/settings/sound_base.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/device/device_services.hpp"
#include "platform/scene/game_object.hpp"
#include "support/engine_fixture.hpp"

namespace core_testing {

class CoreTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataTrigger::Clear();
    TesselBase::Base::DesignPattern::PoolingObject::Clear();
    engine::device::ClearRecorded();
  }
  void TearDown() override {
    EngineTest::TearDown();
    DataTrigger::Clear();
  }

  /// Data store and facade on one object; InitData has run when `init` is true.
  DataAPIController* MakeData(bool init = true) {
    engine::GameObject* go = engine::GameObject::Create("Data");
    model_ = go->AddComponent<DataBaseModel>();
    api_ = go->AddComponent<DataAPIController>();
    api_->model = model_;
    if (init) api_->InitData();
    return api_;
  }

  /// Data store, settings manager (initialised) and the shared sound source.
  void MakeBoot() {
    MakeData();
    engine::GameObject* go = engine::GameObject::Create("Settings");
    settings_ = go->AddComponent<GameSettingMgr>();
    settings_->Initilize();
    engine::GameObject* snd = engine::GameObject::Create("SoundBase");
    sound_ = snd->AddComponent<SoundBase>();
    sound_->SetAudioSource(snd->AddComponent<engine::AudioSource>());
  }

  DataBaseModel* model_ = nullptr;
  DataAPIController* api_ = nullptr;
  GameSettingMgr* settings_ = nullptr;
  SoundBase* sound_ = nullptr;
};

}  // namespace core_testing
