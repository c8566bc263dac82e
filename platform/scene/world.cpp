// Object store and component lifecycle.
//
// Every component is listed in creation order in `components_`; per-frame
// passes walk the list up to its length at the start of the pass, so a
// component made during a pass is first called in the next frame. Removal
// leaves a null hole that EndFrame compacts. Objects are destroyed at the end
// of the frame: disabled, told OnDestroy, detached, then freed; their life
// tokens expire so every Ref reads absent.
#include "platform/scene/world.hpp"

#include "platform/log/log.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

namespace engine {
namespace {
// Keeps game objects in `objects_`, their components in `components_`, and each root transform in
// the scene it belongs to; `building_` decides which scene a new root joins. Activation flows down
// the tree through PropagateActive, which wakes and enables components, and RunStarts must then
// set `started_` before the update passes will call them. Destroy only marks and queues, and
// EndFrame does the real teardown, compacts the component list and last of all advances scene
// loads. A load ends in BuildScene, which tears down the loaded scenes and runs the new scene's
// build function. Component call points run inside Guard, so their exceptions don't escape into
// these passes.
World* g_world = nullptr;
}

// A call point that throws is logged and the frame goes on, as the engine's
// contract says: a failing step stops only the chain it belongs to.
template <class Fn>
void World::Guard(Component* c, const char* point, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    // A component whose TypeName is "Door" that throws in Start logs "Door.Start: " and the
    // exception text; a null component is logged as "?".
    Log::Error(std::string(c ? c->TypeName() : std::string_view("?")) + "." + point + ": " + e.what());
  } catch (...) {
    Log::Error(std::string(c ? c->TypeName() : std::string_view("?")) + "." + point + ": unknown error");
  }
}

// A fresh world already has an empty scene as `active_`, so build_scene() has somewhere to put
// roots before the first load.
World::World()
    : persistent_(std::make_unique<Scene>()), templates_(std::make_unique<Scene>()) {
  persistent_->name = "DontDestroyOnLoad";
  templates_->name = "Templates";
  auto first = std::make_unique<Scene>();
  first->name = "Untitled";
  active_ = first.get();
  scenes_.push_back(std::move(first));
  // The newest world becomes the current one; the destructor clears the pointer only if it still
  // refers to itself.
  g_world = this;
}

World::~World() {
  // Runs while g_world is still set, so OnDisable and OnDestroy handlers can still use
  // World::Current().
  Clear();
  if (g_world == this) g_world = nullptr;
}

World& World::Current() {
  if (!g_world) {
    std::fprintf(stderr, "World::Current: no world exists\n");
    std::abort();
  }
  return *g_world;
}

// Links the transform directly into its parent's child list or the build scene's root list. A
// child takes its parent's scene and active state, whatever scene is being built.
GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* obj = objects_.back().get();
  if (parent) {
    obj->scene_ = parent->game_object()->scene_;
    obj->transform_.parent_ = parent;
    parent->children_.push_back(&obj->transform_);
    obj->active_in_hierarchy_ = parent->game_object()->active_in_hierarchy();
  } else {
    obj->scene_ = build_scene();
    obj->scene_->roots_.push_back(&obj->transform_);
    obj->active_in_hierarchy_ = obj->scene_ != templates_.get();  // templates never wake
    // Only template roots carry an owner, because UnloadScene scans the template store's roots and
    // destroys whole trees from there.
    if (obj->scene_ == templates_.get()) obj->template_owner_ = template_owner_;
  }
  return obj;
}

// The outermost scope picks the owner scene and a nested one inherits it, unless `outlive_scenes`
// clears it. So a plain scope opened inside an outliving one also makes templates without an
// owner.
World::TemplateScope::TemplateScope(World& w, bool outlive_scenes)
    : world(w), saved(w.building_), saved_owner(w.template_owner_) {
  if (w.building_ != w.templates_.get()) {
    // build_scene() has to be read before `building_` is switched below, or it would return the
    // template store itself.
    Scene* owner = outlive_scenes ? nullptr : w.build_scene();
    // The persistent scene isn't replaced by loads, so its templates get a null owner, which no
    // scene's unloading matches.
    w.template_owner_ = owner == w.persistent_.get() ? nullptr : owner;
  } else if (outlive_scenes) {
    w.template_owner_ = nullptr;
  }
  w.building_ = w.templates_.get();
}

