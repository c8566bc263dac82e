// A matte textured surface that lies still under a fixed light and camera, drawn unlit in the colours its light
// gave it: lighting a large flat surface per pixel costs the software rasteriser most of a frame.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/material_data.hpp"
#include "platform/render/texture_data.hpp"

namespace toy_kit {

/// Opaque unlit `texture` that shows what the renderer's lit colour of a texel t was there: the output of
/// linear(t) * `gain` + `lift` per channel (linear units; measured on the surface with two grey probes, where a
/// flat matte surface's light scales and lifts every colour alike).
engine::MaterialPtr UnlitUnderLight(engine::TexturePtr texture, engine::Vec3 gain, engine::Vec3 lift);

}  // namespace toy_kit
