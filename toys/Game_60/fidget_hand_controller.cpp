// FidgetHandController: an input step that decides nothing.
#include "toys/Game_60/fidget_hand_controller.hpp"

#include "platform/input/input.hpp"

namespace Game_60 {

void FidgetHandController::Start() {}

void FidgetHandController::Update() { (void)engine::Input::GetMouseButtonDown(0); }

}  // namespace Game_60
