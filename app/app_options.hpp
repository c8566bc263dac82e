// Command line of the plumora executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plumora {

/// A file to write at a moment of the run: "FILE@SECONDS".
struct TimedCapture {
  std::string path;
  double at = 0;
};

struct AppOptions {
  bool headless = false;
  std::optional<double> quit_after;  // seconds
  std::string data_dir;
  std::string script;
  std::vector<TimedCapture> screenshots;
  std::vector<TimedCapture> scene_dumps;
  std::string export_sounds_dir;
  std::string export_icons_dir;
  bool deliver_notifications = false;
  std::optional<uint32_t> seed;  // random seed; none: one from the operating system
  bool help = false;
  bool version = false;
};

/// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string* error);
/// The usage text.
std::string UsageText();
/// "plumora <version>", the first line of --version.
std::string VersionText();

}  // namespace plumora
