// Everything one frame draws, as plain data the render server reads during
// Submit and does not keep (GPU copies of meshes and textures are cached by
// pointer and version and dropped when the data dies).
//
// Colour conventions: every colour here is sRGB with straight (not
// premultiplied) alpha; textures are straight-alpha RGBA8. The renderer lights
// in linear space and blends premultiplied in sRGB space, like an image editor.
//
// Order: cameras draw in list order; in each, the world items it sees
// (layer bit in its culling mask) by render queue, opaque queues (<= 2500)
// front to back, blended ones back to front by (sorting order, distance).
// UI lists draw last, on top of every camera, in list and quad order.
//
// RenderSystem::Signature digests every field here (and the materials'): a field added to these structs
// belongs there too, or changing only it will not redraw an otherwise still screen.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/camera_data.hpp"
#include "platform/render/material_data.hpp"
#include "platform/render/mesh_data.hpp"
#include "platform/render/texture_data.hpp"

#include <memory>
#include <vector>

namespace engine {

// ---- Lighting ---------------------------------------------------------------

struct DirectionalLightData {
  Vec3 direction{0.35f, -0.8f, 0.5f};  // the way the light travels (world)
  Color color{1.0f, 0.97f, 0.92f, 1};
  float intensity = 1.0f;
  bool enabled = true;
};

struct PointLightData {
  Vec3 position{0};
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  float range = 10.0f;  // light fades smoothly to zero at this distance
};

inline constexpr int kMaxPointLights = 8;

struct LightingData {
  DirectionalLightData sun;
  Color ambient_sky{0.72f, 0.76f, 0.86f, 1};     // hemisphere ambient from above
  Color ambient_ground{0.50f, 0.46f, 0.45f, 1};  // and from below
  float ambient_intensity = 0.6f;                // scales ambient light; reflections see the colours unscaled
  std::vector<PointLightData> point_lights;  // the first kMaxPointLights are used
  bool point_lights_enabled = true;
};

// ---- World items -------------------------------------------------------------

struct MeshDraw {
  MeshPtr mesh;
  Mat4 model{1.0f};
  std::shared_ptr<const MaterialData> material;  // null: default lit white
  int layer = 0;                                  // 0..31, tested against the camera's mask
  Bounds bounds;               // the mesh's own bounds when `bounds_known` (kept by the renderer per version)
  bool bounds_known = false;   // false: the draw order computes them from the mesh
};

/// A textured quad in its own transform's x-y plane, seen from both sides.
struct SpriteDraw {
  TexturePtr texture;           // null: white
  Rect uv{0, 0, 1, 1};          // texture rect, 0..1, origin bottom left
  Mat4 model{1.0f};
  Vec2 size{1, 1};              // world units before the model transform
  Vec2 pivot{0.5f, 0.5f};       // point of the quad at the transform's origin, 0..1
  Color color{1, 1, 1, 1};      // tint and opacity
  bool flip_x = false;
  bool flip_y = false;
  bool additive = false;
  int sorting_order = 0;        // higher draws later within the same queue
  int render_queue = render_queue::kTransparent;
  int layer = 0;
};

struct ParticleData {
  Vec3 position{0};             // world
  float size = 0.1f;            // diameter, world units
  Color color{1, 1, 1, 1};
  float rotation_degrees = 0;   // counter-clockwise on screen
};

enum class ParticleBlend { Alpha, Additive };

/// Camera-facing billboards sharing one texture and blend.
struct ParticleBatch {
  std::vector<ParticleData> particles;
  TexturePtr texture;           // null: built-in soft round dot
  ParticleBlend blend = ParticleBlend::Alpha;
  bool sort_back_to_front = true;  // alpha batches only
  int sorting_order = 0;
  int render_queue = render_queue::kTransparent;
  int layer = 0;
};

// ---- Screen UI ---------------------------------------------------------------

enum class UiFill { None, Horizontal, Vertical, Radial360 };

/// One quad in canvas units (origin bottom left of the canvas).
struct UiQuad {
  Rect rect;
  Color color{1, 1, 1, 1};
  TexturePtr texture;           // null: white; glyph quads pass the font atlas
  Rect uv{0, 0, 1, 1};
  Rect clip{0, 0, 0, 0};        // canvas rect outside which nothing shows; width 0 = none
  float corner_radius = 0;      // rounded corners, canvas units
  float softness = 0;           // extra edge blur, canvas units (soft shadows)
  float rotation_degrees = 0;   // counter-clockwise about the pivot
  Vec2 pivot{0.5f, 0.5f};       // 0..1 within rect
  UiFill fill = UiFill::None;
  float fill_amount = 1.0f;     // 0..1 of the quad shown
  int fill_origin = 0;          // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
                                // Radial360: 0 bottom, 1 right, 2 top, 3 left
  bool fill_clockwise = true;   // Radial360 direction
};

/// A canvas stretched over the whole render target.
struct UiDrawList {
  Vec2 canvas_size{0, 0};       // canvas units spanning the target; 0: target pixels
  std::vector<UiQuad> quads;
};

// ---- The frame ------------------------------------------------------------------

struct RenderFrame {
  int target_width = 0;         // drawable pixels of the window
  int target_height = 0;
  int render_width = 0;         // internal resolution, scaled to the target; 0: target size
  int render_height = 0;
  Color background{0, 0, 0, 1}; // cleared before the first camera
  std::vector<CameraData> cameras;
  LightingData lighting;
  std::vector<MeshDraw> meshes;
  std::vector<SpriteDraw> sprites;
  std::vector<ParticleBatch> particles;
  std::vector<UiDrawList> ui;

  /// Pixel size the cameras and UI draw at (render size when set, else target size).
  Vec2 RenderSize() const {
    return render_width > 0 && render_height > 0 ? Vec2(render_width, render_height)
                                                 : Vec2(target_width, target_height);
  }
};

}  // namespace engine
