// The pea pod's meshes: an open pod (a long green shell pointed at both ends,
// split along its top so the peas inside show) and its squeezed twin with
// the same vertex count and order, pinched in round the middle pea and
// pushed up from below, so morphing between them squeezes the pea out.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/mesh_data.hpp"

namespace Game_71 {

struct PodDesc {
  float length = 4.6f;       // tip to tip, along x
  float radius = 0.72f;      // widest half-thickness
  float opening = 62.0f;     // half-angle of the split along the top, degrees
  int length_steps = 48;
  int around_steps = 24;     // across the shell, from one lip to the other
  float pinch = 0.45f;       // squeezed: share of the width lost at the middle
  float lift = 0.3f;         // squeezed: how far the bottom rises at the middle
};

/// The pod at rest (`squeezed` false) or fully squeezed; both have the same vertices in the same
/// order (outer skin, then the inner skin with its own colour). Centred on the origin, the opening
/// towards +y, the outside of the shell towards the camera side -z and +z.
engine::MeshPtr MakePod(const PodDesc& desc, bool squeezed);

}  // namespace Game_71