World::TemplateScope::~TemplateScope() {
  // Both values go back to what they were at construction, so nested scopes must end in reverse
  // order.
  world.building_ = saved;
  world.template_owner_ = saved_owner;
}

void World::Register(Component* c) {
  // The slot number lets destruction blank the entry without searching; EndFrame renumbers it
  // after compaction.
  c->world_index_ = components_.size();
  components_.push_back(c);
}

void World::ActivateComponent(Component* c) {
  if (!c->awoken_) {
    // Set before the call, so a nested activation from inside Awake, or an Awake that throws,
    // doesn't lead to a second one.
    c->awoken_ = true;
    Guard(c, "Awake", [c] { c->Awake(); });
    // Awake may deactivate the object or disable the component.
    if (!c->owner_->active_in_hierarchy() || c->destroy_pending()) return;
  }
  if (c->enabled_ && !c->enable_called_) {
    // Records that OnEnable was delivered. OnDisable is sent only while this flag is set, which
    // keeps the two calls paired.
    c->enable_called_ = true;
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void World::DeactivateComponent(Component* c) {
  if (c->enable_called_) {
    c->enable_called_ = false;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
  }
  // Called even when OnEnable was never delivered, so routines of a disabled component stop too
  // when its object goes inactive.
  if (on_component_stopped) on_component_stopped(c);
}

// Recomputes the active state from the top down. An object whose state is unchanged gets no
// component calls, but its children are still visited, since each compares its own old and new
// state.
void World::PropagateActive(GameObject* obj, bool parent_active) {
  bool now = parent_active && obj->active_self_ && obj->scene_ != templates_.get();
  bool was = obj->active_in_hierarchy_;
  obj->active_in_hierarchy_ = now;
  if (now != was) {
    // Index loop: call points may add components.
    for (size_t i = 0; i < obj->components_.size(); ++i) {
      Component* c = obj->components_[i].get();
      if (c->destroy_pending()) continue;
      if (now)
        ActivateComponent(c);
      else
        DeactivateComponent(c);
      // The flag no longer matches what this call set, so going on would send a stale state to the
      // remaining components and children.
      if (obj->active_in_hierarchy_ != now) return;  // a call point flipped it again
    }
  }
  auto children = obj->transform_.children_;  // call points may re-parent
  for (Transform* child : children) PropagateActive(child->owner_, now);
}

bool World::Findable(const Component* c, bool include_inactive) const {
  // Null entries are holes left by destruction. `include_inactive` waives the active and enabled
  // checks, but components being destroyed and templates stay hidden either way.
  if (!c || c->destroy_pending()) return false;
  const GameObject* o = c->owner_;
  if (o->scene_ == templates_.get()) return false;
  return include_inactive || (o->active_in_hierarchy() && c->enabled_);
}

GameObject* World::Find(std::string_view name) const {
  // Walks objects in creation order, so among active objects of the same name the oldest wins. The
  // cost grows with the number of objects.
  for (const auto& o : objects_)
    if (o->name_ == name && o->active_in_hierarchy_ && !o->destroy_pending() && o->scene_ != templates_.get())
      return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->tag_ == tag && o->active_in_hierarchy_ && !o->destroy_pending() && o->scene_ != templates_.get())
      out.push_back(o.get());
  return out;
}

// Instantiate --------------------------------------------------------------

GameObject* World::CloneTree(const GameObject* src, Transform* parent, CloneContext& ctx) {
  GameObject* dst = CreateGameObject(src->name_, parent);
  dst->tag_ = src->tag_;
  dst->layer_ = src->layer_;
  dst->active_self_ = src->active_self_;
  dst->active_in_hierarchy_ = false;  // activated after the whole tree exists
  dst->transform_.local_position_ = src->transform_.local_position_;
  dst->transform_.local_rotation_ = src->transform_.local_rotation_;
  dst->transform_.local_scale_ = src->transform_.local_scale_;
  // The pose fields were written directly rather than through the setters, so the cached world
  // matrix must be marked stale here.
  dst->transform_.Invalidate();
  // Object, transform and, below, each component are mapped from original to copy, so a reference
  // to any of them can be retargeted.
  ctx.map[src] = dst;
  ctx.map[&src->transform_] = &dst->transform_;
  for (const auto& c : src->components_) {
    // A component already marked for destruction isn't copied and gets no map entry.
    if (c->destroy_pending()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    copy->owner_ = dst;
    ctx.map[c.get()] = copy.get();
    Component* raw = copy.get();
    dst->components_.push_back(std::move(copy));
    // Registered before the children are cloned, so frame passes reach a parent's components ahead
    // of its descendants'.
    Register(raw);
  }
  for (Transform* child : src->transform_.children_) CloneTree(child->owner_, &dst->transform_, ctx);
  return dst;
}

// The order matters: copy the whole tree, retarget references, attach to the parent, and only then
// activate. Awake and OnEnable thus see a complete copy in its final place.
GameObject* World::Instantiate(const GameObject* original, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is absent");
    return nullptr;
  }
  CloneContext ctx;
  // The previous context is put back after the copy and before any call point runs, so an
  // Instantiate inside Awake doesn't use this one.
  CloneContext* outer = CloneContext::Current();
  CloneContext::Current() = &ctx;
  // Copy into the build scene (not the template store) as a root first.
  Building guard{this};
  // Cloned as a root even when a parent is given: if that parent lies inside the original,
  // attaching now would grow a child list that CloneTree is walking.
  GameObject* copy = CloneTree(original, nullptr, ctx);
  CloneContext::Current() = outer;
  // Has to wait for the full tree, since a reference may point to an object that is cloned later
  // than its holder.
  for (RefBase* ref : ctx.refs) ref->Remap(ctx);
  if (parent) {
    // Keep the world pose the original had.
    copy->transform_.SetParent(parent, true);
  }
  Transform* p = copy->transform_.parent_;
  // CloneTree left each copy inactive, so this counts as a change from inactive to active and
  // wakes the components.
  PropagateActive(copy, p ? p->owner_->active_in_hierarchy() : true);
  return copy;
}

World::Building::Building(World* w) : world(w), saved(w->building_) {
  // With a null `building_`, build_scene() falls back to the active scene. A real scene under
  // construction is left as it is.
  if (w->building_ == w->templates_.get()) w->building_ = nullptr;
}
World::Building::~Building() { world->building_ = saved; }

// Destroy ------------------------------------------------------------------

void World::Destroy(GameObject* obj) {
  // Null and repeated requests are ignored. The whole subtree is flagged at once, so lookups skip
  // it from now on, but only the top object is queued because DestroyNow gathers the descendants
  // itself.
  if (!obj || obj->destroy_pending_) return;
  std::function<void(GameObject*)> mark = [&](GameObject* o) {
    o->destroy_pending_ = true;
    for (Transform* c : o->transform_.children_) mark(c->owner_);
  };
  mark(obj);
  pending_destroy_.push_back(obj);
}

void World::Destroy(Component* comp) {
  if (!comp || comp->destroy_pending_) return;
  comp->destroy_pending_ = true;
  pending_component_destroy_.push_back(comp);
}

// Shuts one component down but doesn't free it; EndFrame erases the owning pointer afterwards.
// OnDestroy goes only to components that had Awake.
void World::DestroyComponentNow(Component* c) {
  if (c->enable_called_) {
    c->enable_called_ = false;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (on_component_stopped) on_component_stopped(c);
  if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
  if (on_component_destroyed) on_component_destroyed(c);
  if (c->world_index_ < components_.size() && components_[c->world_index_] == c) {
    // Blanked rather than erased, because a pass may be indexing the list and the other
    // components' slot numbers must stay valid.
    components_[c->world_index_] = nullptr;
    components_have_holes_ = true;
  }
  c->ExpireLife();
}

void World::DestroyNow(GameObject* obj) {
  // Children first is not required; disable the whole tree, then tell each component.
  std::vector<GameObject*> tree;
  // Parents land in `tree` before their children, and the later steps all work from this flat
  // list.
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    tree.push_back(o);
    for (Transform* c : o->transform_.children_) collect(c->owner_);
  };
  collect(obj);
  // A separate sweep, so each enabled component in the tree gets OnDisable before the first
  // OnDestroy is sent.
  for (GameObject* o : tree)
    for (auto& c : o->components_)
      if (c->enable_called_) {
        c->enable_called_ = false;
        Guard(c.get(), "OnDisable", [&c] { c->OnDisable(); });
      }
  for (GameObject* o : tree)
    for (auto& c : o->components_) {
      if (on_component_stopped) on_component_stopped(c.get());
      if (c->awoken_) Guard(c.get(), "OnDestroy", [&c] { c->OnDestroy(); });
      if (on_component_destroyed) on_component_destroyed(c.get());
    }
  // Only the top transform is unlinked from outside; the links below it vanish with the tree.
  if (auto* list = obj->transform_.SiblingList())
    list->erase(std::remove(list->begin(), list->end(), &obj->transform_), list->end());
  obj->transform_.parent_ = nullptr;
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      if (c->world_index_ < components_.size() && components_[c->world_index_] == c.get()) {
        components_[c->world_index_] = nullptr;
        components_have_holes_ = true;
      }
      // Lives expire before any component is freed, so a Ref read from a component's destructor
      // already finds the target absent.
      c->ExpireLife();
    }
    o->transform_.ExpireLife();
    o->ExpireLife();
  }
  // Components across the whole tree are freed while all its game objects still exist.
  for (GameObject* o : tree) o->components_.clear();
  // Free the objects.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<GameObject>& p) {
                                  return std::find(tree.begin(), tree.end(), p.get()) != tree.end();
                                }),
                 objects_.end());
}

