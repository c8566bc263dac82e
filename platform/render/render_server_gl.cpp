// OpenGL 3.3 core / GLES 3.0 render server through libepoxy.
//
// Sections: 1 GPU caches (meshes, textures)  2 programs  3 targets
//           4 world passes (meshes, sprites, particles)  5 UI  6 frame and read-back
//
// Design:
// - The world renders into an offscreen target at the frame's render size: a
//   multisampled colour + depth renderbuffer pair (4x on hardware, or what the
//   driver allows), resolved by a blit into a single-sample texture target;
//   without multisampling (software rasterisers) it draws straight into that
//   target. The UI (smoothed by its own shader) draws over the resolved
//   picture, which is blitted (scaled when the sizes differ) to the window's
//   back buffer. The resolved target still holds the last frame for ReadLastFrame.
//   Read back (software rasterisers on a render thread, SetReadBack): frames
//   alternate between the resolved target and a spare one sharing its depth,
//   and are read from there, not blitted; ReadLastFrame gives the frame read last.
// - Colour: sRGB inputs, lighting in linear space in the shaders, output
//   encoded back to sRGB; blending is premultiplied (ONE, ONE_MINUS_SRC_ALPHA)
//   in sRGB space. Textures are premultiplied on upload so filtering never
//   bleeds the colour of transparent texels; Alpha8 images (glyph atlases)
//   are R8 textures swizzled to premultiplied white. Minified textures blend
//   two mip levels on hardware and read the nearer one alone under a
//   software rasteriser.
// - Meshes and textures are cached by address with a weak_ptr to the owner:
//   a dead owner (or a new object at the same address) drops the GPU copy.
//   A version change re-sends the vertices; same-size updates orphan the
//   buffer and use glBufferSubData, so several deforming meshes per frame stay
//   cheap, and the buffer switches to GL_DYNAMIC_DRAW. Images marked
//   release_pixels_after_upload lose their CPU pixels once sent.
// - Front faces are clockwise (glFrontFace(GL_CW)); a model matrix with a
//   negative determinant flips it for that draw. Blended double-sided
//   materials draw twice: back faces, then front faces.
#include "platform/log/log.hpp"
#include "platform/render/camera_math.hpp"
#include "platform/render/gl_shader_sources.hpp"
#include "platform/render/mesh_batch.hpp"
#include "platform/render/mip_chain.hpp"
#include "platform/render/render_server.hpp"
#include "platform/render/ui_cover.hpp"
#include "platform/render/ui_quad_pieces.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Every channel of `c` within [0, 1].
bool WithinUnit(Color c) { return std::min({c.r, c.g, c.b, c.a}) >= 0.0f && std::max({c.r, c.g, c.b, c.a}) <= 1.0f; }

Vec3 LinearColor(Color c, float intensity = 1.0f) {
  return Vec3(std::pow(std::max(c.r, 0.0f), 2.2f), std::pow(std::max(c.g, 0.0f), 2.2f),
              std::pow(std::max(c.b, 0.0f), 2.2f)) *
         intensity;
}

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};
static_assert(sizeof(MeshVertex) == 36);

struct UiVertex {
  float pos[2];
  float uv[2];
  uint8_t color[4];
  float local[2];
  float shape[4];
  float fill[4];
  float clip[4];
};

struct ParticleInstance {
  float center_size[4];
  uint8_t color[4];
  float rotation;
};

// std140 mirror of FrameBlock in gl_shader_sources.cpp.
struct FrameBlock {
  Mat4 view_proj;
  Mat4 view;
  Vec4 camera_pos;
  Vec4 sun_dir;
  Vec4 sun_color;
  Vec4 sky;
  Vec4 ground;
  Vec4 env_sky;
  Vec4 env_ground;
  Vec4 point_pos[kMaxPointLights];
  Vec4 point_color[kMaxPointLights];
  glm::ivec4 counts;
};
static_assert(sizeof(FrameBlock) == 512);

struct GpuMesh {
  std::weak_ptr<const MeshData> owner;
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
  GLsizei index_count = 0;
  size_t vbo_bytes = 0, ibo_bytes = 0;
  Bounds bounds;
  bool dynamic = false;
  bool one_color = false;  // every vertex has `color` (as the vertex stage reads it)
  Color color;
};

struct GpuTexture {
  std::weak_ptr<const TextureData> owner;
  GLuint id = 0;
  uint64_t version = 0;
  int width = 0, height = 0;
  PixelFormat format = PixelFormat::kRgba8;
  bool linear = true, mipmaps = true, repeat = false;
  bool opaque = false;  // every texel as sent has alpha 255
};

struct MeshProgram {
  GLuint id = 0;
  GLint model = -1, normal_matrix = -1, tex_st = -1, curl = -1, peel = -1, gradient_v = -1;
  GLint tex = -1, color = -1, color2 = -1, surface = -1, shine = -1, rim = -1, emission = -1;
  GLint point_count = -1, point_list = -1, albedo = -1;
};

// Variants of the mesh programs: the #defines of kMeshVertex / kMeshFragment a draw needs.
namespace variant {
constexpr uint32_t kLit = 1, kTextured = 2, kGradient = 4, kSun = 8, kPoints = 16, kRim = 32, kBend = 64;
constexpr uint32_t kBlended = 128, kAdditive = 256;  // neither: opaque
constexpr uint32_t kPerVertex = 512, kTwoSided = 1024, kFlat = 2048, kOneColor = 4096, kOpaqueTexture = 8192;
constexpr uint32_t kPlain = 16384;
}  // namespace variant

std::string VariantDefines(uint32_t v) {
  using namespace variant;
  std::string d = "#define MODE " + std::string(v & kAdditive ? "2" : v & kBlended ? "1" : "0") + "\n";
  const std::pair<uint32_t, const char*> names[] = {{kLit, "LIT"},       {kTextured, "TEXTURED"}, {kGradient, "GRADIENT"},
                                                    {kSun, "SUN"},       {kPoints, "POINTS"},     {kRim, "RIM"},
                                                    {kBend, "BEND"},     {kPerVertex, "PER_VERTEX"}, {kTwoSided, "TWO_SIDED"},
                                                    {kFlat, "FLAT"},       {kOneColor, "ONE_COLOR"},
                                                    {kOpaqueTexture, "OPAQUE_TEXTURE"}, {kPlain, "PLAIN"}};
  for (const auto& [bit, name] : names)
    if (v & bit) d += std::string("#define ") + name + " 1\n";
  return d;
}

struct SimpleProgram {
  GLuint id = 0;
  GLint tex = -1, mode = -1, canvas_scale = -1;
};

class GlRenderServer final : public RenderServer {
 public:
  ~GlRenderServer() override { Shutdown(); }
  RenderBackend backend() const override { return RenderBackend::Gl; }
  bool Init(const RenderDesc& desc) override;
  void Shutdown() override;
  const std::string& error() const override { return error_; }
  std::string DeviceName() const override { return device_; }
  void Submit(const RenderFrame& frame) override;
  void SetDeferredFinish(bool deferred) override { deferred_finish_ = deferred; }
  bool FramePending() const override { return pending_copy_; }
  bool FrameDrawn() override;
  void FinishFrame() override;
  const RenderStats& stats() const override { return stats_; }
  bool ReadLastFrame(TextureData& out, std::string* error) override;
  bool SetReadBack(bool on) override;
  bool ReadsBack() const override { return last_read_back_; }
  int FramesToTake() const override { return (take_fence_[0] ? 1 : 0) + (take_fence_[1] ? 1 : 0); }
  bool TakeFrame(bool wait, const std::function<uint32_t*(int, int)>& pixels) override;
  void SealFrame() override;

 private:
  // 1 caches
  GpuMesh* PrepareMesh(const MeshPtr& mesh);
  void UploadMesh(GpuMesh& gpu, const MeshData& mesh, bool first);
  GLuint PrepareTexture(const TexturePtr& tex);
  GLuint CreateTexture(const TextureData& data);
  void UploadRect(GLuint id, const TextureData& tex);
  void SweepCaches();
  // 2 programs
  GLuint Compile(const char* vs, const char* fs, const char* defines, const char* name);
  bool BuildPrograms();
  bool BuildWorldPrograms();
  bool BuildSimpleProgram(SimpleProgram& p, const char* vs, const char* fs, const char* name,
                          const char* defines = "");
  // The UI program variant (kUiClip | kUiShape | kUiFill; 0 is kUiPlain), built at first use (one a frame, none
  // before the first picture is shown, fills at once); meanwhile, or if it failed, the full program (clip and
  // shape), which draws every quad but fills the same (null for a fill that failed).
  const SimpleProgram* UiProgram(int variant);
  /// Whether the texture `PrepareTexture` gave `id` for is wholly opaque (the white stand-in is).
  bool TextureOpaque(const TexturePtr& tex, GLuint id) const;
  /// Builds the world's programs on first use; false (logged once) when they cannot be built.
  bool EnsureWorld();
  GLuint DotTexture();
  // 3 targets
  bool EnsureTargets(int w, int h);
  /// Attaches the depth buffer the world needs (made at its first use); false when it cannot be made.
  bool EnsureDepth();
  /// A colour texture of the targets' size and a framebuffer drawing into it; false when it cannot be made.
  bool MakeColorTarget(GLuint& fbo, GLuint& tex, int w, int h);
  /// The spare target of read back, sharing the depth buffer; false (and none) when it cannot be made.
  bool EnsureSpareTarget();
  void DropSpareTarget();
  void DestroyTargets();
  void DropTakeFences();
  // 4 world
  void DrawCamera(const RenderFrame& frame, const CameraData& cam, Vec2 size);
  void DrawMesh(const MeshDraw& d);
  void DrawSprite(const SpriteDraw& s);
  void DrawParticles(const ParticleBatch& b, const CameraData& cam);
  /// The opaque meshes of `order` that stay still and share a material and shading drawn merged, the rest alone.
  void DrawMeshRuns(const RenderFrame& frame, const std::vector<DrawItem>& order, size_t& next);
  /// How `d` would be shaded alone, for grouping it with draws shaded the same.
  BatchKey BatchKeyFor(const MeshDraw& d);
  /// The mesh program of `variant`, built at first use; null (logged once) when it cannot be built.
  const MeshProgram* MeshProgramFor(uint32_t variant);
  void UseMeshProgram(const MeshProgram& p);
  /// True when the mesh's triangles cover fewer than `max_pixels` each on screen (roughly), so that shading its
  /// vertices looks the same as shading its pixels.
  bool TrianglesAreTiny(const Mat4& model, const GpuMesh& gpu, float max_pixels) const;
  /// The indices of the point lights whose range reaches the mesh (every one when `all`).
  int PointLightsReaching(const Mat4& model, const GpuMesh& gpu, bool all, GLint (&list)[kMaxPointLights]) const;
  void SetBlend(bool blended);
  void SetDepthWrite(bool on);
  void SetCull(CullMode mode, bool mirrored);
  // 5 UI
  void DrawUi(const RenderFrame& frame, Vec2 size);
  /// Every pixel of `tex` is opaque, as its GPU copy knows (uploads it first if needed).
  bool TextureIsOpaque(const TexturePtr& tex);
  void CopyToWindow(int w, int h, int tw, int th);

