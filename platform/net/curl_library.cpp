#include "platform/net/curl_library.hpp"

#include "platform/resources/shared_library.hpp"

namespace engine::net {
namespace {

struct Loaded {
  CurlLibrary api;
  bool ok = false;
  std::string error;
};

Loaded Load() {
  Loaded out;
  SharedLibrary lib("libcurl.so.4");  // the soname the development package links against
  CurlLibrary& c = out.api;
  lib.Bind("curl_global_init", c.global_init);
  lib.Bind("curl_easy_init", c.easy_init);
  lib.Bind("curl_easy_setopt", c.easy_setopt);
  lib.Bind("curl_easy_perform", c.easy_perform);
  lib.Bind("curl_easy_getinfo", c.easy_getinfo);
  lib.Bind("curl_easy_cleanup", c.easy_cleanup);
  lib.Bind("curl_easy_strerror", c.easy_strerror);
  lib.Bind("curl_url", c.url);
  lib.Bind("curl_url_set", c.url_set);
  lib.Bind("curl_url_get", c.url_get);
  lib.Bind("curl_url_cleanup", c.url_cleanup);
  lib.Bind("curl_url_strerror", c.url_strerror);
  lib.Bind("curl_free", c.free);
  out.ok = lib.ok();
  out.error = lib.error();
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
