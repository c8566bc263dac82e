// Vibration: static wrapper of the device vibrator. The device layer
// (engine::device) stands in for the Android vibrator service on every
// platform, so the operations simply forward to it.
#pragma once

#include <cstdint>
#include <vector>

class Vibration {
 public:
  /// The vibrator's default vibration.
  static void Vibrate();
  /// Vibrates for `milliseconds`.
  static void Vibrate(int64_t milliseconds);
  /// Vibrates with a pattern of off/on durations (ms), repeating from index `repeat` (-1: once).
  static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
  /// Whether the device has a vibrator (true on the headless twin).
  static bool HasVibrator();
  /// Stops the current vibration.
  static void Cancel();

 private:
  /// Kept from the Android original, where every call went through the Java bridge.
  static bool isAndroid() { return true; }
};