  std::string error_;
  std::string device_;
  RenderDesc desc_;
  RenderStats stats_;
  bool ready_ = false;
  bool has_frame_ = false;
  // Deferred finish: the frame waits, drawn by the driver behind the fence, for its copy to the window.
  void DropFence();
  bool deferred_finish_ = false;
  bool pending_copy_ = false;
  GLsync frame_fence_ = nullptr;
  int copy_w_ = 0, copy_h_ = 0, copy_tw_ = 0, copy_th_ = 0;
  bool gles_ = false;

  std::unordered_map<const void*, GpuMesh> meshes_;
  std::unordered_map<const void*, GpuTexture> textures_;
  std::unordered_set<const void*> released_warned_;  // textures without pixels that came new (warned once)
  std::vector<MeshVertex> vertex_scratch_;

  std::unordered_map<uint32_t, MeshProgram> mesh_programs_;  // by variant; id 0: failed to build
  GLint mip_filter_ = GL_LINEAR_MIPMAP_LINEAR;               // minified textures
  uint32_t light_variant_ = 0;                               // kSun of the camera being drawn
  std::vector<Vec4> point_lights_;                           // its point lights: position, range
  MeshBatcher batcher_;
  // While a merged mesh draws: its members' shading, in place of what its own size and place would choose.
  struct MergedShading {
    bool on = false, tiny = false;
    uint32_t points = 0;  // bit i: point light i reaches the members
  } merged_;
  // The camera being drawn, for a mesh's size on screen: position, forward axis, pixels per world unit at
  // depth 1 (perspective) or at any depth (orthographic).
  Vec3 cam_position_{0}, cam_forward_{0, 0, 1};
  float cam_pixels_per_unit_ = 1;
  bool cam_orthographic_ = false;
  SimpleProgram particle_prog_, ui_prog_;  // ui_prog_: the full UI program (clip and shape), built at start
  SimpleProgram ui_variants_[8];          // by variant bits; [kUiFull] stays empty (ui_prog_ is that one)
  bool ui_variant_tried_[8] = {};
  uint64_t ui_variant_built_frame_ = 0;  // frame in which a variant was last compiled
  uint64_t copies_ = 0;  // pictures copied to the window
  const MeshProgram* current_mesh_prog_ = nullptr;
  GLuint frame_ubo_ = 0;
  GLuint white_tex_ = 0, dot_tex_ = 0;
  int world_state_ = 0;  // world programs: 0 not built yet, 1 built, -1 failed
  MeshPtr quad_mesh_;
  GLuint particle_vao_ = 0, particle_corner_vbo_ = 0, particle_instance_vbo_ = 0;
  std::vector<ParticleInstance> particle_scratch_;
  std::vector<std::pair<float, int>> particle_order_;
  GLuint ui_vao_ = 0, ui_vbo_ = 0, ui_ibo_ = 0;
  size_t ui_index_quads_ = 0;
  std::vector<UiVertex> ui_scratch_;
  struct QuadPieces {
    std::vector<UiPiece> pieces;
    GLuint tex = 0;
    bool opaque = false;  // texture and tint wholly opaque: its plain pieces draw without blending
  };
  std::vector<std::vector<QuadPieces>> ui_pieces_;  // by list and quad

  int samples_ = 0;
  int target_w_ = 0, target_h_ = 0;
  GLuint scene_fbo_ = 0, scene_color_rb_ = 0, scene_depth_rb_ = 0;
  GLuint resolve_fbo_ = 0, resolve_tex_ = 0;
  // Read back: frames alternate between the resolve target and the spare one. take_fence_[0] guards the frame
  // in the resolve target, [1] the older one in the spare, until TakeFrame reads them; the one read last
  // (shown_fbo_) is what ReadLastFrame gives.
  bool read_back_ = false;
  bool last_read_back_ = false;  // read back on and the last Submit left its frame to be taken (not in the back buffer)
  bool pack_invert_ = false;     // GL_MESA_pack_invert: rows read top row first
  GLuint spare_fbo_ = 0, spare_tex_ = 0, shown_fbo_ = 0;
  GLsync take_fence_[2] = {nullptr, nullptr};
  bool unsealed_ = false;  // the resolve target's frame is drawn but not handed to the driver yet
  std::vector<uint32_t> take_scratch_;

  // Cached state.
  int blend_state_ = -1, depth_write_state_ = -1, cull_state_ = -1, front_state_ = -1;
  int gl_errors_logged_ = 0;
};

// ---- 1 GPU caches -----------------------------------------------------------

void GlRenderServer::UploadMesh(GpuMesh& gpu, const MeshData& mesh, bool first) {
  size_t n = mesh.positions.size();
  vertex_scratch_.resize(n);
  bool has_n = mesh.normals.size() >= n, has_c = mesh.colors.size() >= n, has_uv = mesh.uvs.size() >= n;
  for (size_t i = 0; i < n; ++i) {
    MeshVertex& v = vertex_scratch_[i];
    const Vec3& p = mesh.positions[i];
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    Vec3 nn = has_n ? mesh.normals[i] : Vec3(0, 0, -1);
    v.normal[0] = nn.x, v.normal[1] = nn.y, v.normal[2] = nn.z;
    Vec2 uv = has_uv ? mesh.uvs[i] : Vec2(0);
    v.uv[0] = uv.x, v.uv[1] = uv.y;
    Color c = has_c ? mesh.colors[i] : Color();
    v.color[0] = ToByte(c.r), v.color[1] = ToByte(c.g), v.color[2] = ToByte(c.b), v.color[3] = ToByte(c.a);
  }
  // Indices past the vertex array would read garbage: drop such triangles.
  const std::vector<uint32_t>* indices = &mesh.indices;
  std::vector<uint32_t> checked;
  if (std::any_of(mesh.indices.begin(), mesh.indices.end(), [&](uint32_t i) { return i >= n; })) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
      if (mesh.indices[i] < n && mesh.indices[i + 1] < n && mesh.indices[i + 2] < n)
        checked.insert(checked.end(), mesh.indices.begin() + i, mesh.indices.begin() + i + 3);
    indices = &checked;
    Log::Warning("render: mesh '" + mesh.name + "' has indices past its vertices; those triangles are skipped");
  }
  size_t vbytes = n * sizeof(MeshVertex), ibytes = (indices->size() / 3 * 3) * sizeof(uint32_t);
  if (!first && !gpu.dynamic) gpu.dynamic = true;
  GLenum usage = gpu.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;

  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  if (vbytes == gpu.vbo_bytes && !first) {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbytes), nullptr, usage);  // orphan
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), vertex_scratch_.data());
  } else {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbytes), vertex_scratch_.data(), usage);
    gpu.vbo_bytes = vbytes;
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  if (ibytes == gpu.ibo_bytes && !first) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ibytes), nullptr, usage);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), indices->data());
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ibytes), indices->data(), usage);
    gpu.ibo_bytes = ibytes;
  }
  glBindVertexArray(0);
  gpu.index_count = GLsizei(indices->size() / 3 * 3);
  gpu.one_color = std::all_of(vertex_scratch_.begin(), vertex_scratch_.end(), [&](const MeshVertex& v) {
    return std::memcmp(v.color, vertex_scratch_.front().color, 4) == 0;
  });
  if (n > 0) {
    const uint8_t* c = vertex_scratch_.front().color;
    gpu.color = Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
  }
  gpu.version = mesh.version;
  gpu.bounds = mesh.ComputeBounds();
}

GpuMesh* GlRenderServer::PrepareMesh(const MeshPtr& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end() && it->second.owner.lock() != mesh) {
    GpuMesh& old = it->second;  // the address now belongs to a new mesh
    glDeleteVertexArrays(1, &old.vao);
    glDeleteBuffers(1, &old.vbo);
    glDeleteBuffers(1, &old.ibo);
    meshes_.erase(it);
    it = meshes_.end();
  }
  if (it == meshes_.end()) {
    GpuMesh gpu;
    gpu.owner = mesh;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, color));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBindVertexArray(0);
    it = meshes_.emplace(mesh.get(), gpu).first;
    UploadMesh(it->second, *mesh, true);
    ++stats_.mesh_uploads;
  } else if (it->second.version != mesh->version) {
    UploadMesh(it->second, *mesh, false);
    ++stats_.mesh_updates;
  }
  return &it->second;
}

static std::vector<uint8_t> Premultiplied(const TextureData& data) {
  std::vector<uint8_t> px(data.rgba.begin(), data.rgba.begin() + size_t(data.width) * data.height * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    unsigned a = px[i + 3];
    px[i] = uint8_t((px[i] * a + 127) / 255);
    px[i + 1] = uint8_t((px[i + 1] * a + 127) / 255);
    px[i + 2] = uint8_t((px[i + 2] * a + 127) / 255);
  }
  return px;
}

// Sends [x0, x0 + w) x [y0, y0 + h) of an Alpha8 image straight from its rows (one byte a pixel).
static void UploadAlphaRows(const TextureData& tex, int x0, int y0, int w, int h) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, tex.width);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, w, h, GL_RED, GL_UNSIGNED_BYTE, tex.Pixel(x0, y0));
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

static bool UsesMipmaps(const TextureData& data) { return data.linear_filter && data.mipmaps; }

// Every texel of [x0, x1) x [y0, y1) of an RGBA8 image has alpha 255.
static bool AllOpaque(const TextureData& tex, int x0, int y0, int x1, int y1) {
  if (tex.format != PixelFormat::kRgba8) return false;
  for (int y = y0; y < y1; ++y) {
    const uint8_t* p = tex.Pixel(x0, y);
    for (int x = x0; x < x1; ++x, p += 4)
      if (p[3] != 255) return false;
  }
  return true;
}