void World::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // The whole tree moves, even when a child is passed in; a tree that is already persistent is
  // left alone.
  Transform* root = obj->transform_.root();
  GameObject* r = root->owner_;
  if (r->scene_ == persistent_.get()) return;
  if (auto* list = root->SiblingList()) list->erase(std::remove(list->begin(), list->end(), root), list->end());
  std::function<void(GameObject*)> move = [&](GameObject* o) {
    o->scene_ = persistent_.get();
    for (Transform* c : o->transform_.children_) move(c->owner_);
  };
  move(r);
  // Added after leaving the old root list, so the root is listed by one scene only and
  // BuildScene's unloading won't reach it.
  persistent_->roots_.push_back(root);
}

// Frame passes -------------------------------------------------------------

void World::RunStarts() {
  // Starts may create components that also start in this pass.
  bool again = true;
  while (again) {
    again = false;
    // The length is fixed for one sweep. Components added by a Start are picked up by the next
    // sweep, and the loop ends when a sweep starts nothing.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (!c || c->started_ || !c->is_active_and_enabled() || c->owner_->scene_ == templates_.get()) continue;
      // Set before the call, so a Start that throws isn't retried and can't keep the outer loop
      // running.
      c->started_ = true;
      Guard(c, "Start", [c] { c->Start(); });
      again = true;
    }
  }
}

