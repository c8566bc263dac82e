// A loaded scene: its index and name in the registry, and its root objects.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Transform;
class GameObject;

class Scene {
 public:
  int build_index = -1;
  std::string name;
  bool is_loaded = true;

  const std::vector<Transform*>& roots() const { return roots_; }
  /// Root game objects in order.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class World;
  friend class Transform;
  std::vector<Transform*> roots_;
};

/// What a scene registry entry knows: how to build the scene and how to show it in a menu.
struct SceneInfo {
  int index = -1;
  std::string name;          // e.g. "Game_63"
  std::string display_name;  // shown under its card
  std::function<void()> build;  // makes the scene's objects (called while the scene is the build target)
  /// Optional picture for menus: an RGBA image, filled by a toy-provided painter.
  std::function<void(int width, int height, std::vector<unsigned char>& rgba)> picture;
};

/// Registry of scene builders by index and by name.
class SceneRegistry {
 public:
  /// Registers a scene; a second registration of the same index replaces the first.
  static void Register(SceneInfo info);
  /// Removes the scene `index` (tests that register scenes of their own).
  static void Unregister(int index);
  static const SceneInfo* Find(int index);
  static const SceneInfo* Find(std::string_view name);
  /// Every registered scene sorted by index.
  static std::vector<const SceneInfo*> All();
};

}  // namespace engine

/// One-line self-registration of a scene from a source file.
#define PL_REGISTER_SCENE(ident, ...)                                   \
  namespace {                                                           \
  const bool ident##_registered_ = [] {                                 \
    ::engine::SceneRegistry::Register(__VA_ARGS__);                     \
    return true;                                                        \
  }();                                                                  \
  }