// Levels 1 and up of the bound texture from its level 0 as sent (premultiplied RGBA, or Alpha8 coverage),
// made on the CPU (mip_chain.hpp says why).
static void UploadMipLevels(const uint8_t* level0, int w, int h, PixelFormat format, bool allocated) {
  const bool alpha = format == PixelFormat::kAlpha8;
  const GLenum layout = alpha ? GL_RED : GL_RGBA;
  glPixelStorei(GL_UNPACK_ALIGNMENT, alpha ? 1 : 4);
  int level = 0;
  for (const MipLevel& m : MipChain(level0, w, h, alpha ? 1 : 4)) {
    ++level;
    if (allocated)
      glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, m.width, m.height, layout, GL_UNSIGNED_BYTE, m.pixels.data());
    else
      glTexImage2D(GL_TEXTURE_2D, level, alpha ? GL_R8 : GL_RGBA8, m.width, m.height, 0, layout, GL_UNSIGNED_BYTE,
                   m.pixels.data());
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// Mip levels of the bound texture redone from the whole image.
static void RefreshMipLevels(const TextureData& tex) {
  if (!UsesMipmaps(tex)) return;
  if (tex.format == PixelFormat::kAlpha8)
    UploadMipLevels(tex.rgba.data(), tex.width, tex.height, tex.format, true);
  else
    UploadMipLevels(Premultiplied(tex).data(), tex.width, tex.height, tex.format, true);
}

GLuint GlRenderServer::CreateTexture(const TextureData& data) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  std::vector<uint8_t> px;
  const uint8_t* level0 = data.rgba.data();
  if (data.format == PixelFormat::kAlpha8) {
    // Coverage in the red channel, read as premultiplied white (c, c, c, c) by every shader.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, data.width, data.height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    UploadAlphaRows(data, 0, 0, data.width, data.height);
    for (GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
      glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
  } else {
    px = Premultiplied(data);
    level0 = px.data();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  }
  GLint wrap = data.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (UsesMipmaps(data)) {
    UploadMipLevels(level0, data.width, data.height, data.format, false);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mip_filter_);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, data.linear_filter ? GL_LINEAR : GL_NEAREST);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, data.linear_filter ? GL_LINEAR : GL_NEAREST);
  return id;
}

void GlRenderServer::UploadRect(GLuint id, const TextureData& tex) {
  const int x0 = std::clamp(tex.dirty_x0, 0, tex.width), x1 = std::clamp(tex.dirty_x1, x0, tex.width);
  const int y0 = std::clamp(tex.dirty_y0, 0, tex.height), y1 = std::clamp(tex.dirty_y1, y0, tex.height);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  glBindTexture(GL_TEXTURE_2D, id);
  if (tex.format == PixelFormat::kAlpha8) {
    UploadAlphaRows(tex, x0, y0, w, h);
  } else {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = tex.Pixel(x0, y0 + y);
      uint8_t* dst = &px[size_t(y) * w * 4];
      for (int i = 0; i < w * 4; i += 4) {
        unsigned a = src[i + 3];
        dst[i] = uint8_t((src[i] * a + 127) / 255);
        dst[i + 1] = uint8_t((src[i + 1] * a + 127) / 255);
        dst[i + 2] = uint8_t((src[i + 2] * a + 127) / 255);
        dst[i + 3] = uint8_t(a);
      }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  }
  RefreshMipLevels(tex);
}

GLuint GlRenderServer::PrepareTexture(const TexturePtr& tex) {
  if (!tex) return white_tex_;
  auto it = textures_.find(tex.get());
  if (it != textures_.end() && it->second.owner.lock() != tex) {
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
    it = textures_.end();
  }
  const bool cached = it != textures_.end();
  if (cached && it->second.version == tex->version) return it->second.id;
  if (!tex->has_pixels()) {
    // Nothing to send: a malformed image, or one whose pixels went after an upload (drawn as last sent).
    if (tex->pixels_released && (cached || released_warned_.insert(tex.get()).second))
      Log::Warning("render: texture '" + tex->name + "' changed or came new after its pixels were released");
    if (cached) it->second.version = tex->version;
    return cached ? it->second.id : white_tex_;
  }
  if (!cached) {
    it = textures_.emplace(tex.get(), GpuTexture{}).first;
    it->second.owner = tex;
    it->second.id = CreateTexture(*tex);
    it->second.opaque = OpaqueTexture(*tex);
  } else {
    GpuTexture& gpu = it->second;
    const bool same_shape = gpu.width == tex->width && gpu.height == tex->height && gpu.format == tex->format &&
                            gpu.linear == tex->linear_filter && gpu.mipmaps == tex->mipmaps &&
                            gpu.repeat == tex->repeat;
    if (same_shape && tex->has_dirty_rect() && gpu.version >= tex->dirty_from) {
      // Painted textures and glyph atlases: only the changed rectangle travels (and is all that can change
      // whether the image is opaque; one found not opaque stays so until sent whole).
      gpu.opaque = gpu.opaque && AllOpaque(*tex, std::clamp(tex->dirty_x0, 0, tex->width),
                                           std::clamp(tex->dirty_y0, 0, tex->height),
                                           std::clamp(tex->dirty_x1, 0, tex->width),
                                           std::clamp(tex->dirty_y1, 0, tex->height));
      UploadRect(gpu.id, *tex);
      tex->ClearDirtyRect();
      ++stats_.texture_sub_uploads;
    } else if (same_shape && tex->format == PixelFormat::kRgba8) {
      // Same shape: replace the pixels in place.
      gpu.opaque = OpaqueTexture(*tex);
      std::vector<uint8_t> px = Premultiplied(*tex);
      glBindTexture(GL_TEXTURE_2D, gpu.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex->width, tex->height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      if (UsesMipmaps(*tex)) UploadMipLevels(px.data(), tex->width, tex->height, tex->format, true);
    } else if (same_shape) {
      glBindTexture(GL_TEXTURE_2D, gpu.id);
      UploadAlphaRows(*tex, 0, 0, tex->width, tex->height);
      RefreshMipLevels(*tex);
    } else {
      glDeleteTextures(1, &gpu.id);
      gpu.id = CreateTexture(*tex);
      gpu.opaque = OpaqueTexture(*tex);
    }
  }
  GpuTexture& gpu = it->second;
  tex->ClearDirtyRect();  // the GPU copy is current
  gpu.version = tex->version;
  gpu.width = tex->width;
  gpu.height = tex->height;
  gpu.format = tex->format;
  gpu.linear = tex->linear_filter;
  gpu.mipmaps = tex->mipmaps;
  gpu.repeat = tex->repeat;
  ++stats_.texture_uploads;
  if (tex->release_pixels_after_upload) tex->ReleasePixels();
  return gpu.id;
}

bool GlRenderServer::TextureOpaque(const TexturePtr& tex, GLuint id) const {
  if (id == white_tex_) return true;
  auto it = textures_.find(tex.get());
  return it != textures_.end() && it->second.id == id && it->second.opaque;
}

void GlRenderServer::SweepCaches() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- 2 programs ---------------------------------------------------------------

GLuint GlRenderServer::Compile(const char* vs, const char* fs, const char* defines, const char* name) {
  std::string head = gles_ ? "#version 300 es\n" : "#version 330 core\n";
  head += defines;
  head += gl_shaders::kFrameBlock;
  auto stage = [&](GLenum type, const char* body) -> GLuint {
    std::string src = head + body;
    const char* p = src.c_str();
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[4096];
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      error_ = std::string("shader ") + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log;
      glDeleteShader(s);
      return 0;
    }
    return s;
  };
  GLuint v = stage(GL_VERTEX_SHADER, vs);
  GLuint f = v ? stage(GL_FRAGMENT_SHADER, fs) : 0;
  if (!v || !f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, v);
  glAttachShader(prog, f);
  glLinkProgram(prog);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[4096];
    glGetProgramInfoLog(prog, sizeof log, nullptr, log);
    error_ = std::string("program ") + name + ": " + log;
    glDeleteProgram(prog);
    return 0;
  }
  GLuint block = glGetUniformBlockIndex(prog, "FrameBlock");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(prog, block, 0);
  return prog;
}

bool GlRenderServer::BuildSimpleProgram(SimpleProgram& p, const char* vs, const char* fs, const char* name,
                                       const char* defines) {
  p.id = Compile(vs, fs, defines, name);
  if (!p.id) return false;
  p.tex = glGetUniformLocation(p.id, "u_tex");
  p.mode = glGetUniformLocation(p.id, "u_mode");
  p.canvas_scale = glGetUniformLocation(p.id, "u_canvas_scale");
  glUseProgram(p.id);
  glUniform1i(p.tex, 0);
  glUseProgram(0);
  return true;
}

bool GlRenderServer::BuildPrograms() {
  return BuildSimpleProgram(ui_prog_, gl_shaders::kUiVertex, gl_shaders::kUiFragment, "ui",
                            "#define UI_CLIP\n#define UI_SHAPE\n");
}

enum { kUiPlain = 0, kUiClip = 1, kUiShape = 2, kUiFill = 4, kUiFull = kUiClip | kUiShape };

const SimpleProgram* GlRenderServer::UiProgram(int variant) {
  const SimpleProgram* full = ui_prog_.id ? &ui_prog_ : nullptr;
  if (variant == kUiFull) return full;
  SimpleProgram& p = ui_variants_[variant];
  bool& tried = ui_variant_tried_[variant];
  // A compile costs a software rasteriser about 14 ms: one a frame, and none before the first picture shows,
  // except for fills, which the full program cannot draw.
  const bool fill = variant & kUiFill;
  if (!p.id && !tried && (fill || (copies_ > 0 && ui_variant_built_frame_ != stats_.frame))) {
    tried = true;
    ui_variant_built_frame_ = stats_.frame;
    std::string defines;
    if (variant & kUiClip) defines += "#define UI_CLIP\n";
    if (variant & kUiShape) defines += "#define UI_SHAPE\n";
    if (variant & kUiFill) defines += "#define UI_FILL\n";
    if (!BuildSimpleProgram(p, gl_shaders::kUiVertex, gl_shaders::kUiFragment, "ui variant", defines.c_str()))
      Log::Warning("render: a UI program variant failed to build: " + error_);
  }
  return p.id ? &p : fill ? nullptr : full;
}