// Shared body of the three update passes. It indexes instead of using iterators because a call may
// append to `components_` and reallocate it; `#call` supplies the name used in the error log.
#define PL_WORLD_PASS(call)                                                        \
  size_t n = components_.size();                                                   \
  for (size_t i = 0; i < n; ++i) {                                                 \
    Component* c = components_[i];                                                 \
    if (c && c->started_ && c->is_active_and_enabled()) Guard(c, #call, [c] { c->call(); }); \
  }

void World::RunFixedUpdates() { PL_WORLD_PASS(FixedUpdate) }
void World::RunUpdates() { PL_WORLD_PASS(Update) }
void World::RunLateUpdates() { PL_WORLD_PASS(LateUpdate) }
#undef PL_WORLD_PASS

// Doesn't ask for `started_`, so a component can hear of a pause before its Start.
void World::BroadcastPause(bool paused) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->is_active_and_enabled())
      Guard(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

// Disabled and inactive components are told as well, provided they have had Awake.
void World::BroadcastQuit() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->awoken_ && !c->destroy_pending())
      Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

void World::EndFrame() {
  // Destroy what was marked (destruction may mark more: loop).
  while (!pending_destroy_.empty() || !pending_component_destroy_.empty()) {
    // Taken out before the loop, so marks made by the handlers below collect in an empty list and
    // are handled on the next round.
    auto comps = std::move(pending_component_destroy_);
    pending_component_destroy_.clear();
    for (Component* c : comps) {
      GameObject* o = c->owner_;
      if (o->destroy_pending_) continue;  // goes with its object
      DestroyComponentNow(c);
      auto& list = o->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }
    auto objs = std::move(pending_destroy_);
    pending_destroy_.clear();
    for (GameObject* o : objs) {
      // Skip objects already freed as part of an ancestor's tree.
      bool alive = std::any_of(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
      if (alive) DestroyNow(o);
    }
  }
  if (components_have_holes_) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    // Slot numbers shifted when the holes closed; destruction relies on them to find a component's
    // entry.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->world_index_ = i;
    components_have_holes_ = false;
  }
  // Comes last, so a scene is swapped in only after this frame's marked objects are gone.
  AdvanceLoads();
}

