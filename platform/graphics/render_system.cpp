#include "platform/graphics/render_system.hpp"

#include "platform/engine/screen.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/scene/world.hpp"

namespace engine {
namespace {
RenderSystem* g_render = nullptr;
}

RenderSettings& RenderSettings::Get() {
  static RenderSettings s;
  return s;
}

RenderSystem::RenderSystem(RenderServer* server) : server_(server) { g_render = this; }
RenderSystem::~RenderSystem() {
  if (g_render == this) g_render = nullptr;
}
RenderSystem* RenderSystem::Current() { return g_render; }

void RenderSystem::BuildFrame(RenderFrame& f) const {
  World& w = World::Current();
  const ScreenState& screen = Screen::State();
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
  for (Light* l : w.FindObjectsOfType<Light>()) {
    if (l->type == LightType::Directional) {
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
  for (MeshRenderer* r : w.FindObjectsOfType<MeshRenderer>()) {
    if (!r->mesh()) continue;
    f.meshes.push_back({r->mesh(), r->transform()->local_to_world(), r->shared_material(), r->game_object()->layer()});
  }
  for (SpriteRenderer* s : w.FindObjectsOfType<SpriteRenderer>()) {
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
  for (ParticleSystem* p : w.FindObjectsOfType<ParticleSystem>()) {
    if (p->particle_count() == 0) continue;
    ParticleBatch b;
    p->Fill(b);
    f.particles.push_back(std::move(b));
  }
  if (ui_collector) ui_collector(f.ui, Vec2(screen.width, screen.height));
}

void RenderSystem::Render() {
  BuildFrame(frame_);
  if (frame_hook) frame_hook(frame_);
  if (server_) server_->Submit(frame_);
}

}  // namespace engine