const MeshProgram* GlRenderServer::MeshProgramFor(uint32_t v) {
  auto found = mesh_programs_.find(v);
  if (found != mesh_programs_.end()) return found->second.id ? &found->second : nullptr;
  MeshProgram& p = mesh_programs_[v];
  const std::string name = "mesh " + std::to_string(v);
  const std::string vs = std::string(gl_shaders::kMeshShading) + gl_shaders::kMeshVertex;
  const std::string fs = std::string(gl_shaders::kMeshShading) + gl_shaders::kMeshFragment;
  p.id = Compile(vs.c_str(), fs.c_str(), VariantDefines(v).c_str(), name.c_str());
  if (!p.id) {
    Log::Error("render: " + error_ + "; meshes of this kind are not drawn");
    return nullptr;
  }
  {
    p.model = glGetUniformLocation(p.id, "u_model");
    p.normal_matrix = glGetUniformLocation(p.id, "u_normal_matrix");
    p.tex_st = glGetUniformLocation(p.id, "u_tex_st");
    p.curl = glGetUniformLocation(p.id, "u_curl");
    p.peel = glGetUniformLocation(p.id, "u_peel");
    p.gradient_v = glGetUniformLocation(p.id, "u_gradient");
    p.tex = glGetUniformLocation(p.id, "u_tex");
    p.color = glGetUniformLocation(p.id, "u_color");
    p.color2 = glGetUniformLocation(p.id, "u_color2");
    p.surface = glGetUniformLocation(p.id, "u_surface");
    p.shine = glGetUniformLocation(p.id, "u_shine");
    p.rim = glGetUniformLocation(p.id, "u_rim");
    p.emission = glGetUniformLocation(p.id, "u_emission");
    p.point_count = glGetUniformLocation(p.id, "u_point_count");
    p.albedo = glGetUniformLocation(p.id, "u_albedo");
    p.point_list = glGetUniformLocation(p.id, "u_point_list");
    glUseProgram(p.id);
    glUniform1i(p.tex, 0);
    current_mesh_prog_ = nullptr;
  }
  return &p;
}

bool GlRenderServer::BuildWorldPrograms() {
  // The plainest lit program stands for the others: when it cannot be built the world is not drawn.
  if (!MeshProgramFor(variant::kLit | variant::kSun)) return false;
  return BuildSimpleProgram(particle_prog_, gl_shaders::kParticleVertex, gl_shaders::kParticleFragment, "particles");
}

bool GlRenderServer::EnsureWorld() {
  // The world's programs and the particle dot wait for the first frame that has a world to draw, so the
  // first frames (splash, home grid: UI only) do not pay for them.
  if (world_state_ == 0) {
    world_state_ = BuildWorldPrograms() ? 1 : -1;
    if (world_state_ < 0) Log::Error("render: " + error_ + "; the world is not drawn");
  }
  return world_state_ > 0;
}

GLuint GlRenderServer::DotTexture() {
  if (dot_tex_) return dot_tex_;
  TextureData dot;
  dot.width = dot.height = 64;
  dot.rgba.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float dx = (x + 0.5f) / 32.0f - 1.0f, dy = (y + 0.5f) / 32.0f - 1.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      a = a * a * (3.0f - 2.0f * a);
      uint8_t* p = dot.Pixel(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = ToByte(a);
    }
  dot_tex_ = CreateTexture(dot);
  return dot_tex_;
}

bool GlRenderServer::Init(const RenderDesc& desc) {
  error_.clear();
  if (!SDL_GL_GetCurrentContext()) {
    error_ = "no current GL context (open an SDL window server with create_gl_context first)";
    Log::Error("render: " + error_);
    return false;
  }
  desc_ = desc;
  if (const char* batch = std::getenv("PLUMORA_MESH_BATCH"); batch && (batch == std::string("0") || batch == std::string("1")))
    desc_.batch_meshes = batch[0] - '0';
  gles_ = !epoxy_is_desktop_gl();
  int version = epoxy_gl_version();
  if (version < 30 || (!gles_ && version < 33)) {
    error_ = "GL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
             " is too old (need 3.3 core or GLES 3.0)";
    Log::Error("render: " + error_);
    return false;
  }
  const char* ver = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* ren = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  device_ = std::string(ver ? ver : "OpenGL ?") + ", " + (ren ? ren : "?");  // GL_VERSION names ES itself
  if (!BuildPrograms()) {
    Log::Error("render: " + error_);
    Shutdown();
    return false;
  }

  glGenBuffers(1, &frame_ubo_);
  glBindBuffer(GL_UNIFORM_BUFFER, frame_ubo_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, frame_ubo_);

  // Built-in textures: white, and (at first use) a soft round dot for particles.
  {
    auto white = TextureData{};
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white.linear_filter = false;
    white_tex_ = CreateTexture(white);
  }

  // Unit quad for sprites: x-y plane, facing -z (towards a default camera).
  quad_mesh_ = std::make_shared<MeshData>();
  quad_mesh_->positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  quad_mesh_->normals.assign(4, Vec3(0, 0, -1));
  quad_mesh_->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  quad_mesh_->indices = {0, 1, 2, 0, 2, 3};

  // Particles: 4 shared corners plus one instance record per particle.
  glGenVertexArrays(1, &particle_vao_);
  glGenBuffers(1, &particle_corner_vbo_);
  glGenBuffers(1, &particle_instance_vbo_);
  glBindVertexArray(particle_vao_);
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glBindBuffer(GL_ARRAY_BUFFER, particle_corner_vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, particle_instance_vbo_);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        (void*)offsetof(ParticleInstance, center_size));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleInstance),
                        (void*)offsetof(ParticleInstance, color));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), (void*)offsetof(ParticleInstance, rotation));
  glVertexAttribDivisor(3, 1);

  // UI: one streamed vertex buffer, quads indexed by a shared pattern.
  glGenVertexArrays(1, &ui_vao_);
  glGenBuffers(1, &ui_vbo_);
  glGenBuffers(1, &ui_ibo_);
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
  auto attr = [](GLuint loc, int n, GLenum type, bool norm, size_t off) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, type, norm ? GL_TRUE : GL_FALSE, sizeof(UiVertex), (void*)off);
  };
  attr(0, 2, GL_FLOAT, false, offsetof(UiVertex, pos));
  attr(1, 2, GL_FLOAT, false, offsetof(UiVertex, uv));
  attr(2, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, color));
  attr(3, 2, GL_FLOAT, false, offsetof(UiVertex, local));
  attr(4, 4, GL_FLOAT, false, offsetof(UiVertex, shape));
  attr(5, 4, GL_FLOAT, false, offsetof(UiVertex, fill));
  attr(6, 4, GL_FLOAT, false, offsetof(UiVertex, clip));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ui_ibo_);
  glBindVertexArray(0);

  GLint max_samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  const bool software = IsSoftwareRenderer(ren ? ren : "");
  // A software rasteriser pays for every sample on the CPU: it draws without.
  int wanted = desc.msaa_samples;
  if (wanted == RenderDesc::kMsaaAuto) wanted = software ? 0 : 4;
  if (desc_.batch_meshes == RenderDesc::kBatchAuto) desc_.batch_meshes = software ? 0 : 1;
  // Blending two mip levels costs a software rasteriser as much again as the texture fetch it blends: it reads
  // the nearer level alone.
  mip_filter_ = software ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
  samples_ = wanted > 1 ? std::min(wanted, int(max_samples)) : 0;
  if (samples_ < 2) samples_ = 0;
  ready_ = true;
  Log::Info("render: " + device_ + (samples_ ? ", " + std::to_string(samples_) + "x MSAA" : ", no MSAA"));
  return true;
}

void GlRenderServer::Shutdown() {
  if (!ready_ && mesh_programs_.empty()) return;
  if (!SDL_GL_GetCurrentContext()) {
    // The context is gone and took every object with it.
    meshes_.clear();
    textures_.clear();
    batcher_ = MeshBatcher{};
    frame_fence_ = nullptr;
    pending_copy_ = false;
    mesh_programs_.clear();
    std::fill(std::begin(ui_variants_), std::end(ui_variants_), SimpleProgram{});
    std::fill(std::begin(ui_variant_tried_), std::end(ui_variant_tried_), false);
    ready_ = false;
    return;
  }
  DropFence();
  pending_copy_ = false;
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  meshes_.clear();
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
  DestroyTargets();
  for (auto& [v, p] : mesh_programs_)
    if (p.id) glDeleteProgram(p.id);
  mesh_programs_.clear();
  for (GLuint p : {particle_prog_.id, ui_prog_.id})
    if (p) glDeleteProgram(p);
  for (const SimpleProgram& p : ui_variants_)
    if (p.id) glDeleteProgram(p.id);
  particle_prog_ = {}, ui_prog_ = {};
  std::fill(std::begin(ui_variants_), std::end(ui_variants_), SimpleProgram{});
  std::fill(std::begin(ui_variant_tried_), std::end(ui_variant_tried_), false);
  GLuint bufs[] = {frame_ubo_, particle_corner_vbo_, particle_instance_vbo_, ui_vbo_, ui_ibo_};
  glDeleteBuffers(5, bufs);
  GLuint vaos[] = {particle_vao_, ui_vao_};
  glDeleteVertexArrays(2, vaos);
  GLuint texs[] = {white_tex_, dot_tex_};
  glDeleteTextures(2, texs);
  frame_ubo_ = particle_corner_vbo_ = particle_instance_vbo_ = ui_vbo_ = ui_ibo_ = 0;
  particle_vao_ = ui_vao_ = white_tex_ = dot_tex_ = 0;
  world_state_ = 0;
  ui_index_quads_ = 0;
  quad_mesh_.reset();
  ready_ = false;
  has_frame_ = false;
}

// ---- 3 targets -------------------------------------------------------------------

bool GlRenderServer::EnsureDepth() {
  if (samples_ > 0 || scene_depth_rb_) return true;
  glBindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
  glGenRenderbuffers(1, &scene_depth_rb_);
  glBindRenderbuffer(GL_RENDERBUFFER, scene_depth_rb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target_w_, target_h_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scene_depth_rb_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    if (spare_fbo_) {
      // Both targets share it: the driver draws their frames in turn.
      glBindFramebuffer(GL_FRAMEBUFFER, spare_fbo_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scene_depth_rb_);
      glBindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
    }
    return true;
  }
  error_ = "cannot give the target a depth buffer";
  Log::Error("render: " + error_);
  glDeleteRenderbuffers(1, &scene_depth_rb_);
  scene_depth_rb_ = 0;
  return false;
}

void GlRenderServer::DestroyTargets() {
  DropTakeFences();
  if (scene_fbo_) glDeleteFramebuffers(1, &scene_fbo_);
  if (resolve_fbo_) glDeleteFramebuffers(1, &resolve_fbo_);
  DropSpareTarget();
  GLuint rbs[] = {scene_color_rb_, scene_depth_rb_};
  glDeleteRenderbuffers(2, rbs);
  if (resolve_tex_) glDeleteTextures(1, &resolve_tex_);
  scene_fbo_ = resolve_fbo_ = scene_color_rb_ = scene_depth_rb_ = resolve_tex_ = shown_fbo_ = 0;
  target_w_ = target_h_ = 0;
}

