// BootMgr: the start-up chain and the quit handler.
#include "shell/boot/boot_mgr.hpp"

#include "core/data/data_api_controller.hpp"
#include "core/settings/game_setting_mgr.hpp"
#include "platform/engine/screen.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"
#include "services/analytics/analytics_mgr.hpp"
#include "services/remote_config/remote_controller.hpp"
#include "shell/catalogue/loading_scene_mgr.hpp"
#include "shell/notifications/notification_mgr.hpp"
#include "shell/views/view_mgr.hpp"

#include <limits>

// Runs start-up as a chain of callbacks: Start passes Step2_Settings to InitData, which passes
// Step3_ShowAndLoad to Initilize, which passes Step4_Services to the scene load. A null singleton
// ends the chain at that step, so nothing after it runs. OnApplicationQuit stands apart and
// updates the player record. CappedResolution keeps the aspect ratio: 1080 x 1920 becomes 720 x
// 1280, multiplied in long long so that a large height cannot overflow int.
void BootMgr::CappedResolution(int width, int height, int* out_width, int* out_height) {
  if (width > kMaxWidth) {
    *out_width = kMaxWidth;
    *out_height = static_cast<int>(static_cast<long long>(height) * kMaxWidth / width);
  } else {
    *out_width = width;
    *out_height = height;
  }
}

void BootMgr::Start() {
  int w = engine::Screen::width();
  int h = engine::Screen::height();
  if (w > kMaxWidth) {
    int cw = 0, ch = 0;
    CappedResolution(w, h, &cw, &ch);
    engine::Screen::SetResolution(cw, ch, true);
  }
  // The cap holds for every later window size too (resizes, F11), whatever size it started at.
  engine::Screen::CapRenderWidth(kMaxWidth);
  engine::Time::SetTargetFrameRate(60);
  // Step 3 loads scene 1; without this the managers under this object would go with the boot
  // scene.
  engine::World::Current().DontDestroyOnLoad(game_object());
  DataAPIController* api = DataAPIController::Instance();
  if (!api) return;
  api->InitData([this] { Step2_Settings(); });
}

void BootMgr::Step2_Settings() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (!settings) return;
  settings->Initilize([this] { Step3_ShowAndLoad(); });
}

void BootMgr::Step3_ShowAndLoad() {
  ViewMgr* views = ViewMgr::Instance();
  if (!views) return;
  views->SwitchView(ViewIndex::StartView);
  LoadingSceneMgr* loading = LoadingSceneMgr::Instance();
  if (!loading) return;
  // The load finishes later, so the callback holds a Ref and tests it before touching this object.
  engine::Ref<BootMgr> self(this);
  loading->LoadSceneByIndex(1, [self] {
    if (self) self->Step4_Services();
  });
}

void BootMgr::Step4_Services() {
  AnalyticsMgr* analytics = AnalyticsMgr::Instance();
  if (!analytics) return;
  analytics->Initilize();
  RemoteController* remote = RemoteController::Instance();
  if (!remote) return;
  remote->Initilize();
}

void BootMgr::OnApplicationQuit() {
  DataAPIController* api = DataAPIController::Instance();
  if (!api) return;
  std::shared_ptr<PlayerInfo> info = api->GetPlayerInfo();
  // Without a record nothing is stored, and the reminders below are not scheduled either.
  if (!info) return;
  if (info->isfirstplay) info->isfirstplay = false;
  // The count stops at its largest value rather than wrapping to a negative one.
  if (info->seasonumber < std::numeric_limits<int>::max()) info->seasonumber += 1;
  // Stored after both edits, so a single update carries the flag and the count.
  api->UpdateInfo(info);
  NotificationMgr notificationMgr;  // its constructor schedules the reminders
}
