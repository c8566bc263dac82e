// Plain types shared by the 3D and 2D physics servers: body kinds, force modes,
// event phases, layers and the layer collision matrix. No engine headers here.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// Fixed physics step in seconds; the engine steps the servers once per fixed step.
inline constexpr float kPhysicsStep = 0.02f;

/// Number of physics layers; layers are 0 to 31.
inline constexpr int kLayerCount = 32;
/// The layer that ray casts skip by default.
inline constexpr int kIgnoreRaycastLayer = 2;
/// Mask with every layer.
inline constexpr uint32_t kAllLayers = 0xffffffffu;
/// Default mask of ray casts and point queries: every layer but kIgnoreRaycastLayer.
inline constexpr uint32_t kDefaultRaycastMask = ~(1u << kIgnoreRaycastLayer);

/// Static bodies never move by themselves; kinematic bodies move only when told and
/// push dynamic bodies without being pushed; dynamic bodies are fully simulated.
enum class BodyType : uint8_t { Static, Dynamic, Kinematic };

/// How a force argument is applied.
/// Force: continuous, in newtons, acts over the next step (dv = F * step / mass).
/// Acceleration: continuous, ignores mass (dv = a * step).
/// Impulse: at once, in newton seconds (dv = J / mass).
/// VelocityChange: at once, ignores mass (dv = value).
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

/// Frame in which a force or torque vector is given.
enum class ForceSpace : uint8_t { World, Local };

/// Phase of a contact or trigger pair: Begin (enter), Stay, End (exit).
enum class ContactPhase : uint8_t { Begin, Stay, End };

/// Symmetric 32x32 table of which layers collide; every pair collides by default.
class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(kAllLayers); }
  /// Sets whether layers a and b collide (both orders). Out-of-range layers are ignored.
  void Set(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    if (collide) {
      rows_[a] |= 1u << b;
      rows_[b] |= 1u << a;
    } else {
      rows_[a] &= ~(1u << b);
      rows_[b] &= ~(1u << a);
    }
  }
  /// True when layers a and b collide; false for out-of-range layers.
  bool Collides(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return (rows_[a] >> b) & 1u;
  }
  /// Mask of the layers that collide with `layer`.
  uint32_t Row(int layer) const { return (layer >= 0 && layer < kLayerCount) ? rows_[layer] : 0; }

 private:
  std::array<uint32_t, kLayerCount> rows_{};
};

/// True when `layer` is selected by `mask`.
inline bool LayerInMask(int layer, uint32_t mask) {
  return layer >= 0 && layer < kLayerCount && ((mask >> layer) & 1u);
}

}  // namespace engine
