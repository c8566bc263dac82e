// libcurl opened at first use rather than linked: loading it with its TLS,
// Kerberos and LDAP libraries costs every start about 10 ms, and a start
// makes at most one request, after the home screen is up.
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine::net {

/// The entry points of libcurl that the HTTP client calls.
struct CurlLibrary {
  CURLcode (*global_init)(long flags) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...) = nullptr;
  CURLcode (*easy_perform)(CURL* curl) = nullptr;
  CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
  void (*easy_cleanup)(CURL* curl) = nullptr;
  const char* (*easy_strerror)(CURLcode code) = nullptr;
  CURLU* (*url)() = nullptr;
  CURLUcode (*url_set)(CURLU* url, CURLUPart part, const char* content, unsigned int flags) = nullptr;
  CURLUcode (*url_get)(const CURLU* url, CURLUPart part, char** content, unsigned int flags) = nullptr;
  void (*url_cleanup)(CURLU* url) = nullptr;
  const char* (*url_strerror)(CURLUcode code) = nullptr;
  void (*free)(void* p) = nullptr;
};

/// libcurl, opened and initialised (curl_global_init) on the first call; thread-safe. Null when the library or
/// one of its entry points is missing; `error` then says which.
const CurlLibrary* Curl(std::string* error = nullptr);

}  // namespace engine::net
