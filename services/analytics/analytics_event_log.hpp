// AnalyticsEventLog: where the desktop stand-ins of the analytics services
// put their events: one JSON line per event,
//   {"time": "2024-05-01T10:15:00.123Z", "event": "LevelStart", "params": {"LevelName": "Game_63"}}
// appended to a file below the data folder (analytics/vendor.jsonl,
// analytics/sdk.jsonl). Parameters keep the order they were given in.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// A parameter value: 64-bit integer, float or string.
using AnalyticsValue = std::variant<int64_t, double, std::string>;
/// Parameters in the order given.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsEventLog {
 public:
  /// A log in the data folder file `relative_path` (e.g. "analytics/vendor.jsonl").
  explicit AnalyticsEventLog(std::string relative_path);
  /// Appends one event line. A file that cannot be written is reported by one warning per log and skipped.
  void Append(const std::string& event, const AnalyticsParams& params);
  /// Full path of the file (resolved in the data folder at each call).
  std::string path() const;

  /// `value` as the double whose shortest decimal form is that of the float (1.5f -> 1.5, 0.1f -> 0.1).
  static double FloatAsDouble(float value);
  /// `value` with one decimal digit, half away from zero on its shortest decimal form ("0.0" format).
  static std::string FormatOneDecimal(float value);

 private:
  std::string relative_path_;
  bool warned_ = false;
};