void GlRenderServer::DropTakeFences() {
  for (GLsync& f : take_fence_) {
    if (f) glDeleteSync(f);
    f = nullptr;
  }
  unsealed_ = false;
}

void GlRenderServer::SealFrame() {
  if (!unsealed_) return;
  unsealed_ = false;
  take_fence_[0] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
}

bool GlRenderServer::EnsureSpareTarget() {
  if (spare_fbo_) return true;
  if (!MakeColorTarget(spare_fbo_, spare_tex_, target_w_, target_h_)) {
    DropSpareTarget();
    return false;
  }
  if (scene_depth_rb_ && samples_ == 0)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scene_depth_rb_);
  return true;
}

void GlRenderServer::DropSpareTarget() {
  if (spare_fbo_) glDeleteFramebuffers(1, &spare_fbo_);
  if (spare_tex_) glDeleteTextures(1, &spare_tex_);
  spare_fbo_ = spare_tex_ = 0;
}

bool GlRenderServer::MakeColorTarget(GLuint& fbo, GLuint& tex, int w, int h) {
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool GlRenderServer::EnsureTargets(int w, int h) {
  if (w == target_w_ && h == target_h_ && resolve_fbo_) return true;
  DestroyTargets();
  if (samples_ > 0) {
    glGenFramebuffers(1, &scene_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
    glGenRenderbuffers(1, &scene_color_rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, scene_color_rb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scene_color_rb_);
    glGenRenderbuffers(1, &scene_depth_rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, scene_depth_rb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scene_depth_rb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      DestroyTargets();
      Log::Warning("render: multisampled target refused, drawing without MSAA");
      samples_ = 0;
    }
  }
  // Without multisampling the world draws here directly; its depth buffer comes with the first world item
  // (EnsureDepth): frames of UI alone (the splash, the home screen) never allocate it.
  if (!MakeColorTarget(resolve_fbo_, resolve_tex_, w, h)) {
    error_ = "cannot create the resolve target";
    Log::Error("render: " + error_);
    DestroyTargets();
    return false;
  }
  target_w_ = w;
  target_h_ = h;
  has_frame_ = false;
  return true;
}

// ---- 4 world passes ------------------------------------------------------------

void GlRenderServer::SetBlend(bool blended) {
  if (blend_state_ == int(blended)) return;
  blend_state_ = int(blended);
  if (blended)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
}

void GlRenderServer::SetDepthWrite(bool on) {
  if (depth_write_state_ == int(on)) return;
  depth_write_state_ = int(on);
  glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlRenderServer::SetCull(CullMode mode, bool mirrored) {
  if (cull_state_ != int(mode)) {
    cull_state_ = int(mode);
    if (mode == CullMode::Off) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }
  }
  if (front_state_ != int(mirrored)) {
    front_state_ = int(mirrored);
    glFrontFace(mirrored ? GL_CCW : GL_CW);
  }
}

// World bounding sphere of a mesh drawn with `model`.
struct Sphere {
  Vec3 centre;
  float radius;
};
Sphere WorldSphere(const Mat4& model, const Bounds& local) {
  const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  return {Vec3(model * Vec4(local.center, 1.0f)), glm::length(local.extents) * scale};
}

int GlRenderServer::PointLightsReaching(const Mat4& model, const GpuMesh& gpu, bool all,
                                        GLint (&list)[kMaxPointLights]) const {
  int n = 0;
  if (merged_.on) {
    for (size_t i = 0; i < point_lights_.size(); ++i)
      if (all || (merged_.points >> i) & 1u) list[n++] = GLint(i);
    return n;
  }
  // A light fades to nothing at its range: one that far from every point of the mesh adds nothing.
  const Sphere s = WorldSphere(model, gpu.bounds);
  for (size_t i = 0; i < point_lights_.size(); ++i) {
    const Vec4& l = point_lights_[i];
    if (all || glm::length(Vec3(l) - s.centre) < l.w + s.radius) list[n++] = GLint(i);
  }
  return n;
}

bool GlRenderServer::TrianglesAreTiny(const Mat4& model, const GpuMesh& gpu, float max_pixels) const {
  if (merged_.on) return merged_.tiny;
  // Projected area of the bounding sphere over the triangles that face the camera (about half of them).
  const auto [centre, radius] = WorldSphere(model, gpu.bounds);
  float pixels_per_unit = cam_pixels_per_unit_;
  if (!cam_orthographic_) {
    const float depth = glm::dot(centre - cam_position_, cam_forward_) - radius;  // nearest possible depth
    if (depth <= 1e-3f) return false;
    pixels_per_unit /= depth;
  }
  const float r = radius * pixels_per_unit;
  const float front_triangles = std::max(1.0f, float(gpu.index_count / 3) * 0.5f);
  return 3.14159265f * r * r < max_pixels * front_triangles;
}

float Smoothness(const MaterialData& m) { return std::clamp(m.GetFloat("_Smoothness", 0.5f), 0.0f, 1.0f); }
float Shininess(float smoothness) { return std::exp2(8.0f * smoothness + 1.0f); }

// Largest triangle on screen, in pixels, whose shading at its vertices looks the same as at its pixels: a few
// pixels, fewer the sharper the highlight.
float MaxVertexShadedPixels(float shininess, bool lit) {
  return 24.0f * (lit ? std::min(1.0f, 24.0f / shininess) : 1.0f);
}

void GlRenderServer::UseMeshProgram(const MeshProgram& p) {
  if (current_mesh_prog_ == &p) return;
  glUseProgram(p.id);
  current_mesh_prog_ = &p;
}

void GlRenderServer::DrawMesh(const MeshDraw& d) {
  static const MaterialData kDefault{};
  const MaterialData& m = d.material ? *d.material : kDefault;
  GpuMesh* gpu = PrepareMesh(d.mesh);
  if (!gpu || gpu->index_count == 0) return;
  GLuint tex = PrepareTexture(m.main_texture);

  using namespace variant;
  const bool lit = m.shading == ShadingModel::Lit || m.shading == ShadingModel::TransparentLit;
  const bool blended = m.IsBlended();
  const float curl = m.GetFloat("_Curl", 0.0f);
  // A thick sheet cannot roll tighter than its thickness allows.
  const float peel_radius =
      m.HasFloat("_PointY") ? std::max(m.GetFloat("_CurlRadius", 0.06f), gpu->bounds.size().x * 1.6f) : 0.0f;
  const bool gradient = m.HasColor("_Color2");
  const Color rim = lit ? m.GetColor("_RimColor", Color(0, 0, 0, 0)) : Color(0, 0, 0, 0);
  const Vec3 rim_linear = LinearColor(rim);
  uint32_t v = m.shading == ShadingModel::Additive ? kAdditive : blended ? kBlended : 0;
  if (lit) v |= kLit | light_variant_;
  if (tex != white_tex_) v |= kTextured;
  if (gradient) v |= kGradient;
  if (rim.a != 0 && rim_linear != Vec3(0)) v |= kRim;
  if (std::abs(curl) > 1e-5f || peel_radius > 0) v |= kBend;
  GLint point_list[kMaxPointLights] = {};
  const int point_count = lit ? PointLightsReaching(d.model, *gpu, v & kBend, point_list) : 0;
  if (point_count > 0) v |= kPoints;
  // Shaded at the vertices where that looks the same.
  const float smoothness = Smoothness(m);
  const float shininess = Shininess(smoothness);
  const float max_pixels = MaxVertexShadedPixels(shininess, lit);
  if (!(v & kTextured) && TrianglesAreTiny(d.model, *gpu, max_pixels))
    v |= kPerVertex | (m.cull == CullMode::Back ? 0 : kTwoSided);
  if (!(v & (kTextured | kGradient | kPerVertex)) && gpu->one_color && gpu->index_count > 0) v |= kFlat;
  if ((v & (kTextured | kGradient)) && !(v & kPerVertex) && gpu->one_color) v |= kOneColor;
  if ((v & kTextured) && !(v & kPerVertex) && TextureOpaque(m.main_texture, tex)) v |= kOpaqueTexture;

  const float opacity = m.GetFloat("_Opacity", 1.0f);
  Color c = m.color;
  c.a *= opacity;
  Color c2 = gradient ? m.GetColor("_Color2") : Color();
  c2.a *= opacity;
  Vec3 emission(0);
  if (m.HasColor("_Emission"))
    emission = LinearColor(m.GetColor("_Emission"));
  else if (m.HasFloat("_Emission"))
    emission = LinearColor(m.color, m.GetFloat("_Emission"));
  if (!lit && !(v & (kAdditive | kPerVertex)) && emission == Vec3(0) && WithinUnit(c) && (!gradient || WithinUnit(c2)))
    v |= kPlain;
  const MeshProgram* program = MeshProgramFor(v);
  if (!program) return;
  const MeshProgram& p = *program;
  UseMeshProgram(p);
  SetBlend(blended);
  SetDepthWrite(!blended);
  SetCull(m.cull, glm::determinant(glm::mat3(d.model)) < 0);

  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.model));
  glm::mat3 nm = glm::inverseTranspose(glm::mat3(d.model));
  glUniformMatrix3fv(p.normal_matrix, 1, GL_FALSE, glm::value_ptr(nm));
  glUniform4f(p.tex_st, m.texture_scale.x, m.texture_scale.y, m.texture_offset.x, m.texture_offset.y);
  glUniform2f(p.curl, curl, m.GetFloat("_CurlStart", 0.0f));
  glUniform4f(p.peel, m.GetFloat("_PointY"), m.GetFloat("_PointX"), peel_radius, gpu->bounds.min().x);

  // ONE_COLOR: the vertices' shared colour, as the vertex stage would read it, folded into the material's.
  auto fold = [&](Color k) {
    return v & kOneColor ? Color(k.r * gpu->color.r, k.g * gpu->color.g, k.b * gpu->color.b, k.a * gpu->color.a) : k;
  };
  c = fold(c);
  glUniform4f(p.color, c.r, c.g, c.b, c.a);
  if (v & kFlat) {
    const Color k(c.r * gpu->color.r, c.g * gpu->color.g, c.b * gpu->color.b, c.a * gpu->color.a);
    const Vec3 albedo = v & kPlain ? Vec3(k.r, k.g, k.b) : LinearColor(k);
    glUniform4f(p.albedo, albedo.x, albedo.y, albedo.z, k.a);
  }
  if (gradient) {
    int axis = std::clamp(int(std::lround(m.GetFloat("_GradientAxis", 1.0f))), 0, 2);
    float lo = gpu->bounds.min()[axis], hi = gpu->bounds.max()[axis];
    float inv = hi - lo > 1e-6f ? 1.0f / (hi - lo) : 0.0f;
    glUniform4f(p.gradient_v, float(axis), lo, inv, 1.0f);
    c2 = fold(c2);
    glUniform4f(p.color2, c2.r, c2.g, c2.b, c2.a);
  } else {
    glUniform4f(p.gradient_v, 0, 0, 0, 0);
  }
  glUniform3f(p.emission, emission.x, emission.y, emission.z);
  if (lit) {
    const float wrap = std::clamp(m.GetFloat("_Wrap", 0.2f), 0.0f, 1.0f);
    glUniform4f(p.surface, smoothness, std::clamp(m.GetFloat("_Metallic", 0.0f), 0.0f, 1.0f), wrap,
                std::max(m.GetFloat("_RimPower", 3.0f), 0.01f));
    // Normalised Blinn-Phong; the 2.5 stands for lights being small and much brighter than the sky, so glossy
    // highlights reach white.
    glUniform4f(p.shine, shininess, 2.5f * (shininess + 8.0f) / 25.1327f, 0.15f + 0.85f * smoothness * smoothness,
                1.0f / (1.0f + wrap));
    glUniform4f(p.rim, rim_linear.x, rim_linear.y, rim_linear.z, rim.a);
    glUniform1i(p.point_count, point_count);
    glUniform1iv(p.point_list, kMaxPointLights, point_list);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex);
  glBindVertexArray(gpu->vao);
  if (blended && m.cull == CullMode::Off) {
    // Double-sided see-through surfaces: inner (back) faces first, then the
    // front ones over them, so the far side never paints over the near side.
    bool mirrored = glm::determinant(glm::mat3(d.model)) < 0;
    SetCull(CullMode::Front, mirrored);
    glDrawElements(GL_TRIANGLES, gpu->index_count, GL_UNSIGNED_INT, nullptr);
    SetCull(CullMode::Back, mirrored);
    ++stats_.draw_calls;
  }
  glDrawElements(GL_TRIANGLES, gpu->index_count, GL_UNSIGNED_INT, nullptr);
  ++stats_.draw_calls;
  ++stats_.mesh_draws;
  stats_.triangles += gpu->index_count / 3;
}

