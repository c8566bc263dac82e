/*
 * Builds the canvas whose units follow the screen's width.
 */
#include "toys/toy_kit/toy_canvas.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/rect_transform.hpp"

namespace toy_kit {

engine::GameObject* MakeToyCanvas(const std::string& name) {
  engine::GameObject* go = engine::CreateUiObject(name);
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  // At 0 the height has no say: screens of 1440 x 2560 and 1440 x 3200 both show one unit as 2
  // pixels.
  scaler->SetMatchWidthOrHeight(0);
  go->AddComponent<engine::Canvas>()->SetScaler(scaler);
  return go;
}

}  // namespace toy_kit
