/*
 * Reads a simulated safe area from an environment variable and stores it in the shared screen
 * state. The parser accepts the text whole or not at all, and both an unset and a rejected value
 * fall back to the full display with the override flag cleared.
 */
#include "platform/ui/safe_area.hpp"

#include "platform/engine/screen.hpp"
#include "platform/log/log.hpp"

#include <charconv>
#include <cstdlib>
#include <string>

namespace engine {

std::optional<Rect> ParseSafeArea(std::string_view text) {
  float v[4];
  size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const char* begin = text.data() + pos;
    const char* end = text.data() + text.size();
    // from_chars skips no leading spaces, hence the loops around it, and it takes an explicit end
    // because a string_view need not be null-terminated.
    auto [ptr, ec] = std::from_chars(begin, end, v[i]);
    if (ec != std::errc() || ptr == begin) return std::nullopt;
    pos = static_cast<size_t>(ptr - text.data());
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (i < 3) {
      if (pos >= text.size() || text[pos] != ',') return std::nullopt;
      ++pos;
    }
  }
  if (pos != text.size() || v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return Rect{v[0], v[1], v[2], v[3]};
}

void ApplySafeAreaFromEnvironment() {
  // Called on every frame: the setting is logged when it changes, not each time.
  static std::string last_env;
  ScreenState& s = Screen::State();
  Rect whole{0, 0, static_cast<float>(s.display_width), static_cast<float>(s.display_height)};
  const char* env = std::getenv("PLUMORA_SAFE_AREA");
  const std::string text = env ? env : "";
  // Compared before last_env is overwritten; last_env starts empty, so an unset variable logs
  // nothing.
  const bool changed = text != last_env;
  last_env = text;
  if (!text.empty()) {
    if (auto r = ParseSafeArea(text)) {
      s.safe_area = *r;
      s.safe_area_overridden = true;
      if (changed) Log::Info("Safe area from PLUMORA_SAFE_AREA: " + text);
      return;
    }
    if (changed) Log::Warning("PLUMORA_SAFE_AREA=\"" + text + "\" is not x,y,w,h; using the whole screen");
  }
  s.safe_area = whole;
  s.safe_area_overridden = false;
}

}  // namespace engine
