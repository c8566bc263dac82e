// LoadingSceneMgr: every scene change of the app. Shows the loading overlay
// at 10 %, loads the scene asynchronously as the only scene, then counts the
// bar up to 100 % (1.5 s on the first load of the process, 0.5 s after that),
// calls back and hides the overlay. Survives scene loads with the boot tree,
// so its routine runs across the change.
//
//   LoadingSceneMgr::Instance()->LoadSceneByIndex(1, [] { ... });
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

#include <functional>
#include <string>

class LoadingSceneMgr : public TesselBase::Base::DesignPattern::SingletonComponent<LoadingSceneMgr> {
  PL_COMPONENT(LoadingSceneMgr)

 public:
  /// The loading overlay (scene content).
  engine::Ref<engine::GameObject> uiObject;
  /// Filled progress bar (scene content).
  engine::Ref<engine::Image> loadingProgressImage;
  /// Percentage label (scene content).
  engine::Ref<engine::Text> progressLB;
  /// Tip label (scene content; not written here).
  engine::Ref<engine::Text> tipLB;
  /// A load has already run in this process.
  bool isStart = false;
  /// Seconds of the final bar animation of the current load.
  float timeChange = 0.5f;

  /// Starts the indexed load routine; `callBack` (may be absent) runs when the bar reaches 100 %.
  void LoadSceneByIndex(int indexScene, std::function<void()> callBack = {});
  /// Starts the named load routine.
  void LoadSceneByName(const std::string& nameScene, std::function<void()> callBack = {});

  /// The indexed load routine (start it on this component).
  engine::Routine LoadSceneByIndexProgress(int indexScene, std::function<void()> callBack);
  /// The named load routine.
  engine::Routine LoadSceneByNameProgress(std::string nameScene, std::function<void()> callBack);

  /// "NN%" for a progress amount 0..1 (halves round to the even neighbour).
  static std::string PercentText(float amount);

  PL_FIELDS(uiObject, loadingProgressImage, progressLB, tipLB, isStart, timeChange)

 private:
  engine::Routine Progress(int indexScene, std::string nameScene, bool byIndex, std::function<void()> callBack);
  void ShowProgress(float amount);
};
