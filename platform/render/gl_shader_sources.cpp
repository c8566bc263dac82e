// Built-in shader sources. Colour pipeline: inputs are sRGB with straight
// alpha; textures arrive premultiplied (the backend premultiplies on upload);
// lighting runs in linear space (gamma 2.2); outputs are premultiplied sRGB
// for glBlendFunc(ONE, ONE_MINUS_SRC_ALPHA). Additive output sets alpha 0, so
// the same blend function adds it. u_mode: 0 opaque, 1 blended, 2 additive.
#include "platform/render/gl_shader_sources.hpp"

namespace engine::gl_shaders {

// Uniforms shared by the mesh and particle stages. The CPU side must fill the buffer in this exact
// order and layout. Under std140 a mat4 takes 64 bytes and a vec4 or ivec4 16, so u_view starts at
// byte 64, u_camera_pos at 128, u_point_pos at 240, u_point_color at 368 and u_counts at 496, 512
// bytes in all. Using only four-component members avoids the padding a vec3 would bring; a changed
// array length moves everything after it. GLSL wants a #version line before anything else, and
// this text has none, so one must be placed ahead of it.
const char* const kFrameBlock = R"(
precision highp float;
precision highp int;
layout(std140) uniform FrameBlock {
  mat4 u_view_proj;
  mat4 u_view;
  vec4 u_camera_pos;       // xyz position, w 1; orthographic: xyz towards the camera, w 0
  vec4 u_sun_dir;          // xyz towards the light, w 1 when on
  vec4 u_sun_color;        // linear rgb times intensity
  vec4 u_sky;              // linear ambient from above
  vec4 u_ground;           // linear ambient from below
  vec4 u_env_sky;          // linear colour reflected from above (ambient before its intensity)
  vec4 u_env_ground;       // linear colour reflected from below
  vec4 u_point_pos[8];     // xyz, w range
  vec4 u_point_color[8];   // linear rgb times intensity
  ivec4 u_counts;          // x point lights
};
)";

// Variants by #define, so that the software rasteriser (which runs both sides of every branch) pays only for
// the work a draw needs: MODE 0 opaque, 1 blended, 2 additive; LIT; TEXTURED (else the texture is white);
// GRADIENT; SUN; POINTS (point lights); RIM; BEND (curl or peel in the vertex stage); PER_VERTEX (shaded at the
// vertices, for meshes whose triangles cover a few pixels each) with TWO_SIDED (both faces may show); FLAT (one
// colour over the whole mesh, its linear albedo given as u_albedo); ONE_COLOR (textured or gradient meshes whose
// vertices share one colour, folded into u_color and u_color2); OPAQUE_TEXTURE (every texel has alpha 1, so the
// texel needs no un-premultiplying); PLAIN (unlit, not additive, no emission, colours within [0, 1]: the colour
// goes out through the curve that linear space and the shoulder give it, without their powers).
// kMeshShading precedes both stages.
const char* const kMeshShading = R"(
uniform vec4 u_color;      // sRGB, straight alpha
uniform vec4 u_color2;     // gradient end
uniform vec4 u_surface;    // smoothness, metallic, wrap, rim power (each clamped to its range)
uniform vec4 u_shine;      // shininess, specular normalisation, reflection strength, 1 / (1 + wrap)
uniform vec4 u_rim;        // linear rgb, strength
uniform vec3 u_emission;   // linear
uniform vec4 u_albedo;     // FLAT: linear albedo (sRGB with PLAIN), alpha
uniform int u_point_count;   // point lights that reach this mesh
uniform int u_point_list[8]; // their indices in u_point_pos / u_point_color

// c^2.2 and c^(1/2.2) from square roots, within 0.25 of a step of 1/255 on [0, 1] (a software rasteriser's pow is
// a log and an exponential a channel).
vec3 ToLinear(vec3 c) {
  c = max(c, vec3(0.0));
  return c * c * (0.3714530 - 0.2726128 * c + 0.8995656 * sqrt(c));
}
vec3 Gamma(vec3 c) {
  vec3 s = sqrt(c);
  return s * (1.0840212 + 0.0902055 * c) + 0.0508782 * sqrt(s) - 0.2241549 * c;
}
// Soft shoulder above 0.75 so bright lit colours roll off instead of clipping
// one channel at a time (which flattens shapes and shifts hues).
vec3 Shoulder(vec3 c) {
  vec3 over = max(c - 0.75, 0.0);
  return min(c, vec3(0.75)) + 0.25 * (1.0 - exp(-over / 0.25));
}
vec3 ToSrgb(vec3 c) { return Gamma(clamp(Shoulder(c), 0.0, 1.0)); }
// ToSrgb(ToLinear(c)) for c in [0, 1]: c itself up to the shoulder's start (0.75 linear), then the shoulder's
// roll-off as a cubic (within 0.0001 of it).
vec3 PlainCurve(vec3 c) {
  vec3 t = max(c - 0.8774243, 0.0);
  return c - t * t * (3.6478276 - 6.5120490 * t);
}
float Pow5(float x) {
  float x2 = x * x;
  return x2 * x2 * x;
}

