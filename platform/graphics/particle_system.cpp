/*
 * Emits, moves and retires particles, then turns the live ones into a batch for drawing. Update
 * first spawns from bursts and the steady rate, then ages and moves every particle, new ones
 * included, and last removes the expired. Spawn fixes a particle's random values once, and Fill
 * derives its current size and colour from its age.
 */
#include "platform/graphics/particle_system.hpp"

#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Restarts the clock and the bursts but keeps particles that are still alive.
void ParticleSystem::Play() {
  playing_ = true;
  elapsed_ = 0;
  emit_accumulator_ = 0;
  next_burst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  // At max_particles the rest of the request is dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) Spawn();
}

void ParticleSystem::OnEnable() {
  if (play_on_awake) Play();
}

void ParticleSystem::Spawn() {
  Vec3 dir, offset{0};
  switch (shape) {
    case ParticleShape::Sphere:
      dir = Random::OnUnitSphere();
      offset = dir * shape_radius * Random::Value();
      break;
    case ParticleShape::Hemisphere:
      dir = Random::OnUnitSphere();
      if (dir.z < 0) dir.z = -dir.z;
      offset = dir * shape_radius * Random::Value();
      break;
    case ParticleShape::Cone: {
      float a = Random::Range(0.0f, 6.2831853f);
      // The square root spreads directions evenly over the cone's disc instead of crowding its
      // axis. At 25 degrees, a random value of 0.25 gives a spread of 0.466 * 0.5 = 0.233.
      float spread = std::tan(shape_angle * kDeg2Rad) * std::sqrt(Random::Value());
      dir = glm::normalize(Vec3(std::cos(a) * spread, std::sin(a) * spread, 1));
      Vec2 c = Random::InsideUnitCircle() * shape_radius;
      offset = Vec3(c, 0);
      break;
    }
    case ParticleShape::Circle: {
      float a = Random::Range(0.0f, 6.2831853f);
      dir = Vec3(std::cos(a), std::sin(a), 0);
      offset = dir * shape_radius * Random::Value();
      break;
    }
    case ParticleShape::Point: dir = Random::OnUnitSphere(); break;
  }
  Particle p;
  float speed = Random::Range(start_speed_min, start_speed_max);
  // World particles take the object's pose once, at birth, and do not follow it later; local ones
  // stay in its space until Fill transforms them.
  if (simulation_space == SimulationSpace::World) {
    Quat r = transform()->rotation();
    p.position = transform()->TransformPoint(offset);
    p.velocity = r * dir * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  p.age = 0;
  // The floor keeps the division by lifetime in Fill away from zero.
  p.lifetime = std::max(0.01f, Random::Range(lifetime_min, lifetime_max));
  p.size = Random::Range(start_size_min, start_size_max);
  p.rotation = Random::Range(0.0f, start_rotation_max);
  p.color = Color::Lerp(start_color_a, start_color_b, Random::Value());
  particles_.push_back(p);
}

void ParticleSystem::Update() {
  float dt = Time::DeltaTime();
  if (playing_) {
    // Bursts fire in list order, so they must be sorted by time: an early one listed behind a
    // later one waits for it.
    elapsed_ += dt;
    while (next_burst_ < bursts.size() && bursts[next_burst_].time <= elapsed_) Emit(bursts[next_burst_++].count);
    if (rate_over_time > 0) {
      emit_accumulator_ += rate_over_time * dt;
      int n = static_cast<int>(emit_accumulator_);
      // The fraction carries over to later frames. At 30 per second and steps of 0.05 s, 1.5 emits
      // one and keeps 0.5, and the next step reaches 2 and emits two.
      emit_accumulator_ -= n;
      Emit(n);
    }
    if (elapsed_ >= duration) {
      if (looping) {
        // Keeps the overshoot so loops do not drift: 1.02 s of a 1 s duration restarts at 0.02.
        // The lower bound avoids fmod by zero, which gives NaN.
        elapsed_ = std::fmod(elapsed_, std::max(0.001f, duration));
        next_burst_ = 0;
      } else {
        playing_ = false;
      }
    }
  }
  Vec3 gravity(0, -9.81f * gravity_modifier, 0);
  // Exponential damping takes off the same share of speed per second at any frame rate; drag 1
  // over 0.1 s leaves about 0.905.
  float damp = drag > 0 ? std::exp(-drag * dt) : 1.0f;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * damp;
    p.position += p.velocity * dt;
    p.rotation += angular_velocity * dt;
  }
  // Removing the expired here means Fill sees ages below lifetime, so its t stays under 1.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
}

void ParticleSystem::Fill(ParticleBatch& batch) const {
  batch.texture = texture;
  batch.blend = blend;
  batch.sorting_order = sorting_order;
  batch.layer = game_object()->layer();
  const Mat4& m = transform()->local_to_world();
  batch.particles.reserve(particles_.size());
  for (const auto& p : particles_) {
    float t = p.age / p.lifetime;
    ParticleData d;
    d.position = simulation_space == SimulationSpace::World ? p.position : Vec3(m * Vec4(p.position, 1));
    // Runs from the start size to end_size_factor times it: a factor of 0.5 at half life gives
    // 0.75.
    d.size = p.size * (1 + (end_size_factor - 1) * t);
    d.color = color_over_lifetime ? Color(p.color.r * (1 + (end_color.r - 1) * t), p.color.g * (1 + (end_color.g - 1) * t),
                                          p.color.b * (1 + (end_color.b - 1) * t), p.color.a * (1 + (end_color.a - 1) * t))
                                  : p.color;
    d.rotation_degrees = p.rotation;
    batch.particles.push_back(d);
  }
}

}  // namespace engine
