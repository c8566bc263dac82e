// Which UI quads can show. A quad that paints its whole canvas with opaque
// colour hides everything the UI drew before it (a canvas spans the whole
// target), so a renderer may start at the last such quad: the splash over the
// loading screen, a loading screen over the home menu. The cameras' pictures
// are not affected (a world under a full-screen panel is still drawn).
#pragma once

#include "platform/render/render_frame.hpp"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

/// A quad in a frame's UI lists.
struct UiQuadIndex {
  size_t list = 0;
  size_t quad = 0;
};

/// True when every pixel of an RGBA8 image is opaque (false for Alpha8 images and images without their pixels).
bool OpaqueTexture(const TextureData& texture);

/// True when `q` paints every pixel of a canvas of `canvas` units opaquely: a rect over the whole canvas, alpha 1,
/// no rounded corners, softness, rotation, partial fill or clip, and no texture or one `opaque` says is opaque.
bool CoversCanvas(const UiQuad& q, Vec2 canvas, const std::function<bool(const TexturePtr&)>& opaque);

/// The first quad whose pixels can show: the last quad of `lists` that covers its canvas (a list's canvas_size, or
/// `target` where it has none), else the first quad.
UiQuadIndex FirstShownUiQuad(const std::vector<UiDrawList>& lists, Vec2 target,
                             const std::function<bool(const TexturePtr&)>& opaque);

}  // namespace engine
