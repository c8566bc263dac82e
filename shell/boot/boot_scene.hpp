// The shell's scenes and templates. Scene 0 ("Boot") holds one root,
// "BootMgr", that survives every load: the data store and its facade, the
// settings, the shared sound source, ViewMgr with its view canvas,
// DialogManager with its dialog canvas, LoadingSceneMgr with its overlay,
// analytics, remote configuration, crash reporting and the splash. Scene 1
// ("Home") is the toy catalogue (shell/catalogue/home_scene.hpp).
//
// Canvas sort orders: home 0, views 10, dialogs 20, loading overlay 30, splash 40.
#pragma once

namespace shell_ui {

inline constexpr int kViewsSortOrder = 10;
inline constexpr int kDialogsSortOrder = 20;
inline constexpr int kLoadingSortOrder = 30;
inline constexpr int kSplashSortOrder = 40;

/// Registers scenes 0 and 1 with SceneRegistry and the view and dialog templates with Resources.
/// Runs once from a static initialiser of this file too; calling it again re-registers.
void RegisterShellScenes();
/// Builds the boot scene's objects into the scene being loaded.
void BuildBootScene();

}  // namespace shell_ui
