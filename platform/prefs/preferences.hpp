// Persistent key-value preferences, kept as prefs.json (a JSON object of
// key to string) in the data folder. Every change is written at once and
// atomically, so a crash mid-write leaves the previous file whole. An
// unreadable file is kept aside as a dated backup and the store starts empty.
#pragma once

#include <map>
#include <string>

namespace engine {

class Preferences {
 public:
  static bool HasKey(const std::string& key);
  /// The stored text, or `fallback` when the key is absent.
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  /// Stores the text and writes the file.
  static void SetString(const std::string& key, const std::string& value);
  static int GetInt(const std::string& key, int fallback = 0);
  static void SetInt(const std::string& key, int value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes the file now (changes are written anyway).
  static void Save();
  /// Forgets the in-memory copy; the next call reads the file again (tests, data-dir changes).
  static void Reload();
  /// Path of prefs.json.
  static std::string FilePath();
};

/// Copies `text` beside `path` as "<stem>.corrupt-<UTC timestamp><ext>"; returns the backup path or "".
std::string WriteCorruptBackup(const std::string& path, const std::string& text);

}  // namespace engine