// Scenes -------------------------------------------------------------------

std::vector<Scene*> World::loaded_scenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int index) {
  auto op = std::make_shared<AsyncOperation>();
  const SceneInfo* info = SceneRegistry::Find(index);
  if (!info) {
    Log::Error("Scene with build index " + std::to_string(index) + " couldn't be loaded: it is not registered");
    return op;  // never completes, as a failed load would not
  }
  StartLoad(info, op);
  return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  const SceneInfo* info = SceneRegistry::Find(name);
  if (!info) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    return op;
  }
  StartLoad(info, op);
  return op;
}

void World::StartLoad(const SceneInfo* info, std::shared_ptr<AsyncOperation> op) {
  op->scene_name = info->name;
  op->progress = 0;
  loads_.push_back(PendingLoad{info, std::move(op)});
}

void World::AdvanceLoads() {
  if (loads_.empty()) return;
  // One load at a time, in request order; a load takes two frame ends:
  // the first reports 0.9 (data read), the second activates.
  PendingLoad& load = loads_.front();
  // A load requested during frame 10 reads 0.9 after that frame's end and is built at the end of
  // frame 11. A second one queued behind it reads 0.9 at the end of frame 12 and is built at 13.
  if (load.frames_waited == 0) {
    load.frames_waited = 1;
    load.op->progress = 0.9f;
    return;
  }
  // Moved out of the queue first: the build function may request another load, which could
  // reallocate `loads_` and leave `load` dangling.
  PendingLoad done = std::move(load);
  loads_.erase(loads_.begin());
  BuildScene(*done.info);
  done.op->progress = 1.0f;
  done.op->is_done = true;
  // Called after `is_done` is set and the scene is built, so the callback sees the finished state.
  if (done.op->completed) done.op->completed();
}

void World::LoadSceneImmediate(int index) {
  const SceneInfo* info = SceneRegistry::Find(index);
  if (!info) {
    Log::Error("Scene with build index " + std::to_string(index) + " couldn't be loaded: it is not registered");
    return;
  }
  // Bypasses the queue; loads already waiting stay there and will replace this scene later.
  BuildScene(*info);
}

