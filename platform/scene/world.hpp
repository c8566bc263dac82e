// World: owns every game object, the loaded scenes and the component
// lifecycle. It is driven by the Engine's frame loop; most code reaches it
// through static helpers (GameObject::Create, World::Destroy, FindObjectOfType).
#pragma once

#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Progress of an asynchronous scene load.
struct AsyncOperation {
  float progress = 0;
  bool is_done = false;
  std::string scene_name;
  std::function<void()> completed;  // called once when the new scene is active
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world of the running engine.
  static World& Current();

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  /// Deep copy of `original` (components, children, internal references retargeted).
  /// The copy is parented under `parent` (world pose kept) or made a root of the build scene.
  GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  /// Marks an object and its descendants for destruction at the end of the frame.
  void Destroy(GameObject* obj);
  /// Marks one component for destruction at the end of the frame.
  void Destroy(Component* comp);
  /// Keeps a root object (or the root of its tree) across scene loads.
  void DontDestroyOnLoad(GameObject* obj);

  /// First active component of type T in the loaded scenes, in creation order.
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && Findable(c, include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && Findable(c, include_inactive)) out.push_back(t);
    return out;
  }
  /// First active object of that name in the loaded scenes.
  GameObject* Find(std::string_view name) const;
  /// Every active object with that tag.
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  // Scenes.
  /// Starts replacing every loaded scene by the registered scene `index`; completes on a later frame.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  /// Builds the registered scene at once, replacing the loaded ones (boot and tests).
  void LoadSceneImmediate(int index);
  Scene* active_scene() const { return active_; }
  /// Scenes built so far (each load replaces the loaded scenes, so this also counts unloads).
  uint64_t scenes_built() const { return scenes_built_; }
  Scene* persistent_scene() const { return persistent_.get(); }
  /// Loaded scenes including the persistent one (last).
  std::vector<Scene*> loaded_scenes() const;
  /// Scene where new root objects go (the scene being built, else the active one).
  Scene* build_scene() const { return building_ ? building_ : active_; }
  /// Hidden store of templates: inactive objects that are never updated or found.
  Scene* template_scene() const { return templates_.get(); }
  /// While alive, new root objects go into the template store. They belong to the scene being built (else
  /// the active one) and are destroyed when it unloads, so a toy's templates go with the toy; with
  /// `outlive_scenes` (or outside any scene) they live as long as the world. Nested scopes keep the outer owner.
  struct TemplateScope {
    explicit TemplateScope(World& w, bool outlive_scenes = false);
    ~TemplateScope();
    World& world;
    Scene* saved;
    Scene* saved_owner;
  };

  // Frame phases, called by the Engine.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  /// Destroys what was marked, then activates a scene whose load finished.
  void EndFrame();
  void AdvanceLoads();
  void BroadcastPause(bool paused);
  void BroadcastQuit();
  /// Destroys everything (engine shutdown).
  void Clear();

  const std::vector<Component*>& components() const { return components_; }
  size_t object_count() const { return objects_.size(); }

  /// JSON dump of the loaded scenes: objects, transforms and component fields.
  nlohmann::json DumpScenes() const;
  /// Dump of one object (and optionally its children).
  nlohmann::json DumpObject(const GameObject* obj, bool children) const;

  /// Hook the engine sets to stop the routines and invokes of a component.
  std::function<void(Component*)> on_component_stopped;
  /// Hook: a component is about to be destroyed (physics drops its body, etc.).
  std::function<void(Component*)> on_component_destroyed;
  /// True when FindObjectsOfType would return `c`: active, enabled, not being destroyed, not a template.
  bool IsFindable(const Component* c) const { return Findable(c, false); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  bool Findable(const Component* c, bool include_inactive) const;

  template <class Fn>
  static void Guard(Component* c, const char* point, Fn&& fn);
  void Register(Component* c);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void PropagateActive(GameObject* obj, bool parent_active);
  GameObject* CloneTree(const GameObject* src, Transform* parent, CloneContext& ctx);
  void DestroyNow(GameObject* obj);
  void DestroyComponentNow(Component* c);
  void UnloadScene(Scene* scene);
  void BuildScene(const SceneInfo& info);
  void StartLoad(const SceneInfo* info, std::shared_ptr<AsyncOperation> op);
  /// Makes copies go to a real scene even while templates are being built.
  struct Building {
    explicit Building(World* w);
    ~Building();
    World* world;
    Scene* saved;
  };

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; nulls compacted at end of frame
  bool components_have_holes_ = false;
  std::vector<GameObject*> pending_destroy_;
  std::vector<Component*> pending_component_destroy_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> templates_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  Scene* template_owner_ = nullptr;  // owner of the templates an open TemplateScope makes
  uint64_t scenes_built_ = 0;
  struct PendingLoad {
    const SceneInfo* info;
    std::shared_ptr<AsyncOperation> op;
    int frames_waited = 0;
  };
  std::vector<PendingLoad> loads_;
};

/// Shorthands on the current world.
template <class T>
T* FindObjectOfType(bool include_inactive = false) { return World::Current().FindObjectOfType<T>(include_inactive); }
inline void Destroy(GameObject* obj) { World::Current().Destroy(obj); }
inline void Destroy(Component* comp) { World::Current().Destroy(comp); }
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr) {
  return World::Current().Instantiate(original, parent);
}

}  // namespace engine