// body: light leaving the surface, scaled by its coverage; over: light on top
// of it (specular, rim, emission), which stays visible on clear glass.
vec4 Finish(vec3 body, float alpha, vec3 over) {
#if MODE == 0
  return vec4(ToSrgb(body + over), 1.0);
#elif MODE == 2
  return vec4(ToSrgb(body * alpha + over), 0.0);
#else
  vec3 total = body * alpha + over;
  float a = clamp(alpha + max(max(over.r, over.g), over.b), 0.0, 1.0);
  return a > 0.0 ? vec4(ToSrgb(min(total / a, vec3(1.0))) * a, a) : vec4(0.0);
#endif
}

#ifdef LIT
vec3 SchlickHalf(vec3 f0, float cos_theta) { return f0 + (1.0 - f0) * Pow5(1.0 - cos_theta); }

// Diffuse body and specular highlight of one light arriving from L with colour c.
void AddLight(vec3 N, vec3 V, vec3 L, vec3 c, vec3 diffuse, vec3 f0, inout vec3 body, inout vec3 over) {
  float ndl = dot(N, L);
  body += diffuse * c * max((ndl + u_surface.z) * u_shine.w, 0.0);
  vec3 H = normalize(L + V);
  float spec = pow(max(dot(N, H), 0.0), u_shine.x) * u_shine.y * max(ndl, 0.0);
  over += c * spec * SchlickHalf(f0, max(dot(L, H), 0.0));
}
#endif

// The output colour of a surface point of linear `albedo` and coverage `alpha`; N is the unit normal on the side
// that faces the viewer.
vec4 Shade(vec3 albedo, float alpha, vec3 world, vec3 N) {
#ifdef LIT
  vec3 V = u_camera_pos.w > 0.5 ? normalize(u_camera_pos.xyz - world) : u_camera_pos.xyz;
  float smoothness = u_surface.x;
  float ndv = max(dot(N, V), 0.0);
  vec3 f0 = mix(vec3(0.04), albedo, u_surface.y);
  vec3 diffuse = albedo * (1.0 - u_surface.y);
  vec3 fresnel = f0 + (max(vec3(smoothness), f0) - f0) * Pow5(1.0 - ndv);

  // Hemisphere ambient, and its reflection as a soft studio sky with a broad
  // bright lobe around the sun for smooth surfaces.
  vec3 body = diffuse * mix(u_ground.rgb, u_sky.rgb, N.y * 0.5 + 0.5);
  vec3 R = reflect(-V, N);
  vec3 env = mix(u_env_ground.rgb * 0.6, u_env_sky.rgb * 1.7, smoothstep(-0.35, 0.75, R.y));
#ifdef SUN
  float rs = max(dot(R, u_sun_dir.xyz), 0.0);
  float rs2 = rs * rs;
  env += u_sun_color.rgb * 0.6 * (rs2 * rs2 * rs2);
#endif
  vec3 over = env * fresnel * u_shine.z;
#ifdef SUN
  AddLight(N, V, u_sun_dir.xyz, u_sun_color.rgb, diffuse, f0, body, over);
#endif
#ifdef POINTS
  for (int i = 0; i < u_point_count; ++i) {
    int k = u_point_list[i];
    vec3 d = u_point_pos[k].xyz - world;
    float dist = length(d);
    float x = dist / max(u_point_pos[k].w, 1e-4);
    float fade = clamp(1.0 - x * x, 0.0, 1.0);
    AddLight(N, V, d / max(dist, 1e-4), u_point_color[k].rgb * fade * fade, diffuse, f0, body, over);
  }
#endif
#ifdef RIM
  over += u_rim.rgb * u_rim.a * pow(1.0 - ndv, u_surface.w);
#endif
  over += u_emission;
  return Finish(body, alpha, over);
#elif defined(PLAIN) && MODE == 0
  return vec4(PlainCurve(albedo), 1.0);
#elif defined(PLAIN)
  float a = clamp(alpha, 0.0, 1.0);
  return vec4(PlainCurve(albedo) * a, a);
#else
  return Finish(albedo, alpha, u_emission);
#endif
}
)";