void GlRenderServer::DrawSprite(const SpriteDraw& s) {
  GpuMesh* gpu = PrepareMesh(quad_mesh_);
  GLuint tex = PrepareTexture(s.texture);
  // A sprite whose every texel and tint is opaque covers what is behind it as blending would: drawn unblended
  // (still without writing depth, as its queue sorts it with the blended items).
  using namespace variant;
  const bool opaque_texture = tex != white_tex_ && TextureOpaque(s.texture, tex);
  const bool opaque = !s.additive && s.color.a == 1.0f && std::max({s.color.r, s.color.g, s.color.b}) <= 1.0f &&
                      (tex == white_tex_ || opaque_texture);
  const MeshProgram* program =
      MeshProgramFor((s.additive ? kAdditive : opaque ? 0 : kBlended) | kOneColor |
                     (tex != white_tex_ ? kTextured : 0) | (opaque_texture ? kOpaqueTexture : 0) |
                     (!s.additive && WithinUnit(s.color) ? kPlain : 0));
  if (!program) return;
  const MeshProgram& unlit = *program;
  UseMeshProgram(unlit);
  SetBlend(!opaque);
  SetDepthWrite(false);
  SetCull(CullMode::Off, false);
  Vec2 offset = (Vec2(0.5f) - s.pivot) * s.size;
  Mat4 model = glm::scale(glm::translate(s.model, Vec3(offset, 0)), Vec3(s.size, 1));
  glUniformMatrix4fv(unlit.model, 1, GL_FALSE, glm::value_ptr(model));
  float su = s.uv.width, sv = s.uv.height, ou = s.uv.x, ov = s.uv.y;
  if (s.flip_x) ou += su, su = -su;
  if (s.flip_y) ov += sv, sv = -sv;
  glUniform4f(unlit.tex_st, su, sv, ou, ov);
  glUniform2f(unlit.curl, 0, 0);
  glUniform4f(unlit.peel, 0, 0, 0, 0);
  glUniform4f(unlit.gradient_v, 0, 0, 0, 0);
  glUniform4f(unlit.color, s.color.r, s.color.g, s.color.b, s.color.a);
  glUniform3f(unlit.emission, 0, 0, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex);
  glBindVertexArray(gpu->vao);
  glDrawElements(GL_TRIANGLES, gpu->index_count, GL_UNSIGNED_INT, nullptr);
  ++stats_.draw_calls;
  ++stats_.sprite_draws;
  stats_.triangles += 2;
}

void GlRenderServer::DrawParticles(const ParticleBatch& b, const CameraData& cam) {
  GLuint tex = b.texture ? PrepareTexture(b.texture) : DotTexture();
  size_t n = b.particles.size();
  particle_order_.resize(n);
  Vec3 fwd = CameraForward(cam);
  bool sort = b.blend == ParticleBlend::Alpha && b.sort_back_to_front;
  for (size_t i = 0; i < n; ++i)
    particle_order_[i] = {sort ? glm::dot(b.particles[i].position - cam.position, fwd) : 0.0f, int(i)};
  if (sort)
    std::stable_sort(particle_order_.begin(), particle_order_.end(),
                     [](const auto& a, const auto& c) { return a.first > c.first; });
  particle_scratch_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const ParticleData& p = b.particles[particle_order_[i].second];
    ParticleInstance& q = particle_scratch_[i];
    q.center_size[0] = p.position.x, q.center_size[1] = p.position.y, q.center_size[2] = p.position.z;
    q.center_size[3] = p.size;
    q.color[0] = ToByte(p.color.r), q.color[1] = ToByte(p.color.g), q.color[2] = ToByte(p.color.b);
    q.color[3] = ToByte(p.color.a);
    q.rotation = p.rotation_degrees * kDeg2Rad;
  }
  glUseProgram(particle_prog_.id);
  current_mesh_prog_ = nullptr;
  SetBlend(true);
  SetDepthWrite(false);
  SetCull(CullMode::Off, false);
  glUniform1i(particle_prog_.mode, b.blend == ParticleBlend::Additive ? 2 : 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex);
  glBindVertexArray(particle_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, particle_instance_vbo_);
  GLsizeiptr bytes = GLsizeiptr(n * sizeof(ParticleInstance));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particle_scratch_.data());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(n));
  ++stats_.draw_calls;
  ++stats_.particle_batches;
  stats_.particles += int(n);
  stats_.triangles += int(n) * 2;
}

static bool HasWorld(const RenderFrame& frame) {
  return !frame.meshes.empty() || !frame.sprites.empty() || !frame.particles.empty();
}

