/*
 * Gathers the world's cameras, lights, renderers, particles and UI into a RenderFrame and submits
 * it to the server, unless a hold or an unchanged digest stops it. BuildFrame copies the settings
 * and cameras, then walks the per-type registries filtered by what the world can find, and lets
 * the UI callback append last. Render runs frame_hook before taking the digest, so the hook's
 * edits count as changes. last_signature_ and invalidated_ carry the submit decision from one
 * Render to the next.
 */
#include "platform/graphics/render_system.hpp"

#include "platform/engine/screen.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/scene/world.hpp"

#include <cstring>
#include <functional>
#include <string>

namespace engine {
namespace {
// The most recently constructed system, not owned; null once that one is destroyed, even if an
// older system still lives.
RenderSystem* g_render = nullptr;
}

RenderSettings& RenderSettings::Get() {
  static RenderSettings s;
  return s;
}

namespace {
// The registry's live members of T that the world would find (active, enabled), in creation order.
template <class T>
const std::vector<T*>& Registered(const World& w) {
  // One vector per T, reused so its capacity survives between frames. The returned reference holds
  // its contents only until the next call for the same T, so don't nest two loops over one type.
  static std::vector<T*> out;
  out.clear();
  for (T* c : RenderRegistered<T>::All())
    if (c->game_object() && w.IsFindable(c)) out.push_back(c);
  return out;
}
}  // namespace

RenderSystem::RenderSystem(RenderServer* server) : server_(server) { g_render = this; }
RenderSystem::~RenderSystem() {
  // A newer system may have replaced this one, and destroying the older must not clear its
  // pointer.
  if (g_render == this) g_render = nullptr;
}
RenderSystem* RenderSystem::Current() { return g_render; }

void RenderSystem::BuildFrame(RenderFrame& f) const {
  World& w = World::Current();
  const ScreenState& screen = Screen::State();
  // Render passes the same frame_ each time; without this reset the lists would grow by a whole
  // scene per frame.
  f = RenderFrame{};
  f.target_width = screen.display_width;
  f.target_height = screen.display_height;
  f.render_width = screen.width;
  f.render_height = screen.height;
  const RenderSettings& rs = RenderSettings::Get();
  f.background = rs.background;
  for (Camera* c : Camera::AllCameras()) f.cameras.push_back(c->Data());

  f.lighting.ambient_sky = rs.ambient_sky;
  f.lighting.ambient_ground = rs.ambient_ground;
  f.lighting.ambient_intensity = rs.ambient_intensity;
  bool have_sun = false;
  f.lighting.sun.enabled = false;
  for (Light* l : Registered<Light>(w)) {
    if (l->type == LightType::Directional) {
      // The oldest directional light becomes the sun and later ones are dropped. Lights created as
      // directional A, point B, directional C give sun A and one point light B.
      if (have_sun) continue;
      have_sun = true;
      f.lighting.sun.enabled = true;
      f.lighting.sun.direction = l->transform()->forward();
      f.lighting.sun.color = l->color;
      f.lighting.sun.intensity = l->intensity;
    } else {
      f.lighting.point_lights.push_back({l->transform()->position(), l->color, l->intensity, l->range});
    }
  }
  for (MeshRenderer* r : Registered<MeshRenderer>(w)) {
    if (!r->mesh()) continue;
    f.meshes.push_back({r->mesh(), r->transform()->local_to_world(), r->shared_material(), r->game_object()->layer(),
                        r->local_bounds(), true});
  }
  for (SpriteRenderer* s : Registered<SpriteRenderer>(w)) {
    SpriteDraw d;
    d.texture = s->sprite;
    d.uv = s->uv;
    d.model = s->transform()->local_to_world();
    d.size = s->size;
    d.pivot = s->pivot;
    d.color = s->color;
    d.flip_x = s->flip_x;
    d.flip_y = s->flip_y;
    d.additive = s->additive;
    d.sorting_order = s->sorting_order;
    d.layer = s->game_object()->layer();
    f.sprites.push_back(std::move(d));
  }
  bool alive = false;
  for (ParticleSystem* p : Registered<ParticleSystem>(w)) {
    // Asked before the empty check below, so a system that is alive but has no particles at the
    // moment still keeps WantsFrame true.
    alive = alive || p->is_alive();
    if (p->particle_count() == 0) continue;
    ParticleBatch b;
    p->Fill(b);
    f.particles.push_back(std::move(b));
  }
  // The callback gets the render size, not the display size stored in target_width and
  // target_height.
  if (ui_collector) ui_collector(f.ui, Vec2(screen.width, screen.height));
  // Only a build into the system's own frame updates the flag behind WantsFrame; a caller filling
  // its own frame leaves it alone.
  if (&f == &frame_) particles_alive_ = alive;
}

void RenderSystem::Render() {
  BuildFrame(frame_);
  if (frame_hook) frame_hook(frame_);
  // Cleared up front so that each early return below reports the frame as not submitted.
  submitted_ = false;
  if (!server_) return;
  if (hold_submit) {
    // The held frame never reaches the server, so the next Render that isn't held must submit even
    // if its digest equals last_signature_.
    invalidated_ = true;
    return;
  }
  if (skip_unchanged_frames) {
    uint64_t signature = Signature(frame_);
    if (signature == last_signature_ && !invalidated_) return;
    // Stored only on the way to Submit, so the comparison is with a submitted frame and not with
    // one that was skipped or held.
    last_signature_ = signature;
  }
  invalidated_ = false;
  server_->Submit(frame_);
  submitted_ = true;
}

namespace {

// 64-bit mixing of the frame's fields; pointers and versions stand for mesh and texture contents.
struct Digest {
  uint64_t h = 0x9e3779b97f4a7c15ull;
  // Each word is mixed into the running hash, so the order of the calls matters as well as the
  // values.
  void Word(uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
  }
  // Hashes the bit pattern, so 0.0 and -0.0 count as different; that costs at most an extra
  // submission.
  void F(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Word(bits);
  }
  void V(Vec2 v) { F(v.x), F(v.y); }
  void V(Vec3 v) { F(v.x), F(v.y), F(v.z); }
  void C(Color c) { F(c.r), F(c.g), F(c.b), F(c.a); }
  void R(Rect r) { F(r.x), F(r.y), F(r.width), F(r.height); }
  void M(const Mat4& m) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) F(m[i][j]);
  }
  void Tex(const TexturePtr& t) {
    Word(reinterpret_cast<uintptr_t>(t.get()));
    // The pointer alone would miss contents edited in place, hence the version. Width fills the
    // high 32 bits and height the low ones; the flags take bits 0 and 1, so repeat without linear
    // filtering gives 2.
    if (t) Word(t->version), Word(uint64_t(t->width) << 32 | uint32_t(t->height)), Word(t->linear_filter | t->repeat << 1);
  }
  void Mesh(const MeshPtr& m) {
    Word(reinterpret_cast<uintptr_t>(m.get()));
    if (m) Word(m->version), Word(m->positions.size()), Word(m->indices.size());
  }
  void Material(const MaterialData* m) {
    Word(reinterpret_cast<uintptr_t>(m));
    if (!m) return;
    Word(uint64_t(m->shading)), C(m->color), Tex(m->main_texture), V(m->texture_scale), V(m->texture_offset);
    Word(uint64_t(m->cull)), Word(uint64_t(int64_t(m->render_queue)));
    // The name is hashed with its value, so the same number under another property name changes
    // the digest.
    for (const auto& [name, v] : m->floats) Word(std::hash<std::string>{}(name)), F(v);
    for (const auto& [name, c] : m->colors) Word(std::hash<std::string>{}(name)), C(c);
  }
};

}  // namespace

