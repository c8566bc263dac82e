// The app's data folder: PLUMORA_DATA_DIR when set, else
// $XDG_DATA_HOME/plumora, else ~/.local/share/plumora. A command-line
// override wins over all of them.
#pragma once

#include <string>

namespace engine {

class DataDir {
 public:
  /// The folder, created on first use.
  static const std::string& Path();
  /// Overrides the folder (e.g. --data-dir); empty clears the override.
  static void SetOverride(const std::string& path);
  /// Path + "/" + name.
  static std::string File(const std::string& name);
};

/// Creates a folder and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);
/// Writes `text` to `path` atomically: temporary file, fsync, rename.
bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
/// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::string& path, std::string* text);

}  // namespace engine