// Moves, bends and, with PER_VERTEX, shades mesh vertices through Shade() from kMeshShading. Curl
// keeps arc length: with curvature 0.5 and start 0, the point (3.14, 0) gets radius 2 and a
// quarter turn and lands at (2, 2). The 1e-5 test avoids dividing by zero. Peel works on the
// already curled position, and its floor of 0.15 r stops thick parts from passing through the
// roll's centre. Normals turn by the same angle, or the lighting would stay that of the flat
// shape. The gradient reads a_position, so colours stick to the mesh as it bends. The conditions
// around the outputs must match those in kMeshFragment.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform vec4 u_tex_st;     // uv scale xy, offset zw
uniform vec2 u_curl;       // curvature (1/units), start x
uniform vec4 u_peel;       // front y, centre y, radius (off when 0), inner x
uniform vec4 u_gradient;   // axis, bounds min, 1 / (max - min), on

#ifdef PER_VERTEX
out vec4 v_shaded;
#ifdef TWO_SIDED
out vec4 v_shaded_back;
#endif
#else
#ifdef LIT
out vec3 v_world;
out vec3 v_normal;
#endif
#ifdef TEXTURED
out vec2 v_uv;
#endif
#if !defined(FLAT) && !defined(ONE_COLOR)
out vec4 v_color;
#endif
#ifdef GRADIENT
out float v_gradient;
#endif
#endif

void main() {
  vec3 p = a_position;
  vec3 n = a_normal;
#ifdef BEND
  float k = u_curl.x;
  if (abs(k) > 1e-5 && p.x > u_curl.y) {
    // Roll the part beyond the start onto a circle of radius 1/k.
    float r = 1.0 / k;
    float theta = (p.x - u_curl.y) * k;
    float s = sin(theta);
    float c = cos(theta);
    float rad = r - p.y;
    p.x = u_curl.y + rad * s;
    p.y = r - rad * c;
    n.xy = vec2(c * n.x - s * n.y, s * n.x + c * n.y);
  }
  if (u_peel.z > 0.0 && p.y > u_peel.x) {
    // Peel: the part above the front rolls away from the inner face (towards +x),
    // winding tighter as the front passes below the centre.
    float r = u_peel.z / (1.0 + max(0.0, u_peel.y - u_peel.x) * 4.0);
    float theta = (p.y - u_peel.x) / r;
    float rad = max(r - (p.x - u_peel.w), 0.15 * r);
    float s = sin(theta);
    float c = cos(theta);
    p.x = u_peel.w + r - rad * c;
    p.y = u_peel.x + rad * s;
    n.xy = vec2(c * n.x + s * n.y, c * n.y - s * n.x);
  }
#endif
#ifdef GRADIENT
  float g = u_gradient.x < 0.5 ? a_position.x : (u_gradient.x < 1.5 ? a_position.y : a_position.z);
  float gradient = clamp((g - u_gradient.y) * u_gradient.z, 0.0, 1.0);
#endif
  vec4 world = u_model * vec4(p, 1.0);
#ifdef PER_VERTEX
#ifdef GRADIENT
  vec4 base = mix(u_color, u_color2, gradient) * a_color;
#else
  vec4 base = u_color * a_color;
#endif
  vec3 N = normalize(u_normal_matrix * n);
  v_shaded = Shade(ToLinear(base.rgb), base.a, world.xyz, N);
#ifdef TWO_SIDED
  v_shaded_back = Shade(ToLinear(base.rgb), base.a, world.xyz, -N);
#endif
#else
#ifdef LIT
  v_world = world.xyz;
  v_normal = u_normal_matrix * n;
#endif
#ifdef TEXTURED
  v_uv = a_uv * u_tex_st.xy + u_tex_st.zw;
#endif
#ifdef GRADIENT
  v_gradient = gradient;
#endif
#if !defined(FLAT) && !defined(ONE_COLOR)
  v_color = a_color;
#endif
#endif
  gl_Position = u_view_proj * world;
}
)";

