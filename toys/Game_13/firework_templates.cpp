// Look of the fireworks: particle sizes are world units of the toy's
// orthographic camera (16 units span the screen height, about 80 px a unit).
#include "toys/Game_13/firework_templates.hpp"

#include "toys/Game_13/firework_burst.hpp"

#include "platform/graphics/particle_system.hpp"
#include "platform/scene/world.hpp"

#include <string>

namespace Game_13 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

/// How a star's streak looks.
struct TrailLook {
  // At this rate and the longest default life, one streak holds about 70 * 0.5 = 35 particles.
  float rate = 70;        // particles per second
  float life_min = 0.35f, life_max = 0.5f;
  float size_min = 0.11f, size_max = 0.15f;
  float end_size = 0.2f;  // factor at the end of a particle's life
  // Alpha 0 lets a particle fade out instead of vanishing at the end of its life.
  Color end_color{1.0f, 0.75f, 0.55f, 0.0f};
  float gravity = 0.02f;
};

// Leaves the start colours alone, because FireworkBurst::Tint writes them for each copy when it
// starts.
ParticleSystem* AddTrail(GameObject* star, const TrailLook& look) {
  auto* ps = star->AddComponent<ParticleSystem>();
  // The trail must wait for FireworkBurst::Start, which sets its colour and then calls Play.
  ps->play_on_awake = false;
  ps->looping = true;
  ps->duration = 1;
  ps->rate_over_time = look.rate;
  ps->shape = engine::ParticleShape::Point;
  ps->start_speed_min = 0;
  ps->start_speed_max = 0.15f;
  ps->lifetime_min = look.life_min;
  ps->lifetime_max = look.life_max;
  ps->start_size_min = look.size_min;
  ps->start_size_max = look.size_max;
  ps->end_size_factor = look.end_size;
  ps->end_color = look.end_color;
  ps->gravity_modifier = look.gravity;
  // World space leaves emitted particles behind as the star moves; in local space they would
  // travel with it and draw no streak.
  ps->simulation_space = engine::SimulationSpace::World;
  ps->blend = engine::ParticleBlend::Additive;
  // The cap has to stay above rate times longest life, or streaks would thin out; the willow needs
  // the most, 55 * 1.5, about 83.
  ps->max_particles = 200;
  return ps;
}

/// A short bright glow where the shell bursts.
void AddFlash(GameObject* root, Color color, float size) {
  // Sits on the root rather than on a child, since FireworkBurst::Start takes any child with a
  // particle system for a star.
  auto* ps = root->AddComponent<ParticleSystem>();
  // Nothing calls Play on the flash, so it has to start by itself when a copy comes to life.
  ps->play_on_awake = true;
  ps->looping = false;
  ps->duration = 0.5f;
  // A single particle at time 0 is the whole flash; it grows to 1.6 times its size while fading.
  ps->bursts = {{0.0f, 1}};
  ps->shape = engine::ParticleShape::Point;
  ps->start_speed_min = ps->start_speed_max = 0;
  ps->lifetime_min = ps->lifetime_max = 0.28f;
  ps->start_size_min = ps->start_size_max = size;
  ps->end_size_factor = 1.6f;
  ps->start_color_a = ps->start_color_b = color;
  ps->end_color = Color(1, 1, 1, 0);
  ps->blend = engine::ParticleBlend::Additive;
}

// Builds the root and its stars only; the caller still has to add a FireworkBurst to the root,
// without which the stars would neither move nor light up.
GameObject* MakeTemplate(const std::string& name, int stars, const TrailLook& look, bool pops) {
  // Has to be open before the first Create, so that the root and stars go to the template store
  // instead of the running scene.
  engine::World::TemplateScope scope(engine::World::Current());
  GameObject* root = GameObject::Create(name);
  for (int i = 0; i < stars; ++i) {
    GameObject* star = GameObject::Create("Star", root->transform());
    AddTrail(star, look);
    if (pops) {
      // Must be added after the trail, because FireworkBurst::Start tells the two systems apart by
      // their order.
      auto* pop = star->AddComponent<ParticleSystem>();
      // Stays stopped: its sparks come from FireworkBurst::Update calling Emit when the star burns
      // out.
      pop->play_on_awake = false;
      pop->shape = engine::ParticleShape::Sphere;
      pop->shape_radius = 0.05f;
      pop->start_speed_min = 0.5f;
      pop->start_speed_max = 2.0f;
      pop->lifetime_min = 0.12f;
      pop->lifetime_max = 0.38f;
      pop->start_size_min = 0.09f;
      pop->start_size_max = 0.17f;
      pop->start_color_a = Color(1.0f, 0.98f, 0.9f, 1);
      pop->start_color_b = Color(1.0f, 0.85f, 0.45f, 1);
      pop->end_color = Color(1, 0.8f, 0.5f, 0);
      pop->drag = 3;
      pop->simulation_space = engine::SimulationSpace::World;
      pop->blend = engine::ParticleBlend::Additive;
      // Leaves room for a full pop, which is 18 sparks for the crackle.
      pop->max_particles = 40;
    }
  }
  return root;
}

}  // namespace