// A field added to RenderFrame that affects the picture must be mixed in here too, or a change to
// it alone is skipped while skip_unchanged_frames is on. Pointers and std::hash values go in, so
// compare digests only within one run of the program.
uint64_t RenderSystem::Signature(const RenderFrame& f) {
  Digest d;
  d.Word(uint64_t(f.target_width) << 32 | uint32_t(f.target_height));
  d.Word(uint64_t(f.render_width) << 32 | uint32_t(f.render_height));
  d.C(f.background);
  for (const CameraData& c : f.cameras) {
    d.V(c.position), d.F(c.rotation.x), d.F(c.rotation.y), d.F(c.rotation.z), d.F(c.rotation.w);
    d.Word(c.orthographic), d.F(c.fov_degrees), d.F(c.ortho_size), d.F(c.near_plane), d.F(c.far_plane);
    d.R(c.viewport), d.Word(uint64_t(c.clear)), d.C(c.clear_color), d.Word(c.culling_mask);
  }
  const LightingData& L = f.lighting;
  d.V(L.sun.direction), d.C(L.sun.color), d.F(L.sun.intensity), d.Word(L.sun.enabled);
  d.C(L.ambient_sky), d.C(L.ambient_ground), d.F(L.ambient_intensity), d.Word(L.point_lights_enabled);
  for (const PointLightData& p : L.point_lights) d.V(p.position), d.C(p.color), d.F(p.intensity), d.F(p.range);
  d.Word(f.meshes.size());
  for (const MeshDraw& m : f.meshes) {
    d.Mesh(m.mesh), d.M(m.model), d.Material(m.material.get()), d.Word(m.layer);
    d.V(m.bounds.center), d.V(m.bounds.extents), d.Word(m.bounds_known);
  }
  d.Word(f.sprites.size());
  for (const SpriteDraw& s : f.sprites) {
    d.Tex(s.texture), d.R(s.uv), d.M(s.model), d.V(s.size), d.V(s.pivot), d.C(s.color);
    // Packs the flags into separate bits: flip_x is 1, flip_y 2, additive 4, so a sprite with
    // flip_x and additive gives 5.
    d.Word(s.flip_x | s.flip_y << 1 | s.additive << 2), d.Word(uint64_t(int64_t(s.sorting_order)));
    d.Word(uint64_t(int64_t(s.render_queue))), d.Word(s.layer);
  }
  d.Word(f.particles.size());
  for (const ParticleBatch& b : f.particles) {
    d.Tex(b.texture), d.Word(uint64_t(b.blend)), d.Word(b.sort_back_to_front);
    d.Word(uint64_t(int64_t(b.sorting_order))), d.Word(uint64_t(int64_t(b.render_queue))), d.Word(b.layer);
    for (const ParticleData& p : b.particles) d.V(p.position), d.F(p.size), d.C(p.color), d.F(p.rotation_degrees);
  }
  d.Word(f.ui.size());
  for (const UiDrawList& list : f.ui) {
    d.V(list.canvas_size), d.Word(list.quads.size());
    for (const UiQuad& q : list.quads) {
      d.R(q.rect), d.C(q.color), d.Tex(q.texture), d.R(q.uv), d.R(q.clip), d.F(q.corner_radius), d.F(q.softness);
      d.F(q.rotation_degrees), d.V(q.pivot), d.Word(uint64_t(q.fill)), d.F(q.fill_amount);
      // The shift leaves bit 0 free for the direction: origin 2 with clockwise fill gives 5.
      d.Word(uint64_t(q.fill_origin) << 1 | q.fill_clockwise);
    }
  }
  return d.h;
}

}  // namespace engine
