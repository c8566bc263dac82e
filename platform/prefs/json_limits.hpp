// Bounds for JSON read from disk or the network, checked before parsing:
// nesting deep enough would overflow the stack when the parsed value is later
// dumped or copied, and a huge text would take the memory with it.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// Deepest nesting of arrays and objects accepted anywhere.
inline constexpr int kMaxJsonDepth = 64;
/// Largest data file (preferences, reminders, scripts) read from disk, bytes.
inline constexpr size_t kMaxDataFileBytes = 4u << 20;
/// Largest configuration document accepted from the network, bytes.
inline constexpr size_t kMaxConfigJsonBytes = 1u << 20;

/// True when `text` is at most `max_bytes` long and nests arrays and objects at most `max_depth` deep
/// (brackets inside strings do not count). Otherwise false, with the reason in `why`. Linear, no allocation.
bool CheckJsonBounds(std::string_view text, size_t max_bytes, int max_depth, std::string* why = nullptr);

/// `j` as an integer in [lo, hi]; throws std::out_of_range naming `what` when it is not a JSON integer in
/// that range (a float, a huge number), so that nothing read from outside is converted out of range.
template <class Json>
int64_t CheckedInteger(const Json& j, const char* what, int64_t lo, int64_t hi) {
  if (j.is_number_unsigned()) {
    const auto v = j.template get<uint64_t>();
    if (v <= static_cast<uint64_t>(hi) && static_cast<int64_t>(v) >= lo) return static_cast<int64_t>(v);
  } else if (j.is_number_integer()) {
    const auto v = j.template get<int64_t>();
    if (v >= lo && v <= hi) return v;
  }
  throw std::out_of_range(std::string(what) + " is not an integer from " + std::to_string(lo) + " to " +
                          std::to_string(hi));
}

/// The member `key` of `j` checked as above, or `fallback` when absent.
template <class Json>
int64_t CheckedInteger(const Json& j, const char* key, int64_t fallback, int64_t lo, int64_t hi) {
  return j.contains(key) ? CheckedInteger(j.at(key), key, lo, hi) : fallback;
}

/// `j` as a finite number within [-limit, limit]; throws std::out_of_range naming `what` otherwise.
template <class Json>
double CheckedNumber(const Json& j, const char* what, double limit) {
  if (j.is_number()) {
    const double v = j.template get<double>();
    if (std::isfinite(v) && std::fabs(v) <= limit) return v;
  }
  throw std::out_of_range(std::string(what) + " is not a number within +-" + std::to_string(limit));
}

}  // namespace engine