void World::UnloadScene(Scene* scene) {
  auto roots = scene->roots_;
  for (Transform* r : roots) Destroy(r->owner_);
  // The templates the scene made go with it.
  for (Transform* r : templates_->roots_)
    if (r->owner_->template_owner_ == scene) Destroy(r->owner_);
  // Takes the entire queue, so objects marked earlier in other scenes are destroyed here too.
  auto objs = std::move(pending_destroy_);
  pending_destroy_.clear();
  for (GameObject* o : objs) {
    bool alive = std::any_of(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
    if (alive) DestroyNow(o);
  }
}

void World::BuildScene(const SceneInfo& info) {
  // Single mode: every loaded scene but the persistent one goes.
  auto old = std::move(scenes_);
  // `old` keeps the Scene objects alive while their contents are torn down, since objects still
  // point to them through `scene_`. Meanwhile loaded_scenes() lists just the persistent scene.
  scenes_.clear();
  for (auto& s : old) UnloadScene(s.get());
  ++scenes_built_;
  auto scene = std::make_unique<Scene>();
  scene->build_index = info.index;
  scene->name = info.name;
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  // Set before the build function runs, so code called from it already sees the new scene as
  // active.
  active_ = raw;
  Scene* saved = building_;
  building_ = raw;
  if (info.build) info.build();
  building_ = saved;
}

void World::Clear() {
  // Queued loads are dropped; their operations never become done.
  loads_.clear();
  for (auto& s : scenes_) UnloadScene(s.get());
  UnloadScene(persistent_.get());
  UnloadScene(templates_.get());
  if (components_have_holes_) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    components_have_holes_ = false;
  }
}

// Dump ---------------------------------------------------------------------

double ShortestDecimal(float v) {
  // Infinities and NaN pass through unchanged. Others go by way of text: 0.1f cast straight to
  // double prints as 0.10000000149011612, while this gives 0.1.
  if (!std::isfinite(v)) return v;
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);  // shortest round-trip form of the float
  return std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
}

// Writes a reference as a name rather than an address: objects and transforms give the object's
// name, components give "name:type", null gives JSON null.
nlohmann::json RefToJson(const Object* obj) {
  if (!obj) return nullptr;
  if (auto* go = dynamic_cast<const GameObject*>(obj)) return go->name();
  if (auto* t = dynamic_cast<const Transform*>(obj)) return t->game_object()->name();
  if (auto* c = dynamic_cast<const Component*>(obj))
    return c->game_object() ? c->game_object()->name() + ":" + std::string(c->TypeName()) : nullptr;
  return "<object>";
}

nlohmann::json World::DumpObject(const GameObject* obj, bool children) const {
  nlohmann::json j;
  j["name"] = obj->name_;
  j["tag"] = obj->tag_;
  j["layer"] = obj->layer_;
  j["active"] = obj->active_self_;
  j["activeInHierarchy"] = obj->active_in_hierarchy_;
  // Position and angles are world values, but the scale is the local one.
  Vec3 p = obj->transform_.position();
  Vec3 e = obj->transform_.euler_angles();
  Vec3 s = obj->transform_.local_scale();
  j["position"] = FieldToJson(p);
  j["eulerAngles"] = FieldToJson(e);
  j["scale"] = FieldToJson(s);
  nlohmann::json comps = nlohmann::json::array();
  for (const auto& c : obj->components_) {
    nlohmann::json cj;
    cj["type"] = std::string(c->TypeName());
    cj["enabled"] = c->enabled();
    nlohmann::json fields = nlohmann::json::object();
    FieldVisitor v(fields);
    c->VisitFields(v);
    // Copied into `cj`, so the visit has to be finished first.
    cj["fields"] = fields;
    comps.push_back(cj);
  }
  j["components"] = comps;
  if (children) {
    nlohmann::json kids = nlohmann::json::array();
    for (Transform* t : obj->transform_.children_) kids.push_back(DumpObject(t->owner_, true));
    j["children"] = kids;
  }
  return j;
}

nlohmann::json World::DumpScenes() const {
  nlohmann::json out = nlohmann::json::array();
  // Inactive objects are dumped too; the template store isn't among these scenes.
  for (Scene* s : loaded_scenes()) {
    nlohmann::json sj;
    sj["name"] = s->name;
    sj["buildIndex"] = s->build_index;
    nlohmann::json roots = nlohmann::json::array();
    for (Transform* r : s->roots_) roots.push_back(DumpObject(r->owner_, true));
    sj["objects"] = roots;
    out.push_back(sj);
  }
  return out;
}

}  // namespace engine
