// LoadingSceneMgr: the load routine behind the progress overlay.
#include "shell/catalogue/loading_scene_mgr.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/world.hpp"
#include "platform/tween/tween.hpp"
#include "shell/catalogue/home_scene.hpp"

#include <cmath>
#include <memory>

namespace {
// Runs each scene change as one routine: overlay up, bar at 10%, asynchronous load, then a tween
// that fills the bar and ends by hiding the overlay. The index and name entry points both funnel
// into Progress, with byIndex telling it which argument is real. It also ties the card picture
// cache to the target scene, queueing pictures for home and releasing them for other scenes.
constexpr int kHomeScene = 1;
}  // namespace

std::string LoadingSceneMgr::PercentText(float amount) {
  // nearbyint follows the current rounding mode, by default half to even: 0.125 gives 12.5 and so
  // "12%", 0.375 gives 37.5 and so "38%".
  return std::to_string(static_cast<long>(std::nearbyint(amount * 100.0f))) + "%";
}

void LoadingSceneMgr::ShowProgress(float amount) {
  if (progressLB) progressLB->SetText(PercentText(amount));
  if (loadingProgressImage) loadingProgressImage->SetFillAmount(amount);
}

void LoadingSceneMgr::LoadSceneByIndex(int indexScene, std::function<void()> callBack) {
  StartRoutine(LoadSceneByIndexProgress(indexScene, std::move(callBack)));
}

void LoadingSceneMgr::LoadSceneByName(const std::string& nameScene, std::function<void()> callBack) {
  StartRoutine(LoadSceneByNameProgress(nameScene, std::move(callBack)));
}

engine::Routine LoadingSceneMgr::LoadSceneByIndexProgress(int indexScene, std::function<void()> callBack) {
  return Progress(indexScene, {}, true, std::move(callBack));
}

engine::Routine LoadingSceneMgr::LoadSceneByNameProgress(std::string nameScene, std::function<void()> callBack) {
  return Progress(-1, std::move(nameScene), false, std::move(callBack));
}

engine::Routine LoadingSceneMgr::Progress(int indexScene, std::string nameScene, bool byIndex,
                                          std::function<void()> callBack) {
  // Read before isStart is set below, since both the bar time and the picture queueing depend on
  // it.
  const bool first_load = !isStart;
  timeChange = isStart ? 0.5f : 1.5f;
  isStart = true;
  if (uiObject) uiObject->SetActive(true);
  // The home grid's card pictures are dropped while a toy is open and painted again on workers from here on,
  // while the overlay covers the screen (the first load's are started once the first frame is shown).
  const engine::SceneInfo* info = byIndex ? engine::SceneRegistry::Find(indexScene) : engine::SceneRegistry::Find(nameScene);
  // An unregistered scene has no info and counts as not home.
  const bool home = info && info->index == kHomeScene;
  if (home && !first_load) shell_ui::PaintCardPicturesAhead();
  engine::World& world = engine::World::Current();
  std::shared_ptr<engine::AsyncOperation> op = byIndex ? world.LoadSceneAsync(indexScene) : world.LoadSceneAsync(nameScene);
  ShowProgress(0.1f);
  auto loaded = engine::WaitUntil([op] { return op->is_done; });  // named: see routine.hpp
  co_await loaded;
  // Released only after the load is done, so the cache stays filled while the old scene can still
  // ask for pictures.
  if (!home) shell_ui::ReleaseCardPictures();

  // The routine ends while the tween still runs, so the lambdas share ownership of the amount
  // instead of pointing at a local.
  auto amount = std::make_shared<float>(0.1f);
  engine::Ref<LoadingSceneMgr> self(this);
  engine::tween::Float(
      this, [amount] { return *amount; }, [amount](float v) { *amount = v; }, 1.0f, timeChange)
      .OnUpdate([self, amount] {
        if (self) self->ShowProgress(*amount);
      })
      .OnComplete([self, callBack, byIndex] {
        // Runs before the overlay is hidden, so whatever it changes is still covered.
        if (callBack) callBack();
        if (!self) return;
        if (byIndex) engine::Log::Info("Loading Scene Complete!");
        if (self->uiObject) self->uiObject->SetActive(false);
      });
}
