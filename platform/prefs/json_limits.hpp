// Bounds for JSON read from disk or the network, checked before parsing:
// nesting deep enough would overflow the stack when the parsed value is later
// dumped or copied, and a huge text would take the memory with it.
#pragma once

#include <cstddef>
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

}  // namespace engine
