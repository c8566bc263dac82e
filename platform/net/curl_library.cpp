#include "platform/net/curl_library.hpp"

#include <dlfcn.h>

#include <mutex>

namespace engine::net {
namespace {

struct Loaded {
  CurlLibrary api;
  bool ok = false;
  std::string error;
};

template <typename Fn>
bool Bind(void* lib, const char* name, Fn*& fn, std::string* error) {
  fn = reinterpret_cast<Fn*>(dlsym(lib, name));
  if (!fn && error->empty()) *error = std::string("libcurl has no ") + name;
  return fn != nullptr;
}

Loaded Load() {
  Loaded out;
  // The soname the development package links against; never closed (a request may outlive everything else).
  void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    out.error = std::string("libcurl cannot be opened: ") + (why ? why : "unknown reason");
    return out;
  }
  CurlLibrary& c = out.api;
  std::string* e = &out.error;
  out.ok = Bind(lib, "curl_global_init", c.global_init, e) & Bind(lib, "curl_easy_init", c.easy_init, e) &
           Bind(lib, "curl_easy_setopt", c.easy_setopt, e) & Bind(lib, "curl_easy_perform", c.easy_perform, e) &
           Bind(lib, "curl_easy_getinfo", c.easy_getinfo, e) & Bind(lib, "curl_easy_cleanup", c.easy_cleanup, e) &
           Bind(lib, "curl_easy_strerror", c.easy_strerror, e) & Bind(lib, "curl_url", c.url, e) &
           Bind(lib, "curl_url_set", c.url_set, e) & Bind(lib, "curl_url_get", c.url_get, e) &
           Bind(lib, "curl_url_cleanup", c.url_cleanup, e) & Bind(lib, "curl_url_strerror", c.url_strerror, e) &
           Bind(lib, "curl_free", c.free, e);
  // curl_global_cleanup never runs: a worker may still be inside curl when the process exits.
  if (out.ok && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    out.ok = false;
    out.error = "libcurl failed to initialise";
  }
  return out;
}

}  // namespace

const CurlLibrary* Curl(std::string* error) {
  static const Loaded loaded = Load();  // initialised once, thread-safe
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine::net