const char* const kMeshFragment = R"(
#ifdef PER_VERTEX
in vec4 v_shaded;
#ifdef TWO_SIDED
in vec4 v_shaded_back;
#endif
#else
#ifdef LIT
in vec3 v_world;
in vec3 v_normal;
#endif
#ifdef TEXTURED
in vec2 v_uv;
#endif
#if !defined(FLAT) && !defined(ONE_COLOR)
in vec4 v_color;
#endif
#ifdef GRADIENT
in float v_gradient;
#endif
#endif

uniform sampler2D u_tex;

layout(location = 0) out vec4 o_color;

void main() {
#ifdef PER_VERTEX
#ifdef TWO_SIDED
  o_color = gl_FrontFacing ? v_shaded : v_shaded_back;
#else
  o_color = v_shaded;
#endif
#else
#ifdef FLAT
  vec3 albedo = u_albedo.rgb;
  float alpha = u_albedo.a;
#else
#if defined(GRADIENT) && defined(ONE_COLOR)
  vec4 base = mix(u_color, u_color2, v_gradient);
#elif defined(GRADIENT)
  vec4 base = mix(u_color, u_color2, v_gradient) * v_color;
#elif defined(ONE_COLOR)
  vec4 base = u_color;
#else
  vec4 base = u_color * v_color;
#endif
#if defined(TEXTURED) && defined(OPAQUE_TEXTURE)
  base.rgb *= texture(u_tex, v_uv).rgb;
#elif defined(TEXTURED)
  vec4 t = texture(u_tex, v_uv);
  base = vec4(base.rgb * (t.a > 0.0 ? t.rgb / t.a : vec3(0.0)), base.a * t.a);
#endif
#ifdef PLAIN
  vec3 albedo = base.rgb;  // stays sRGB: PlainCurve takes it there
#else
  vec3 albedo = ToLinear(base.rgb);
#endif
  float alpha = base.a;
#endif
#ifdef LIT
  vec3 N = normalize(v_normal);
  if (!gl_FrontFacing) N = -N;
  o_color = Shade(albedo, alpha, v_world, N);
#else
  o_color = Shade(albedo, alpha, vec3(0.0), vec3(0.0, 0.0, -1.0));
#endif
#endif
}
)";

// Turns each particle into a quad that faces the camera. The first two rows of u_view are the
// camera's right and up axes in world space; GLSL indexes columns first, hence [0][0], [1][0],
// [2][0]. The corner is rotated, then scaled: corner (0.5, 0.5) at a quarter turn and diameter 2
// gives the offset (-1, 1). The uv comes from the unrotated corner, so the image turns with the
// quad. Corners reach 0.7071 times the size from the centre, which the culling box in
// BuildDrawOrder allows for; larger corners here would need a larger reach there.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;       // -0.5 .. 0.5
layout(location = 1) in vec4 a_center_size;  // per particle: world xyz, diameter
layout(location = 2) in vec4 a_color;        // per particle: sRGB, straight alpha
layout(location = 3) in float a_rotation;    // per particle: radians, counter-clockwise

out vec2 v_uv;
out vec4 v_color;

void main() {
  vec3 right = vec3(u_view[0][0], u_view[1][0], u_view[2][0]);
  vec3 up = vec3(u_view[0][1], u_view[1][1], u_view[2][1]);
  float c = cos(a_rotation);
  float s = sin(a_rotation);
  vec2 q = vec2(c * a_corner.x - s * a_corner.y, s * a_corner.x + c * a_corner.y) * a_center_size.w;
  vec3 world = a_center_size.xyz + right * q.x + up * q.y;
  v_uv = a_corner + 0.5;
  v_color = a_color;
  gl_Position = u_view_proj * vec4(world, 1.0);
}
)";

// Multiplies two premultiplied colours, which gives a premultiplied result, so the vertex colour
// must be multiplied by its own alpha first. Red 0.8 at alpha 0.5 becomes 0.4; times a texel of
// 0.5 at alpha 0.5 it gives 0.2 with alpha 0.25. Over a background of 0.6 the blend yields 0.2 +
// 0.75 * 0.6 = 0.65. In mode 2 alpha is zeroed only after the product, so the colour still carries
// its coverage and is simply added: 0.2 + 0.6 = 0.8. Modes 0 and 1 behave alike here. No lighting
// or linear conversion takes place; the tint is applied directly in sRGB.
const char* const kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
uniform int u_mode;
layout(location = 0) out vec4 o_color;

void main() {
  vec4 c = vec4(v_color.rgb * v_color.a, v_color.a) * texture(u_tex, v_uv);
  if (u_mode == 2) c.a = 0.0;
  o_color = c;
}
)";

