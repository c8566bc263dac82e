/*
 * Launches the child stars of a burst and flies them until their lives run out. Start gathers the
 * stars and gives each a colour, a velocity in the screen plane, a life and a running trail.
 * Update then moves them against one shared age, so lives count from the burst as a whole. A star
 * drops out of the loop when its burning flag clears, and that same step stops its trail and fires
 * its pop.
 */
#include "toys/Game_13/firework_burst.hpp"

#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"

#include <algorithm>
#include <cmath>

namespace Game_13 {

using engine::Color;
using engine::Random;
using engine::Vec3;

Color FireworkBurst::Pick(int index) const {
  if (palette.empty()) return Color(1, 1, 1, 1);
  return palette[static_cast<size_t>(index) % palette.size()];
}

void FireworkBurst::Tint(Star& star, Color c) const {
  if (engine::ParticleSystem* trail = star.trail.get()) {
    trail->start_color_a = c;
    trail->start_color_b = Color::Lerp(c, Color(1, 1, 1, c.a), 0.25f);
  }
}

void FireworkBurst::Start() {
  stars_.clear();
  for (engine::Transform* child : transform()->children()) {
    auto systems = child->game_object()->GetComponents<engine::ParticleSystem>();
    if (systems.empty()) continue;
    Star s;
    s.transform = child;
    // Component order carries the meaning here: the first particle system is the trail, the second
    // the pop.
    s.trail = systems[0];
    if (systems.size() > 1) s.pop = systems[1];
    stars_.push_back(s);
  }
  const int n = static_cast<int>(stars_.size());
  if (n == 0) return;
  // Colours: a ring's two circles and a crackle's stars take two picks of the palette; a willow one.
  const int first = palette.empty() ? 0 : Random::Range(0, static_cast<int>(palette.size()));
  // The offset is 1 to size - 1 and Pick wraps the sum, so the second entry differs from the
  // first: with 5 colours, first 3 and a draw of 2 give 6, which is entry 1.
  const int second = palette.size() > 1 ? (first + 1 + Random::Range(0, static_cast<int>(palette.size()) - 1)) : first;
  // With 54 stars and a share of 2/3 this is 36 outer stars, 10 degrees apart, leaving 18 inner
  // ones, 20 degrees apart.
  const int outer = std::max(1, static_cast<int>(std::lround(n * outer_share)));
  // A ring is a circle in a tilted plane: squash one axis, then turn it in the screen plane.
  const float tilt = std::cos(Random::Range(0.0f, 55.0f) * engine::kDeg2Rad);
  const float turn = Random::Range(0.0f, 360.0f) * engine::kDeg2Rad;
  const float phase = Random::Range(0.0f, 6.2831853f);
  for (int i = 0; i < n; ++i) {
    Star& s = stars_[i];
    Vec3 dir;
    float v = speed * (1 - Random::Range(0.0f, speed_jitter));
    Color c = Pick(first);
    if (pattern == BurstPattern::Ring) {
      const bool on_outer = i < outer;
      const int count = on_outer ? outer : std::max(1, n - outer);
      const int k = on_outer ? i : i - outer;
      float a = phase + 6.2831853f * k / count;
      float x = std::cos(a), y = std::sin(a) * tilt;
      dir = Vec3(x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn), 0);
      if (!on_outer) {
        v *= inner_speed;
        c = Pick(second);
      }
    } else {
      Vec3 d = Random::OnUnitSphere();
      // Dropping z shows the sphere from the front: stars heading towards or away from the viewer
      // cross the screen more slowly.
      dir = Vec3(d.x, d.y, 0);
      if (pattern == BurstPattern::Crackle && (i % 3 == 0)) c = Pick(second);
    }
    s.velocity = dir * v;
    s.life = Random::Range(star_life_min, star_life_max);
    s.burning = true;
    // Tinted before Play, so the first streak particles already carry the star's colour.
    Tint(s, c);
    if (engine::ParticleSystem* trail = s.trail.get()) trail->Play();
  }
  age_ = 0;
}

void FireworkBurst::Update() {
  const float dt = engine::Time::DeltaTime();
  age_ += dt;
  const Vec3 g(0, -9.81f * gravity, 0);
  // Exponential damping multiplies up to the same factor however a second is split into frames:
  // drag 1.2 leaves about 30% of the speed after one second.
  const float damp = std::exp(-drag * dt);
  for (Star& s : stars_) {
    if (!s.burning) continue;
    engine::Transform* t = s.transform.get();
    if (!t) continue;
    s.velocity = (s.velocity + g * dt) * damp;
    t->SetLocalPosition(t->local_position() + s.velocity * dt);
    if (age_ < s.life) continue;
    s.burning = false;
    if (engine::ParticleSystem* trail = s.trail.get()) trail->Stop();
    if (engine::ParticleSystem* pop = s.pop.get()) pop->Emit(pop_count);
  }
}

int FireworkBurst::burning() const {
  int n = 0;
  for (const Star& s : stars_) n += s.burning ? 1 : 0;
  return n;
}

}  // namespace Game_13
