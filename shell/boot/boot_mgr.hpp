// BootMgr: the start-up chain of the app, run from the boot scene (0):
// resolution cap and frame rate, keep the boot tree alive, load or create the
// stored data, initialise the settings, show the start view and load the home
// scene behind the loading overlay; once the home scene is in and the bar has
// finished, start analytics and the remote configuration fetch. On quit it
// counts one more use of the app and schedules the daily reminders.
#pragma once

#include "platform/scene/component.hpp"

class BootMgr : public engine::Component {
  PL_COMPONENT(BootMgr)

 public:
  /// Render width the resolution is capped at, pixels.
  static constexpr int kMaxWidth = 720;

  /// Step 1: resolution, frame rate, survive loads, then InitData.
  void Start() override;
  /// Clears the first-play flag, adds one to seasonumber, stores the record, schedules the reminders.
  void OnApplicationQuit() override;

  /// The render size for a screen of `width` x `height` (unchanged up to kMaxWidth wide).
  static void CappedResolution(int width, int height, int* out_width, int* out_height);

 private:
  void Step2_Settings();
  void Step3_ShowAndLoad();
  void Step4_Services();
};
