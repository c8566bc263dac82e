// ParticleSystem: bursts and streams of camera-facing particles, simulated
// on scaled time in the per-frame step. Particles live `lifetime` seconds,
// start with `start_speed` along the emission shape, fall with
// `gravity_modifier` x 9.81, and blend colour and size over their life.
#pragma once

#include "platform/graphics/render_registry.hpp"
#include "platform/render/render_frame.hpp"
#include "platform/scene/component.hpp"

#include <vector>

namespace engine {

enum class ParticleShape { Sphere, Hemisphere, Cone, Circle, Point };
enum class SimulationSpace { Local, World };

struct ParticleBurst {
  float time = 0;  // seconds after Play
  int count = 10;
};

class ParticleSystem final : public Component, public RenderRegistered<ParticleSystem> {
  PL_COMPONENT(ParticleSystem)

 public:
  // Main module.
  float duration = 1.0f;
  bool looping = false;
  bool play_on_awake = false;
  float lifetime_min = 1.0f, lifetime_max = 1.0f;
  float start_speed_min = 1.0f, start_speed_max = 1.0f;
  float start_size_min = 0.1f, start_size_max = 0.1f;
  Color start_color_a{1, 1, 1, 1}, start_color_b{1, 1, 1, 1};  // each particle picks between them
  float start_rotation_max = 0;  // degrees, random 0..max
  float angular_velocity = 0;    // degrees per second
  float gravity_modifier = 0;
  float drag = 0;  // velocity damping per second
  SimulationSpace simulation_space = SimulationSpace::World;
  int max_particles = 1000;
  // Emission.
  float rate_over_time = 0;
  std::vector<ParticleBurst> bursts;
  // Shape.
  ParticleShape shape = ParticleShape::Sphere;
  float shape_radius = 0.1f;
  float shape_angle = 25.0f;  // cone half angle, degrees; the cone opens along local +z
  // Over lifetime.
  Color end_color{1, 1, 1, 0};  // colour at the end of life (multiplies the start colour)
  bool color_over_lifetime = true;
  float end_size_factor = 1.0f;  // size at the end of life, as a factor of the start size
  // Renderer.
  TexturePtr texture;
  ParticleBlend blend = ParticleBlend::Additive;
  int sorting_order = 0;

  void Play();
  /// Stops emitting; live particles finish their lives (or vanish with clear).
  void Stop(bool clear = false);
  void Clear();
  /// Emits `count` particles at once.
  void Emit(int count);
  bool is_playing() const { return playing_; }
  /// True while emitting or while particles are alive.
  bool is_alive() const { return playing_ || !particles_.empty(); }
  int particle_count() const { return static_cast<int>(particles_.size()); }
  /// The batch this system draws this frame.
  void Fill(ParticleBatch& batch) const;

  void OnEnable() override;
  void Update() override;

  PL_FIELDS(duration, looping, play_on_awake, rate_over_time, playing_, elapsed_)

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age, lifetime, size, rotation;
    Color color;
  };
  void Spawn();
  std::vector<Particle> particles_;
  bool playing_ = false;
  float elapsed_ = 0;
  float emit_accumulator_ = 0;
  size_t next_burst_ = 0;
};

}  // namespace engine
