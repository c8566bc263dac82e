// A system library opened at run time (dlopen) rather than linked, so that a
// start does not pay for loading what only a rare path uses. Never closed:
// a worker may still be inside it when the process exits.
#pragma once

#include <string>

namespace engine {

class SharedLibrary {
 public:
  /// Opens the library `soname` (e.g. "libcurl.so.4") with its dependencies; check ok().
  explicit SharedLibrary(const char* soname);

  /// Whether the library opened and every Bind so far found its entry point.
  bool ok() const { return handle_ != nullptr && error_.empty(); }
  /// Why not ok(): the library that failed to open, or the first missing entry point.
  const std::string& error() const { return error_; }

  /// Points `fn` at the entry point `name` of the library or of one it depends on; false when missing.
  template <typename Fn>
  bool Bind(const char* name, Fn*& fn) {
    fn = reinterpret_cast<Fn*>(Symbol(name));
    return fn != nullptr;
  }

 private:
  void* Symbol(const char* name);

  void* handle_ = nullptr;
  std::string soname_;
  std::string error_;
};

}  // namespace engine
