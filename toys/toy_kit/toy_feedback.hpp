// The vibration rule shared by the toys: the device's default short
// vibration fires only while vibration is on; without a settings manager it
// never does. (One-shots on a toy's own source: pop_effect::PlayIfSoundOn.)
#pragma once

namespace toy_kit {

/// The device's default short vibration when vibration is on.
void VibrateIfOn();

}  // namespace toy_kit
