/*
 * Scans the text once, tracking only string state and bracket depth, to bound size and nesting
 * before parsing.
 */
#include "platform/prefs/json_limits.hpp"

namespace engine {

bool CheckJsonBounds(std::string_view text, size_t max_bytes, int max_depth, std::string* why) {
  if (text.size() > max_bytes) {
    if (why) *why = std::to_string(text.size()) + " bytes, more than the " + std::to_string(max_bytes) + " allowed";
    return false;
  }
  int depth = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // With max_depth 2, [[1]] passes and the third bracket of [[[1]]] fails.
      if (++depth > max_depth) {
        if (why) *why = "nested more than " + std::to_string(max_depth) + " levels deep";
        return false;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Bracket kinds are not matched, and closers at depth zero are ignored.
      --depth;
    }
  }
  return true;
}

}  // namespace engine
