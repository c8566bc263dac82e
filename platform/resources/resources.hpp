// Template resources loaded by path ("View/StartView", "Dialog/DialogRate").
// A template is built once, on first load, into the world's hidden template
// store: its objects never wake, update or show up in searches; Instantiate
// makes live copies.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Resources {
 public:
  using Builder = std::function<GameObject*()>;
  /// Registers the builder of the template at `path` (replaces an earlier one).
  static void Register(std::string path, Builder builder);
  /// The template at `path`, built on first use; nullptr (and an error line) when none is registered.
  static GameObject* Load(std::string_view path);
  /// Registered paths, sorted.
  static std::vector<std::string> Paths();
  /// Forgets built templates (they belong to the world that built them).
  static void ForgetBuilt();
};

}  // namespace engine
