// Vibration: forwarding to the device layer.
#include "core/settings/vibration.hpp"

#include "platform/device/device_services.hpp"

// Passes each call on with its arguments unchanged and keeps no state; nothing here reads
// GameSettingMgr::IsVibration, so the user's switch has to be applied elsewhere.
void Vibration::Vibrate() { engine::device::Vibrate(); }
void Vibration::Vibrate(int64_t milliseconds) { engine::device::Vibrate(milliseconds); }
void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) { engine::device::Vibrate(pattern, repeat); }
bool Vibration::HasVibrator() { return engine::device::HasVibrator(); }
void Vibration::Cancel() { engine::device::CancelVibration(); }
