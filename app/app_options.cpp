/*
 * Reads the arguments once from left to right into an AppOptions, and holds the usage and version
 * texts. Options that take a value consume the following argument through a shared helper, and the
 * number parsers accept a text only when all of it is used. The first bad argument ends the parse
 * with an error text and no options. Nothing is carried out here: AppMain decides which option
 * takes precedence.
 */
#include "app/app_options.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace plumora {
namespace {

// Writes `out` only on success. strtod stops at the first character it cannot use, so `end` must
// have moved and must stand at the terminator: "1.5" and "1e2" pass, "abc" and "1.5s" do not.
bool ParseSeconds(const std::string& text, double* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || v < 0) return false;
  *out = v;
  return true;
}

bool ParseCapture(const std::string& text, TimedCapture* out) {
  size_t at = text.rfind('@');
  if (at == std::string::npos || at == 0) return false;
  out->path = text.substr(0, at);
  // The path is already stored if this fails, so callers must drop the capture on false.
  return ParseSeconds(text.substr(at + 1), &out->at);
}

}  // namespace

std::string UsageText() {
  return "usage: plumora [options]\n"
         "  --headless                 run without a window or an audio device\n"
         "  --quit-after SECONDS       quit through the normal quit path after SECONDS\n"
         "  --data-dir DIR             use DIR as the data folder\n"
         "  --script FILE              play a JSON array of timed input events\n"
         "  --screenshot FILE@SECONDS  write the frame shown at SECONDS as PNG (repeatable)\n"
         "  --dump-scene FILE@SECONDS  write the scene dump at SECONDS as JSON (repeatable)\n"
         "  --export-sounds DIR        write every synthesised sound as a WAV file and exit\n"
         "  --deliver-notifications    show the reminders that are due and exit\n"
         "  --seed N                   seed the random generator with N and step fixed 1/60 s frames,\n"
         "                             so that a scripted run repeats exactly\n"
         "  --export-icons DIR         write the app icon as DIR/NxN/apps/" PLUMORA_APP_ID ".png and exit\n"
         "  --version                  print the version and exit\n"
         "  --help                     print this text and exit\n"
         "\n"
         "environment:\n"
         "  PLUMORA_DATA_DIR           the data folder (default $XDG_DATA_HOME/plumora or ~/.local/share/plumora)\n"
         "  PLUMORA_CONFIG_HOST        the remote configuration host, e.g. https://config.example.org\n"
         "  PLUMORA_SAFE_AREA=x,y,w,h  a simulated notch: the safe area in display pixels\n"
         "  SDL_AUDIODRIVER=disk       record the mix to a file instead of playing it\n"
         "\n"
         "keys: F11 fullscreen, F1 inspector, Escape back, arrow keys tilt\n";
}

// Has no line break at its end, unlike the usage text; the caller adds one.
std::string VersionText() { return "plumora " PLUMORA_VERSION; }

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the loop's own index, so the value is not parsed again as an option. It is taken as
    // it stands, even when it starts with dashes: "--script --headless" names a script file
    // "--headless". `a` stays bound to the option's element, which keeps later error texts right.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = a + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Only recorded, so a bad argument further on still makes the whole parse fail.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--export-icons") {
      if (!value(&o.export_icons_dir)) return std::nullopt;
    } else if (a == "--deliver-notifications") {
      o.deliver_notifications = true;
    } else if (a == "--quit-after") {
      double s;
      if (!value(&v)) return std::nullopt;
      if (!ParseSeconds(v, &s)) {
        *error = "--quit-after needs a number of seconds, not '" + v + "'";
        return std::nullopt;
      }
      o.quit_after = s;
    } else if (a == "--seed") {
      if (!value(&v)) return std::nullopt;
      char* end = nullptr;
      // strtoull sets errno on overflow but does not clear it on success, so an old value would
      // look like an overflow.
      errno = 0;
      // strtoull would accept a minus sign and wrap the number round. An empty text or a leading
      // '-' therefore skips it, leaving `end` null, which the next check refuses. 4294967295
      // passes; 4294967296 and "12x" do not.
      unsigned long long n = v.empty() || v[0] == '-' ? 0 : std::strtoull(v.c_str(), &end, 10);
      if (!end || *end != '\0' || errno == ERANGE || n > UINT32_MAX) {
        *error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = static_cast<uint32_t>(n);
    } else if (a == "--data-dir") {
      if (!value(&o.data_dir)) return std::nullopt;
      // An empty folder means "not given" to AppMain, which would then quietly use the default
      // one.
      if (o.data_dir.empty()) {
        *error = "--data-dir needs a folder, not an empty text";
        return std::nullopt;
      }
    } else if (a == "--script") {
      if (!value(&o.script)) return std::nullopt;
    } else if (a == "--export-sounds") {
      if (!value(&o.export_sounds_dir)) return std::nullopt;
    } else if (a == "--screenshot" || a == "--dump-scene") {
      TimedCapture c;
      if (!value(&v)) return std::nullopt;
      if (!ParseCapture(v, &c)) {
        *error = a + " needs FILE@SECONDS, not '" + v + "'";
        return std::nullopt;
      }
      (a == "--screenshot" ? o.screenshots : o.scene_dumps).push_back(c);
    } else {
      *error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace plumora