// Maps canvas units, with the origin at the bottom left and y up, to clip space: on an 800 by 600
// canvas (200, 300) becomes (-0.5, 0). Every quad lands at depth 0, so depth cannot separate
// overlapping ones. v_pos includes the rotation and v_local does not: clipping is therefore tested
// against upright canvas rectangles, while rounded corners and fills turn with the quad. Shape,
// fill and clip are flat, taken from one vertex of each triangle without interpolation, so all
// vertices of a quad must carry the same values.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_pos;    // canvas units, rotation applied
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;  // sRGB, straight alpha
layout(location = 3) in vec2 a_local;  // unrotated offset from the quad centre
layout(location = 4) in vec4 a_shape;  // half width, half height, corner radius, softness
layout(location = 5) in vec4 a_fill;   // mode, amount, origin, clockwise
layout(location = 6) in vec4 a_clip;   // x0, y0, x1, y1; x0 > x1 means none

uniform vec2 u_canvas_scale;           // 2 / canvas size

out vec2 v_pos;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
flat out vec4 v_shape;
flat out vec4 v_fill;
flat out vec4 v_clip;

void main() {
  v_pos = a_pos;
  v_uv = a_uv;
  v_color = a_color;
  v_local = a_local;
  v_shape = a_shape;
  v_fill = a_fill;
  v_clip = a_clip;
  gl_Position = vec4(a_pos * u_canvas_scale - 1.0, 0.0, 1.0);
}
)";

// Rejects clipped and unfilled pixels, then scales the premultiplied colour by edge coverage.
// Modes 1 and 2 fill along x or y: amount 0.25 with origin 0 keeps the left or bottom quarter.
// Other non-zero modes sweep an angle from the bottom, right, top or left (origin 0 to 3),
// counter-clockwise unless v_fill.w is set; from the top, clockwise, 0.25 keeps the top right
// quarter. The radius is capped at the shorter half side, so 30 on a 100 by 40 quad becomes 20, a
// pill. d is negative inside the outline, and coverage is one half exactly on it.
const char* const kUiFragment = R"(
in vec2 v_pos;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
flat in vec4 v_shape;
flat in vec4 v_fill;
flat in vec4 v_clip;
uniform sampler2D u_tex;
layout(location = 0) out vec4 o_color;

const float kTwoPi = 6.28318531;

// Variants: UI_CLIP keeps the per-pixel clip test (rotated quads; others are cut to their clip on the CPU),
// UI_SHAPE the rounded corners and softness, UI_FILL (with UI_SHAPE) the partial fills; with none of them a
// textured quad alone. The software rasteriser pays for every branch on every pixel, taken or not.
void main() {
#ifdef UI_CLIP
  if (v_clip.x <= v_clip.z &&
      (v_pos.x < v_clip.x || v_pos.x > v_clip.z || v_pos.y < v_clip.y || v_pos.y > v_clip.w)) discard;
#endif
#ifdef UI_SHAPE
  vec2 half_size = max(v_shape.xy, vec2(1e-4));
#endif
#ifdef UI_FILL
  int mode = int(v_fill.x + 0.5);
  if (mode != 0) {
    vec2 u = v_local / (2.0 * half_size) + 0.5;
    float amount = v_fill.y;
    int origin = int(v_fill.z + 0.5);
    if (mode == 1) {
      if ((origin == 1 ? 1.0 - u.x : u.x) > amount) discard;
    } else if (mode == 2) {
      if ((origin == 1 ? 1.0 - u.y : u.y) > amount) discard;
    } else {
      vec2 p = u - 0.5;
      vec2 s = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0)
                                                                                        : vec2(-1.0, 0.0);
      float a = atan(p.y, p.x) - atan(s.y, s.x);
      if (v_fill.w > 0.5) a = -a;
      a = mod(a + 2.0 * kTwoPi, kTwoPi);
      if (a > amount * kTwoPi) discard;
    }
  }
#endif
  float cover = 1.0;
#ifdef UI_SHAPE
  float r = v_shape.z;
  float soft = v_shape.w;
  if (r > 0.0 || soft > 0.0) {
    r = min(r, min(half_size.x, half_size.y));
    vec2 q = abs(v_local) - (half_size - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float w = max(fwidth(d), 1e-4) + soft;
    cover = clamp(0.5 - d / w, 0.0, 1.0);
  }
#endif
  vec4 c = vec4(v_color.rgb * v_color.a, v_color.a) * texture(u_tex, v_uv) * cover;
  o_color = c;
}
)";

}  // namespace engine::gl_shaders
