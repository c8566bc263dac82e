/*
 * Holds the preferences as one string map for the whole process, filled from disk on first use.
 * Readers and writers reach it through Loaded(), which parses the file once and then keeps handing
 * back the same map. A change alters the map first, then Write() saves the complete map again, not
 * just the changed key. Reload() empties the optional, and that alone makes the next access parse
 * again.
 */
#include "platform/prefs/preferences.hpp"

#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"
#include "platform/prefs/json_limits.hpp"

#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>

namespace engine {
namespace {

std::optional<std::map<std::string, std::string>>& Store() {
  static std::optional<std::map<std::string, std::string>> store;
  return store;
}

std::map<std::string, std::string>& Loaded() {
  auto& store = Store();
  if (store) return *store;
  // Created before the read, so a missing or broken file still counts as loaded and is not tried
  // again until Reload().
  store.emplace();
  std::string path = Preferences::FilePath();
  std::string text;
  if (!ReadFile(path, &text)) return *store;
  try {
    std::string why;
    // Checked before parsing, so text beyond the size or depth limit takes the same backup path as
    // a syntax error.
    if (!CheckJsonBounds(text, kMaxDataFileBytes, kMaxJsonDepth, &why)) throw std::runtime_error(why);
    auto j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    for (auto& [k, v] : j.items()) {
      // Other value types are kept as their JSON text: a bare 5 becomes "5", which GetInt can
      // read, and the next Write() stores it as a string.
      if (v.is_string())
        (*store)[k] = v.get<std::string>();
      else
        (*store)[k] = v.dump();
    }
  } catch (const std::exception& e) {
    // The backup must come first: the next Write() replaces the file at this path.
    std::string backup = WriteCorruptBackup(path, text);
    Log::Warning("Preferences file " + path + " is unreadable (" + e.what() + "); kept as " + backup +
                 ", starting with empty preferences");
    store->clear();
  }
  return *store;
}

void Write() {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : Loaded()) j[k] = v;
  std::string error;
  if (!WriteFileAtomic(Preferences::FilePath(), j.dump(), &error))
    Log::Error("Preferences could not be written to " + Preferences::FilePath() + ": " + error);
}

}  // namespace

std::string Preferences::FilePath() { return DataDir::File("prefs.json"); }
bool Preferences::HasKey(const std::string& key) { return Loaded().count(key) > 0; }

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  auto& s = Loaded();
  auto it = s.find(key);
  return it == s.end() ? fallback : it->second;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  Loaded()[key] = value;
  Write();
}

int Preferences::GetInt(const std::string& key, int fallback) {
  try {
    // std::stoi takes a leading number, so "12abc" gives 12; text with no number or one out of
    // range throws and yields the fallback.
    return HasKey(key) ? std::stoi(GetString(key)) : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

void Preferences::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

void Preferences::DeleteKey(const std::string& key) {
  if (Loaded().erase(key)) Write();
}

void Preferences::DeleteAll() {
  Loaded().clear();
  Write();
}

void Preferences::Save() { Write(); }
void Preferences::Reload() { Store().reset(); }

std::string WriteCorruptBackup(const std::string& path, const std::string& text) {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", std::gmtime(&now));
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // A dot counts as the start of the extension only after the last slash: "a.b/prefs" has none,
  // while "a/prefs.json" splits into "a/prefs" and ".json".
  std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? path.substr(0, dot) : path;
  std::string ext = stem.size() < path.size() ? path.substr(stem.size()) : "";
  std::string backup = stem + ".corrupt-" + stamp + ext;
  std::string error;
  if (!WriteFileAtomic(backup, text, &error)) {
    Log::Error("Backup " + backup + " could not be written: " + error);
    return "";
  }
  return backup;
}

}  // namespace engine