void GlRenderServer::DrawCamera(const RenderFrame& frame, const CameraData& cam, Vec2 size) {
  Rect r = CameraPixelRect(cam, size);
  GLint x = GLint(std::lround(r.x)), y = GLint(std::lround(r.y));
  GLsizei w = GLsizei(std::lround(r.x + r.width)) - x, h = GLsizei(std::lround(r.y + r.height)) - y;
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  const GLbitfield depth = HasWorld(frame) ? GL_DEPTH_BUFFER_BIT : 0;
  if (cam.clear == CameraClear::Color) {
    glClearColor(cam.clear_color.r, cam.clear_color.g, cam.clear_color.b, 1.0f);
    SetDepthWrite(true);
    glClear(GL_COLOR_BUFFER_BIT | depth);
  } else if (cam.clear == CameraClear::DepthOnly && depth) {
    SetDepthWrite(true);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  FrameBlock fb{};
  Mat4 view = CameraViewMatrix(cam);
  fb.view_proj = CameraProjectionMatrix(cam, float(w) / float(h)) * view;
  fb.view = view;
  // Orthographic cameras see along one direction: w = 0 carries the way back to the camera.
  fb.camera_pos = cam.orthographic ? Vec4(-CameraForward(cam), 0) : Vec4(cam.position, 1);
  const LightingData& L = frame.lighting;
  Vec3 dir = glm::length(L.sun.direction) > 1e-6f ? -glm::normalize(L.sun.direction) : Vec3(0, 1, 0);
  fb.sun_dir = Vec4(dir, L.sun.enabled ? 1.0f : 0.0f);
  fb.sun_color = Vec4(LinearColor(L.sun.color, L.sun.intensity), 0);
  fb.sky = Vec4(LinearColor(L.ambient_sky, L.ambient_intensity), 0);
  fb.ground = Vec4(LinearColor(L.ambient_ground, L.ambient_intensity), 0);
  fb.env_sky = Vec4(LinearColor(L.ambient_sky), 0);
  fb.env_ground = Vec4(LinearColor(L.ambient_ground), 0);
  int np = L.point_lights_enabled ? std::min<int>(int(L.point_lights.size()), kMaxPointLights) : 0;
  for (int i = 0; i < np; ++i) {
    const PointLightData& pl = L.point_lights[i];
    fb.point_pos[i] = Vec4(pl.position, pl.range);
    fb.point_color[i] = Vec4(LinearColor(pl.color, pl.intensity), 0);
  }
  fb.counts = glm::ivec4(np, 0, 0, 0);
  light_variant_ = L.sun.enabled ? variant::kSun : 0;
  point_lights_.assign(fb.point_pos, fb.point_pos + np);
  cam_position_ = cam.position;
  cam_forward_ = CameraForward(cam);
  cam_orthographic_ = cam.orthographic;
  cam_pixels_per_unit_ = cam.orthographic
                             ? float(h) / (2.0f * std::max(cam.ortho_size, 1e-4f))
                             : float(h) * 0.5f / std::tan(std::clamp(cam.fov_degrees, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
  glBindBuffer(GL_UNIFORM_BUFFER, frame_ubo_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof fb, &fb);

  const std::vector<DrawItem> order = BuildDrawOrder(frame, cam);
  for (size_t i = 0; i < order.size(); ++i) {
    const DrawItem& item = order[i];
    switch (item.kind) {
      case DrawKind::Mesh:
        if (desc_.batch_meshes == 1)
          DrawMeshRuns(frame, order, i);
        else
          DrawMesh(frame.meshes[item.index]);
        break;
      case DrawKind::Sprite:
        DrawSprite(frame.sprites[item.index]);
        break;
      case DrawKind::Particles:
        DrawParticles(frame.particles[item.index], cam);
        break;
    }
  }
}

BatchKey GlRenderServer::BatchKeyFor(const MeshDraw& d) {
  static const MaterialData kDefault{};
  const MaterialData& m = d.material ? *d.material : kDefault;
  BatchKey key;
  GpuMesh* gpu = PrepareMesh(d.mesh);
  if (!gpu || gpu->index_count == 0 || !batcher_.Steady({d.mesh, d.mesh->version, d.model})) return key;
  // Bent and gradient draws read the mesh's own coordinates and bounds; blended ones keep their order.
  if (m.IsBlended() || m.HasColor("_Color2") || m.GetFloat("_Curl", 0.0f) != 0.0f || m.HasFloat("_PointY"))
    return key;
  const bool lit = m.shading == ShadingModel::Lit || m.shading == ShadingModel::TransparentLit;
  const bool textured = PrepareTexture(m.main_texture) != white_tex_;
  key.batchable = true;
  key.material = d.material.get();
  const float max_pixels = MaxVertexShadedPixels(Shininess(Smoothness(m)), lit);
  key.shading = !textured && TrianglesAreTiny(d.model, *gpu, max_pixels) ? 1u : 0u;
  if (lit) {
    GLint list[kMaxPointLights] = {};
    const int n = PointLightsReaching(d.model, *gpu, false, list);
    for (int i = 0; i < n; ++i) key.shading |= 2u << list[i];
  }
  if (gpu->one_color) {
    key.shading |= 1u << 12;
    key.color = uint32_t(ToByte(gpu->color.r)) | uint32_t(ToByte(gpu->color.g)) << 8 |
                uint32_t(ToByte(gpu->color.b)) << 16 | uint32_t(ToByte(gpu->color.a)) << 24;
  }
  return key;
}

void GlRenderServer::DrawMeshRuns(const RenderFrame& frame, const std::vector<DrawItem>& order, size_t& next) {
  // The stretch of meshes from `next` on, up to the next item of another kind.
  size_t end = next;
  while (end < order.size() && order[end].kind == DrawKind::Mesh) ++end;
  const std::vector<DrawItem> stretch(order.begin() + long(next), order.begin() + long(end));
  std::vector<BatchKey> keys(stretch.size());
  std::vector<const MaterialData*> looks;  // materials of this stretch that differ; alike ones share the first
  for (size_t i = 0; i < stretch.size(); ++i) {
    keys[i] = BatchKeyFor(frame.meshes[size_t(stretch[i].index)]);
    const auto* m = static_cast<const MaterialData*>(keys[i].material);
    if (!keys[i].batchable || !m) continue;
    auto same = std::find_if(looks.begin(), looks.end(), [&](const MaterialData* o) { return SameLook(*o, *m); });
    if (same == looks.end()) same = looks.insert(looks.end(), m);
    keys[i].material = *same;
  }
  for (const std::vector<int>& run : GroupOpaqueDraws(stretch, keys)) {
    const MeshDraw& first = frame.meshes[size_t(stretch[size_t(run.front())].index)];
    MeshPtr merged;
    if (run.size() > 1) {
      std::vector<BatchMember> members;
      members.reserve(run.size());
      for (int r : run) {
        const MeshDraw& d = frame.meshes[size_t(stretch[size_t(r)].index)];
        members.push_back({d.mesh, d.mesh->version, d.model});
      }
      merged = batcher_.Merged(keys[size_t(run.front())], std::move(members));
    }
    if (!merged) {
      for (int r : run) DrawMesh(frame.meshes[size_t(stretch[size_t(r)].index)]);
      continue;
    }
    const uint32_t shading = keys[size_t(run.front())].shading;
    merged_ = {true, (shading & 1u) != 0, (shading >> 1) & 0xffu};
    MeshDraw d;
    d.mesh = merged;
    d.material = first.material;
    d.layer = first.layer;
    DrawMesh(d);
    merged_ = {};
    // Its GPU copy is all that is drawn from here on.
    if (!merged->positions.empty()) *merged = MeshData{merged->name, {}, {}, {}, {}, {}, merged->version};
  }
  next = end - 1;
}

// ---- 5 UI -----------------------------------------------------------------------

namespace {
// Opaque pieces smaller than this hide too little to be worth cutting around; at most this many are kept a frame.
constexpr float kMinUiCoverPixels = 24.0f * 24.0f;
constexpr size_t kMaxUiCovers = 64;
}  // namespace

void GlRenderServer::DrawUi(const RenderFrame& frame, Vec2 size) {
  glViewport(0, 0, GLsizei(size.x), GLsizei(size.y));
  glDisable(GL_DEPTH_TEST);
  SetBlend(true);
  SetDepthWrite(false);
  SetCull(CullMode::Off, false);
  current_mesh_prog_ = nullptr;
  glBindVertexArray(ui_vao_);
  glActiveTexture(GL_TEXTURE0);

  // What lies under a quad that covers the whole canvas opaquely cannot show (the splash over the loading screen).
  const UiQuadIndex first = FirstShownUiQuad(frame.ui, size, [this](const TexturePtr& t) { return TextureIsOpaque(t); });
  // Each shown quad's pieces (ui_quad_pieces.hpp), and which quads a later opaque rectangle (of its list or a later
  // one) hides wholly: lists and quads from the last.
  auto canvas_of = [&](const UiDrawList& list) {
    return list.canvas_size.x > 0 && list.canvas_size.y > 0 ? list.canvas_size : size;
  };
  // Pixels that opaque pieces of later quads shade over (PiecePixelsHeld), cut out of the quads under them.
  std::vector<Vec4> covers;
  ui_pieces_.resize(frame.ui.size());
  for (size_t l = frame.ui.size(); l-- > first.list;) {
    const UiDrawList& list = frame.ui[l];
    const Vec2 canvas = canvas_of(list), to_pixels = size / canvas;
    const float units_per_pixel = std::max(canvas.x / size.x, canvas.y / size.y);
    ui_pieces_[l].resize(list.quads.size());
    for (size_t i = list.quads.size(); i-- > (l == first.list ? first.quad : 0);) {
      const UiQuad& q = list.quads[i];
      QuadPieces& qp = ui_pieces_[l][i];
      const float grow = q.softness * 0.5f + (q.corner_radius > 0 || q.softness > 0 ? 1.0f : 0.0f);
      UiPiece pieces[kMaxUiPieces];
      qp.pieces.assign(pieces, pieces + UiQuadPieces(q, grow, units_per_pixel, pieces));
      if (qp.pieces.empty()) continue;
      const Vec2 centre(q.rect.x + q.rect.width * 0.5f, q.rect.y + q.rect.height * 0.5f);
      const bool unrotated = q.rotation_degrees == 0;
      if (unrotated && CutCoveredPixels(centre, to_pixels, covers, qp.pieces)) {
        if (qp.pieces.empty()) {
          ++stats_.ui_quads_hidden;
          continue;
        }
        ++stats_.ui_quads_cut;
      }
      qp.tex = PrepareTexture(q.texture);
      qp.opaque = unrotated && q.fill == UiFill::None && ToByte(q.color.a) == 255 && TextureOpaque(q.texture, qp.tex);
      if (!qp.opaque) continue;
      for (const UiPiece& piece : qp.pieces) {
        if (piece.shape || piece.clip || covers.size() >= kMaxUiCovers) continue;
        const Vec4 held = glm::clamp(PiecePixelsHeld(centre, piece, to_pixels), Vec4(0), Vec4(size, size));
        if ((held.z - held.x) * (held.w - held.y) >= kMinUiCoverPixels) covers.push_back(held);
      }
    }
  }

  for (size_t l = first.list; l < frame.ui.size(); ++l) {
    const UiDrawList& list = frame.ui[l];
    if (list.quads.empty()) continue;
    const Vec2 canvas = canvas_of(list);

    // Build every vertex of the list, remembering runs of one texture and one program variant.
    ui_scratch_.clear();
    struct Run {
      GLuint tex;
      int variant;
      bool blend;
      size_t first_quad, quads;
    };
    std::vector<Run> runs;
    for (size_t i = l == first.list ? first.quad : 0; i < list.quads.size(); ++i) {
      const UiQuad& q = list.quads[i];
      const QuadPieces& qp = ui_pieces_[l][i];
      if (qp.pieces.empty()) continue;
      Vec2 half(q.rect.width * 0.5f, q.rect.height * 0.5f);
      Vec2 centre(q.rect.x + half.x, q.rect.y + half.y);
      Vec2 pivot(q.rect.x + q.pivot.x * q.rect.width, q.rect.y + q.pivot.y * q.rect.height);
      float ca = std::cos(q.rotation_degrees * kDeg2Rad), sa = std::sin(q.rotation_degrees * kDeg2Rad);
      uint8_t col[4] = {ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};
      for (const UiPiece& piece : qp.pieces) {
        const int variant = (piece.clip ? kUiClip : 0) | (piece.shape ? kUiShape : 0) |
                            (q.fill != UiFill::None ? kUiFill | kUiShape : 0);
        // Wholly opaque pixels replace what lies under them: blending would give the same bytes, at a cost.
        const bool blend = !(qp.opaque && variant == kUiPlain);
        size_t index = ui_scratch_.size() / 4;
        if (runs.empty() || runs.back().tex != qp.tex || runs.back().variant != variant || runs.back().blend != blend)
          runs.push_back({qp.tex, variant, blend, index, 1});
        else
          ++runs.back().quads;
        float clip[4] = {1, 1, 0, 0};
        if (piece.clip)
          clip[0] = q.clip.x, clip[1] = q.clip.y, clip[2] = q.clip.x + q.clip.width, clip[3] = q.clip.y + q.clip.height;
        const Vec2 corners[4] = {piece.lo, {piece.hi.x, piece.lo.y}, {piece.lo.x, piece.hi.y}, piece.hi};
        for (const Vec2& local : corners) {
          UiVertex v;
          Vec2 p = centre + local - pivot;
          Vec2 rp = pivot + Vec2(ca * p.x - sa * p.y, sa * p.x + ca * p.y);
          Vec2 t = local / (half * 2.0f) + 0.5f;  // 0..1 across the rect (beyond it when grown)
          v.pos[0] = rp.x, v.pos[1] = rp.y;
          v.uv[0] = q.uv.x + t.x * q.uv.width, v.uv[1] = q.uv.y + t.y * q.uv.height;
          std::memcpy(v.color, col, 4);
          v.local[0] = local.x, v.local[1] = local.y;
          v.shape[0] = half.x, v.shape[1] = half.y, v.shape[2] = q.corner_radius, v.shape[3] = q.softness;
          v.fill[0] = float(int(q.fill)), v.fill[1] = q.fill_amount, v.fill[2] = float(q.fill_origin);
          v.fill[3] = q.fill_clockwise ? 1.0f : 0.0f;
          std::memcpy(v.clip, clip, sizeof clip);
          ui_scratch_.push_back(v);
        }
        stats_.triangles += 2;
      }
      ++stats_.ui_quads;
    }
    size_t quads = ui_scratch_.size() / 4;
    if (quads == 0) continue;
    if (quads > ui_index_quads_) {
      size_t cap = std::max<size_t>(quads, ui_index_quads_ * 2);
      std::vector<uint32_t> idx(cap * 6);
      for (size_t i = 0; i < cap; ++i) {
        uint32_t b = uint32_t(i * 4);
        uint32_t quad[6] = {b, b + 2, b + 1, b + 1, b + 2, b + 3};
        std::copy(quad, quad + 6, idx.begin() + i * 6);
      }
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ui_ibo_);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
      ui_index_quads_ = cap;
    }
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    GLsizeiptr bytes = GLsizeiptr(ui_scratch_.size() * sizeof(UiVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, ui_scratch_.data());
    const SimpleProgram* bound = nullptr;
    for (const Run& run : runs) {
      const SimpleProgram* prog = UiProgram(run.variant);
      if (!prog) continue;
      if (prog != bound) {
        glUseProgram(prog->id);
        glUniform2f(prog->canvas_scale, 2.0f / canvas.x, 2.0f / canvas.y);
        bound = prog;
      }
      SetBlend(run.blend);
      glBindTexture(GL_TEXTURE_2D, run.tex);
      glDrawElements(GL_TRIANGLES, GLsizei(run.quads * 6), GL_UNSIGNED_INT,
                     (void*)(run.first_quad * 6 * sizeof(uint32_t)));
      ++stats_.draw_calls;
    }
  }
  glEnable(GL_DEPTH_TEST);
}

bool GlRenderServer::TextureIsOpaque(const TexturePtr& tex) { return TextureOpaque(tex, PrepareTexture(tex)); }

// ---- 6 frame and read-back ---------------------------------------------------

void GlRenderServer::CopyToWindow(int w, int h, int tw, int th) {
  // The picture goes to the window as one quad of the plain UI program (scaled if the sizes differ): a software
  // rasteriser would compile a blit shader of its own for glBlitFramebuffer, costing the first frame ~50 ms.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, tw, th);
  glDisable(GL_DEPTH_TEST);
  SetBlend(false);
  SetDepthWrite(false);
  SetCull(CullMode::Off, false);
  // The first copy goes through the full program, already built, so that the plain one's compile (about 14 ms
  // under a software rasteriser) is not paid before the first frame shows.
  const SimpleProgram* prog = copies_++ == 0 && ui_prog_.id ? &ui_prog_ : UiProgram(kUiPlain);
  if (!prog) return;
  glUseProgram(prog->id);
  glUniform2f(prog->canvas_scale, 2.0f / float(tw), 2.0f / float(th));
  UiVertex quad[4] = {};
  const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    UiVertex& v = quad[i];
    v.pos[0] = corners[i][0] * float(tw), v.pos[1] = corners[i][1] * float(th);
    v.uv[0] = corners[i][0], v.uv[1] = corners[i][1];
    std::memset(v.color, 255, sizeof v.color);
    v.local[0] = (corners[i][0] - 0.5f) * float(tw), v.local[1] = (corners[i][1] - 0.5f) * float(th);
    v.shape[0] = 0.5f * float(tw), v.shape[1] = 0.5f * float(th);
    v.clip[0] = v.clip[1] = 1;  // no clip
  }
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, resolve_tex_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (tw == w && th == h) ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (tw == w && th == h) ? GL_NEAREST : GL_LINEAR);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

void GlRenderServer::Submit(const RenderFrame& frame) {
  uint64_t frame_no = stats_.frame + 1;
  stats_ = RenderStats{};
  stats_.frame = frame_no;
  DropFence();
  pending_copy_ = false;  // a frame not finished yet is dropped: this one draws over it
  if (!ready_) return;
  SweepCaches();
  Vec2 size = frame.RenderSize();
  int w = int(size.x), h = int(size.y);
  if (w <= 0 || h <= 0 || !EnsureTargets(w, h)) return;
  copy_tw_ = frame.target_width > 0 ? frame.target_width : w;
  copy_th_ = frame.target_height > 0 ? frame.target_height : h;
  SealFrame();
  last_read_back_ = read_back_ && copy_tw_ == w && copy_th_ == h;
  if (last_read_back_ && take_fence_[0] && !EnsureSpareTarget()) {
    Log::Error("render: cannot create a second target; frames go through the back buffer");
    read_back_ = last_read_back_ = false;
    DropTakeFences();
  }
  if (last_read_back_ && take_fence_[0]) {
    // The frame in the resolve target is still to be read: this one draws into the spare target.
    if (take_fence_[1]) glDeleteSync(take_fence_[1]);  // never read: the caller fell two frames behind
    take_fence_[1] = take_fence_[0];
    take_fence_[0] = nullptr;
    std::swap(resolve_fbo_, spare_fbo_);
    std::swap(resolve_tex_, spare_tex_);
  }

  blend_state_ = depth_write_state_ = cull_state_ = front_state_ = -1;
  current_mesh_prog_ = nullptr;
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ ? scene_fbo_ : resolve_fbo_);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  SetDepthWrite(true);
  SetBlend(false);
  // A frame without world items tests no depth: its depth buffer is neither cleared nor touched.
  const bool world = HasWorld(frame);
  const bool depth = !world || EnsureDepth();
  glClearColor(frame.background.r, frame.background.g, frame.background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | (world ? GL_DEPTH_BUFFER_BIT : 0));
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, frame_ubo_);

  stats_.cameras = int(frame.cameras.size());
  batcher_.BeginFrame();
  for (const CameraData& cam : frame.cameras) {
    if (world && (!depth || !EnsureWorld())) break;
    DrawCamera(frame, cam, size);
  }
  batcher_.EndFrame();
  if (samples_) {
    // Resolve the world's samples; the UI draws over the resolved picture.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
  }
  DrawUi(frame, size);
  glBindVertexArray(0);

  // Copy to the window (scaled if the sizes differ); deferred, once the driver has drawn the frame.
  copy_w_ = w;
  copy_h_ = h;
  if (last_read_back_) {
    unsealed_ = true;  // SealFrame hands it to the driver
  } else if (deferred_finish_) {
    // The copy would wait for the driver to finish drawing: the frame starts drawing now, the copy comes later.
    frame_fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    pending_copy_ = true;
  } else {
    CopyToWindow(copy_w_, copy_h_, copy_tw_, copy_th_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  has_frame_ = true;

  stats_.live_meshes = int(meshes_.size());
  stats_.live_textures = int(textures_.size());
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
    if (gl_errors_logged_ < 10) {
      ++gl_errors_logged_;
      Log::Error("render: GL error " + std::to_string(e) + " in frame " + std::to_string(frame_no));
    }
}

void GlRenderServer::DropFence() {
  if (frame_fence_) glDeleteSync(frame_fence_);
  frame_fence_ = nullptr;
}

bool GlRenderServer::FrameDrawn() {
  if (!frame_fence_) return true;
  const GLenum state = glClientWaitSync(frame_fence_, 0, 0);
  if (state == GL_TIMEOUT_EXPIRED) return false;
  DropFence();  // signalled (or failed: then waiting cannot help)
  return true;
}

void GlRenderServer::FinishFrame() {
  if (!pending_copy_) return;
  DropFence();
  pending_copy_ = false;
  if (!ready_) return;
  CopyToWindow(copy_w_, copy_h_, copy_tw_, copy_th_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderServer::ReadLastFrame(TextureData& out, std::string* error) {
  if (!ready_ || !has_frame_) {
    if (error) *error = "no frame has been drawn yet";
    return false;
  }
  out.width = target_w_;
  out.height = target_h_;
  out.rgba.assign(size_t(target_w_) * target_h_ * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, last_read_back_ && shown_fbo_ ? shown_fbo_ : resolve_fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, target_w_, target_h_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  out.Touch();
  return true;
}

bool GlRenderServer::SetReadBack(bool on) {
  if (on && (!ready_ || !IsSoftwareRenderer(device_))) return false;
  if (on == read_back_) return true;
  DropTakeFences();
  read_back_ = on;
  last_read_back_ = false;
  shown_fbo_ = 0;
  pack_invert_ = on && epoxy_has_gl_extension("GL_MESA_pack_invert");
  if (on) Log::Info(std::string("render: frames read back for the window") + (pack_invert_ ? "" : ", rows turned here"));
  if (!on) DropSpareTarget();
  return true;
}

bool GlRenderServer::TakeFrame(bool wait, const std::function<uint32_t*(int, int)>& pixels) {
  const int k = take_fence_[1] ? 1 : 0;
  GLsync& fence = take_fence_[k];
  if (!fence) return false;
  // The driver counts a drawn target as in use until it reuses the batch that drew it, and a read of a target in
  // use first draws everything handed to it, the next frame too, sealed or not (measured with llvmpipe: 1.1 ms to
  // read a drawn frame alone, 10-12 ms with the next one issued).
  GLenum state = glClientWaitSync(fence, 0, 0);
  if (state == GL_TIMEOUT_EXPIRED && !wait) return false;
  while (state == GL_TIMEOUT_EXPIRED) state = glClientWaitSync(fence, 0, 1000000000);
  glDeleteSync(fence);
  fence = nullptr;
  const GLuint fbo = k == 1 ? spare_fbo_ : resolve_fbo_;
  shown_fbo_ = fbo;
  uint32_t* out = pixels(target_w_, target_h_);
  if (!out) return false;
  const size_t row = size_t(target_w_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  if (pack_invert_) {
    glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    glReadPixels(0, 0, target_w_, target_h_, GL_BGRA, GL_UNSIGNED_BYTE, out);
    glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
  } else {
    take_scratch_.resize(row * size_t(target_h_));
    glReadPixels(0, 0, target_w_, target_h_, GL_BGRA, GL_UNSIGNED_BYTE, take_scratch_.data());
    for (int y = 0; y < target_h_; ++y)
      std::memcpy(out + row * size_t(y), take_scratch_.data() + row * size_t(target_h_ - 1 - y), row * 4);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

}  // namespace

std::unique_ptr<RenderServer> MakeGlRenderServer() { return std::make_unique<GlRenderServer>(); }

}  // namespace engine
