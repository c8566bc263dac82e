// The app's data folder: PLUMORA_DATA_DIR when set, else
// $XDG_DATA_HOME/plumora, else ~/.local/share/plumora. A command-line
// override wins over all of them.
#pragma once

#include <cstddef>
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
/// Writes `text` to `path` atomically: a fresh private temporary file (0600, made without following links),
/// fsync, rename. A kill leaves either the old file or the new one (and at most a stale temporary).
bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
/// Reads a whole regular file of at most `max_bytes` (4 MiB by default) without ever blocking (a FIFO or a
/// device is refused); false when missing or refused, with a warning line for a refusal. An oversized file
/// is set aside (see KeepAside) so that nothing the user had is overwritten.
bool ReadFile(const std::string& path, std::string* text, size_t max_bytes = 4u << 20);
/// Renames `path` to "<stem>.<why>-<UTC stamp><ext>" beside it; the new path, or empty (and an error line).
std::string KeepAside(const std::string& path, const std::string& why);
/// Removes "*.tmp<PID>" files in `folder` and its subfolders whose writer no longer runs; returns the count.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace engine
