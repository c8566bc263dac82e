// Press pop: the variant of the vertex pop whose shape follows a press value
// (0 = untouched, 1 = fully squeezed) set by its controller every frame
// instead of a two-state tween. The shown vertices morph from the rest shape
// towards a squeezed shape with the same vertex order while a carried piece
// (a pea) slides from its rest pose towards its pushed-out pose; the press
// pops once, the first time its value reaches kPressPopAt, and the release
// springs back over kReleaseSeconds.
#pragma once

#include "platform/math/math_types.hpp"

#include <vector>

namespace pop_effect {

/// Press value at which a press pops (sound and buzz), once per press.
inline constexpr float kPressPopAt = 0.9f;
/// Length of the spring-back tween after a press, seconds.
inline constexpr float kReleaseSeconds = 0.15f;

/// Bookkeeping of one press step: true, and `done` set, when `value` reaches kPressPopAt while
/// `done` is still clear (the press pops now); false otherwise.
bool PressPops(float value, bool& done);

/// Shape of a press at `value` (clamped to 0..1): shown = lerp(rest, squeezed, value) per vertex;
/// returns the carried piece's position lerp(piece_rest, piece_out, value).
engine::Vec3 PressedPose(const std::vector<engine::Vec3>& rest, const std::vector<engine::Vec3>& squeezed, float value,
                         std::vector<engine::Vec3>& shown, engine::Vec3 piece_rest, engine::Vec3 piece_out);

/// One update of the spring-back at progress `value`: shown = lerp(squeezed, rest, value) per vertex
/// (it always starts from the full squeeze), and the carried piece steps from `piece` towards
/// `piece_rest` by `value` once for every vertex written, which brings it home within the first
/// updates on any real mesh. Returns the piece's new position.
engine::Vec3 ReleasePose(const std::vector<engine::Vec3>& rest, const std::vector<engine::Vec3>& squeezed, float value,
                         std::vector<engine::Vec3>& shown, engine::Vec3 piece, engine::Vec3 piece_rest);

}  // namespace pop_effect
