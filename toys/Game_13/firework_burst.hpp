// FireworkBurst: the motion of one firework burst. It sits on the root of a
// burst template whose children are the stars, each with a trail particle
// system (world space, so a moving star leaves a fading streak) and, for a
// crackle, a second system that pops into sparks when the star burns out.
// At start every star is given its launch velocity by the pattern:
//   Ring     stars evenly spaced on one or two circles, tilted at random
//   Willow   a sphere of slow golden stars under heavy drag that droop
//   Crackle  a sphere of stars that burn out at staggered times in pops
// and the stars fly under drag and gravity until their lives end, when their
// trails stop (the streaks then fade on their own).
#pragma once

#include "platform/graphics/particle_system.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <vector>

namespace Game_13 {

enum class BurstPattern { Ring = 0, Willow = 1, Crackle = 2 };

class FireworkBurst : public engine::Component {
  PL_COMPONENT(FireworkBurst)

 public:
  BurstPattern pattern = BurstPattern::Ring;
  float speed = 5.0f;             // launch speed of a star, world units per second
  float speed_jitter = 0.1f;      // random share taken off the launch speed
  float drag = 1.2f;              // velocity damping per second
  float gravity = 0.3f;           // multiple of 9.81 pulling the stars down
  float star_life_min = 1.2f;     // seconds a star burns
  float star_life_max = 1.5f;
  float outer_share = 1.0f;       // Ring: share of the stars on the outer circle
  float inner_speed = 0.55f;      // Ring: inner circle speed as a share of `speed`
  int pop_count = 12;             // Crackle: sparks of a star's pop
  std::vector<engine::Color> palette;  // star colours; each copy picks from it

  void Start() override;
  void Update() override;
  /// Stars still burning.
  int burning() const;

  PL_FIELDS(pattern, speed, speed_jitter, drag, gravity, star_life_min, star_life_max, outer_share, inner_speed,
            pop_count, palette, age_)

 private:
  struct Star {
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::ParticleSystem> trail;
    engine::Ref<engine::ParticleSystem> pop;  // crackle only
    engine::Vec3 velocity{0};
    float life = 1;
    bool burning = true;
  };
  engine::Color Pick(int index) const;
  void Tint(Star& star, engine::Color c) const;

  std::vector<Star> stars_;
  float age_ = 0;
};

}  // namespace Game_13
