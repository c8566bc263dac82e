/*
 * Opens a library at run time and looks up its symbols, keeping the first failure as text.
 */
#include "platform/resources/shared_library.hpp"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
  // RTLD_NOW makes unresolved functions fail here rather than at their first call.
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = soname_ + " cannot be opened: " + (why ? why : "unknown reason");
  }
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* p = dlsym(handle_, name);
  if (!p && error_.empty()) error_ = soname_ + " has no " + name;
  return p;
}

}  // namespace engine
