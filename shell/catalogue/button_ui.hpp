// ButtonUI: a toy's card in the home catalogue. Pressing it switches the
// overlay to PlayView, records which toy started and when, reports the start
// to analytics and loads the toy's scene (by index, or by name when
// numberScene is -1).
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/button.hpp"

#include <string>

class ButtonUI : public engine::Component {
  PL_COMPONENT(ButtonUI)

 public:
  /// The toy's name: the play-time record name and, with numberScene -1, the scene to load.
  std::string nameChange;
  /// Index of the toy's scene; -1 loads the scene named nameChange.
  int numberScene = -1;
  /// The button on this object (found at Start).
  engine::Ref<engine::Button> btn_Scene;

  /// Finds the button on this object and attaches the press handler.
  void Start() override;
  /// The press: PlayView, start time and name, analytics, scene load.
  void OnClick();

  PL_FIELDS(nameChange, numberScene, btn_Scene)
  PL_OPERATIONS(OnClick)
};

/// A plain scene-change button: no view switch, no analytics.
class ButtonIcon : public engine::Component {
  PL_COMPONENT(ButtonIcon)

 public:
  /// Scene index to load; -1 loads nameSceneChange.
  int numberSceneChange = -1;
  std::string nameSceneChange = "-1";

  /// Sets the button (scene content).
  void SetButton(engine::Button* button) { btn_Scene = button; }
  /// Attaches the press handler.
  void Start() override;
  /// The press: loads the scene by index or by name.
  void OnClick();

  PL_FIELDS(numberSceneChange, nameSceneChange, btn_Scene)
  PL_OPERATIONS(OnClick)

 private:
  engine::Ref<engine::Button> btn_Scene;
};