// Created outside any template scope, unlike the bursts, because this one object is itself moved,
// played and stopped by FireWork.
GameObject* MakeMiniFirework() {
  GameObject* go = GameObject::Create("MiniFirework");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->play_on_awake = false;
  ps->looping = true;
  ps->duration = 1;
  ps->rate_over_time = 190;
  ps->shape = engine::ParticleShape::Sphere;
  ps->shape_radius = 0.08f;
  ps->start_speed_min = 1.0f;
  ps->start_speed_max = 3.4f;
  ps->lifetime_min = 0.25f;
  ps->lifetime_max = 0.6f;
  ps->start_size_min = 0.12f;
  ps->start_size_max = 0.26f;
  ps->start_color_a = Color(1.0f, 0.95f, 0.75f, 1);
  ps->start_color_b = Color(1.0f, 0.72f, 0.35f, 1);
  ps->end_color = Color(1.0f, 0.55f, 0.35f, 0);
  ps->end_size_factor = 0.4f;
  ps->gravity_modifier = 0.25f;
  ps->drag = 1.5f;
  ps->simulation_space = engine::SimulationSpace::World;
  ps->blend = engine::ParticleBlend::Additive;
  // Above the 190 * 0.6 = 114 particles that can be alive at once.
  ps->max_particles = 200;
  return go;
}

GameObject* MakeRingTemplate() {
  TrailLook look;
  GameObject* root = MakeTemplate("Firework_Ring", 54, look, false);
  auto* burst = root->AddComponent<FireworkBurst>();
  burst->pattern = BurstPattern::Ring;
  burst->speed = 5.2f;
  // Without jitter the stars of a circle share one speed, which keeps its outline even.
  burst->speed_jitter = 0.0f;
  burst->drag = 1.1f;
  burst->gravity = 0.12f;
  burst->star_life_min = 1.8f;
  burst->star_life_max = 2.1f;
  burst->outer_share = 2.0f / 3.0f;
  // Damping is proportional to speed and gravity shifts both circles alike, so the inner one stays
  // at half the outer radius throughout the flight.
  burst->inner_speed = 0.5f;
  burst->palette = {Color::Hex(0xff7eb6), Color::Hex(0x7ee8ff), Color::Hex(0xb8ff7e), Color::Hex(0xc69cff),
                    Color::Hex(0xffd36e)};
  AddFlash(root, Color(1.0f, 0.9f, 0.95f, 0.9f), 2.4f);
  return root;
}

GameObject* MakeWillowTemplate() {
  TrailLook look;
  look.rate = 55;
  // Long particle lives make the hanging streaks; raising them or the star life eats into
  // FireWork::kBurstLifetime, after which the copy is destroyed.
  look.life_min = 1.0f;
  look.life_max = 1.5f;
  look.size_min = 0.09f;
  look.size_max = 0.13f;
  look.end_size = 0.35f;
  look.end_color = Color(1.0f, 0.55f, 0.3f, 0.0f);
  look.gravity = 0.05f;
  GameObject* root = MakeTemplate("Firework_Willow", 44, look, false);
  auto* burst = root->AddComponent<FireworkBurst>();
  burst->pattern = BurstPattern::Willow;
  burst->speed = 6.0f;
  burst->speed_jitter = 0.2f;
  burst->drag = 1.4f;
  // Against drag 1.4 this pull of about 2.9 units per second squared tends to a steady fall near
  // 2.1 units per second, which gives the droop.
  burst->gravity = 0.3f;
  burst->star_life_min = 2.2f;
  burst->star_life_max = 2.8f;
  burst->palette = {Color::Hex(0xffc35c), Color::Hex(0xffd98a)};
  AddFlash(root, Color(1.0f, 0.85f, 0.55f, 0.9f), 2.6f);
  return root;
}

GameObject* MakeCrackleTemplate() {
  TrailLook look;
  look.rate = 60;
  look.life_min = 0.25f;
  look.life_max = 0.4f;
  look.end_color = Color(1.0f, 0.9f, 0.8f, 0.0f);
  GameObject* root = MakeTemplate("Firework_Crackle", 50, look, true);
  auto* burst = root->AddComponent<FireworkBurst>();
  burst->pattern = BurstPattern::Crackle;
  burst->speed = 5.6f;
  // Launch speeds spread from about 3.6 to 5.6, so stars fill the ball instead of forming a shell.
  burst->speed_jitter = 0.35f;
  burst->drag = 1.6f;
  burst->gravity = 0.16f;
  // The wide gap between shortest and longest life spreads the pops over about 0.9 s.
  burst->star_life_min = 0.9f;
  burst->star_life_max = 1.8f;
  burst->pop_count = 18;
  burst->palette = {Color::Hex(0xeaf4ff), Color::Hex(0x9fd8ff), Color::Hex(0xff9ec4)};
  AddFlash(root, Color(0.9f, 0.95f, 1.0f, 0.9f), 2.2f);
  return root;
}

// FireWork draws from this list at random, so the order does not affect play and an added template
// simply joins the draw.
std::vector<GameObject*> MakeBurstTemplates() {
  // The templates belong to the scene being built and go when it unloads.
  return {MakeRingTemplate(), MakeWillowTemplate(), MakeCrackleTemplate()};
}

}  // namespace Game_13
