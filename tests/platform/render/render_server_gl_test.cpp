// GL render server against a real window: pixels land where the camera maths
// says, back faces are culled, UI uses a bottom-left canvas origin, and GPU
// copies follow their data (glyph atlases by their cells, released pixels stay
// drawn), unlit colours land on one curve whichever shader variant draws
// them, and frames read back come in order, each from its own target.
// Skipped when SDL cannot open a window (no display).
#include "platform/content/text_layout.hpp"
#include "platform/render/camera_math.hpp"
#include "platform/render/render_server.hpp"
#include "support/gl_window_fixture.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

MeshPtr Quad(float half, bool reversed) {
  auto m = std::make_shared<MeshData>();
  m->positions = {{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}};
  m->normals.assign(4, Vec3(0, 0, -1));
  m->indices = reversed ? std::vector<uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<uint32_t>{0, 1, 2, 0, 2, 3};
  return m;
}

MaterialPtr Flat(Color c) {
  auto m = std::make_shared<MaterialData>();
  m->shading = ShadingModel::Unlit;
  m->color = c;
  return m;
}

// Centroid of the pixels close to `rgb`, and how many there are.
struct Blob {
  Vec2 centre{0};
  int count = 0;
};
Blob Find(const TextureData& img, int r, int g, int b) {
  Blob blob;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = img.Pixel(x, y);
      if (std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40) {
        blob.centre += Vec2(x + 0.5f, y + 0.5f);
        ++blob.count;
      }
    }
  if (blob.count) blob.centre /= float(blob.count);
  return blob;
}

using GlRenderTest = testing_support::GlWindowTest;

TEST_F(GlRenderTest, PixelsLandWhereCameraMathPredicts) {
  RenderFrame frame;
  IVec2 ds = window_->DrawableSize();
  frame.target_width = ds.x;
  frame.target_height = ds.y;
  frame.render_width = 180;
  frame.render_height = 320;
  Vec2 size(180, 320);

  CameraData cam;
  cam.position = {1, 2, -6};
  cam.rotation = math::FromEuler({12, -20, 8});
  cam.clear_color = Color(0, 0, 0, 1);
  frame.cameras.push_back(cam);

  Vec3 red_at = cam.position + cam.rotation * Vec3(-0.8f, 1.1f, 7);
  Vec3 green_at = cam.position + cam.rotation * Vec3(0.9f, -1.0f, 6);
  Mat4 face_camera = glm::mat4_cast(cam.rotation);
  frame.meshes.push_back({Quad(0.15f, false), glm::translate(Mat4(1), red_at) * face_camera, Flat({1, 0, 0, 1})});
  frame.meshes.push_back({Quad(0.15f, true), glm::translate(Mat4(1), green_at) * face_camera, Flat({0, 1, 0, 1})});

  UiDrawList ui;
  ui.canvas_size = size;
  UiQuad q;
  q.rect = {10, 20, 20, 20};
  q.color = Color(0, 0, 1, 1);
  ui.quads.push_back(q);
  frame.ui.push_back(ui);

  render_->Submit(frame);
  window_->Present();
  TextureData img;
  std::string error;
  ASSERT_TRUE(render_->ReadLastFrame(img, &error)) << error;
  ASSERT_EQ(img.width, 180);
  ASSERT_EQ(img.height, 320);

  Vec3 expected = WorldToScreenPoint(cam, size, red_at);
  Blob red = Find(img, 255, 0, 0);
  ASSERT_GT(red.count, 20);
  EXPECT_NEAR(red.centre.x, expected.x, 1.0f);
  EXPECT_NEAR(red.centre.y, expected.y, 1.0f);

  // The reversed quad shows its back to the camera and is culled.
  EXPECT_EQ(Find(img, 0, 255, 0).count, 0);

  Blob blue = Find(img, 0, 0, 255);
  EXPECT_EQ(blue.count, 400);
  EXPECT_NEAR(blue.centre.x, 20.0f, 0.01f);
  EXPECT_NEAR(blue.centre.y, 30.0f, 0.01f);

  EXPECT_TRUE(SaveScreenshot(*render_, ::testing::TempDir() + "/gl_frame.png", &error)) << error;
}

TEST_F(GlRenderTest, GpuCopiesFollowVersionsAndLifetimes) {
  RenderFrame frame;
  frame.render_width = frame.target_width = 90;
  frame.render_height = frame.target_height = 160;
  frame.cameras.emplace_back();
  frame.cameras[0].position = {0, 0, -5};
  auto a = Quad(0.5f, false), b = Quad(0.5f, false);
  frame.meshes = {{a}, {b}, {a}};
  render_->Submit(frame);
  EXPECT_EQ(render_->stats().mesh_uploads, 2);
  EXPECT_EQ(render_->stats().mesh_draws, 3);

  render_->Submit(frame);  // nothing changed: nothing is sent again
  EXPECT_EQ(render_->stats().mesh_uploads, 0);
  EXPECT_EQ(render_->stats().mesh_updates, 0);
  EXPECT_EQ(render_->stats().mesh_draws, 3);

  a->positions[0].x = -0.6f;
  a->Touch();
  render_->Submit(frame);
  EXPECT_EQ(render_->stats().mesh_uploads, 0);
  EXPECT_EQ(render_->stats().mesh_updates, 1);

  frame.meshes = {{a}};
  b.reset();
  render_->Submit(frame);
  EXPECT_EQ(render_->stats().live_meshes, 1);

  // A mesh out of the camera's view is neither drawn nor sent.
  frame.meshes = {{a}, {Quad(0.5f, false), glm::translate(Mat4(1), Vec3(40, 0, 0))}};
  render_->Submit(frame);
  EXPECT_EQ(render_->stats().mesh_draws, 1);
  EXPECT_EQ(render_->stats().mesh_uploads, 0);
}

TEST_F(GlRenderTest, PaintedRectanglesUploadAloneAndShow) {
  RenderFrame frame;
  frame.render_width = frame.target_width = 90;
  frame.render_height = frame.target_height = 160;
  frame.cameras.emplace_back();
  frame.cameras[0].clear_color = Color(0, 0, 0, 1);
  auto tex = std::make_shared<TextureData>();
  tex->width = tex->height = 64;
  tex->linear_filter = false;
  tex->rgba.assign(64 * 64 * 4, 255);  // white
  UiDrawList ui;
  ui.canvas_size = {90, 160};
  UiQuad q;
  q.rect = {0, 0, 64, 64};
  q.texture = tex;
  ui.quads.push_back(q);
  frame.ui.push_back(ui);
  render_->Submit(frame);
  EXPECT_EQ(render_->stats().texture_sub_uploads, 0);

  for (int y = 10; y < 20; ++y)
    for (int x = 30; x < 40; ++x) tex->Pixel(x, y)[1] = tex->Pixel(x, y)[2] = 0;  // red square
  tex->TouchRect(30, 10, 40, 20);
  render_->Submit(frame);
  EXPECT_EQ(render_->stats().texture_uploads, 1);
  EXPECT_EQ(render_->stats().texture_sub_uploads, 1);
  EXPECT_FALSE(tex->has_dirty_rect());
  TextureData img;
  ASSERT_TRUE(render_->ReadLastFrame(img));
  Blob red = Find(img, 255, 0, 0);
  EXPECT_EQ(red.count, 100);
  EXPECT_NEAR(red.centre.x, 35.0f, 0.01f);
  EXPECT_NEAR(red.centre.y, 15.0f, 0.01f);
  EXPECT_EQ(Find(img, 255, 255, 255).count, 64 * 64 - 100);

  tex->Touch();  // a whole change after a painted one sends everything
  render_->Submit(frame);
  EXPECT_EQ(render_->stats().texture_uploads, 1);
  EXPECT_EQ(render_->stats().texture_sub_uploads, 0);
}

TEST_F(GlRenderTest, MinifiedTexturesShowTheirMipLevels) {
  // A fine black and white check drawn at an eighth of its size reads as grey only through its mip levels:
  // after creation, after a whole change and after a painted rectangle.
  RenderFrame frame;
  frame.render_width = frame.target_width = 90;
  frame.render_height = frame.target_height = 160;
  frame.cameras.emplace_back();
  frame.cameras[0].clear_color = Color(1, 0, 0, 1);
  auto tex = std::make_shared<TextureData>();
  tex->width = tex->height = 128;
  auto paint = [&](int x0, int y0, int x1, int y1, uint8_t dark) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        uint8_t* p = tex->Pixel(x, y);
        p[0] = p[1] = p[2] = ((x + y) & 1) ? 255 : dark;
        p[3] = 255;
      }
  };
  tex->rgba.resize(128 * 128 * 4);
  paint(0, 0, 128, 128, 0);
  UiDrawList ui;
  ui.canvas_size = {90, 160};
  UiQuad q;
  q.rect = {10, 10, 16, 16};
  q.texture = tex;
  ui.quads.push_back(q);
  frame.ui.push_back(ui);
  auto centre_grey = [&] {
    TextureData img;
    EXPECT_TRUE(render_->ReadLastFrame(img));
    const uint8_t* p = img.Pixel(18, 18);
    EXPECT_EQ(p[0], p[1]);
    return int(p[1]);
  };

  render_->Submit(frame);
  EXPECT_NEAR(centre_grey(), 128, 2);

  paint(0, 0, 128, 128, 127);  // grey and white: a lighter mean
  tex->Touch();
  render_->Submit(frame);
  EXPECT_NEAR(centre_grey(), 191, 2);

  paint(0, 0, 128, 128, 0);
  tex->TouchRect(0, 0, 128, 128);
  render_->Submit(frame);
  EXPECT_EQ(render_->stats().texture_sub_uploads, 1);
  EXPECT_NEAR(centre_grey(), 128, 2);
}

// A black 90 x 160 frame with `quads` drawn over it, read back.
TextureData DrawUi(RenderServer& render, const std::vector<UiQuad>& quads) {
  RenderFrame frame;
  frame.render_width = frame.target_width = 90;
  frame.render_height = frame.target_height = 160;
  frame.cameras.emplace_back();
  frame.cameras[0].clear_color = Color(0, 0, 0, 1);
  UiDrawList ui;
  ui.canvas_size = {90, 160};
  ui.quads = quads;
  frame.ui.push_back(ui);
  render.Submit(frame);
  TextureData img;
  EXPECT_TRUE(render.ReadLastFrame(img));
  return img;
}

TEST_F(GlRenderTest, ReleasedPixelsStayDrawnAndKeptPixelsStay) {
  auto solid = [](uint8_t r, uint8_t g, uint8_t b, bool release) {
    auto tex = std::make_shared<TextureData>();
    tex->width = tex->height = 20;
    tex->linear_filter = false;
    tex->release_pixels_after_upload = release;
    for (int i = 0; i < 20 * 20; ++i) tex->rgba.insert(tex->rgba.end(), {r, g, b, 255});
    return tex;
  };
  auto drawn_only = solid(0, 255, 0, true), read = solid(255, 0, 0, false);
  std::vector<UiQuad> quads(2);
  quads[0].rect = {0, 0, 20, 20};
  quads[0].texture = drawn_only;
  quads[1].rect = {40, 0, 20, 20};
  quads[1].texture = read;
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    TextureData img = DrawUi(*render_, quads);
    EXPECT_EQ(render_->stats().texture_uploads, frame == 0 ? 2 : 0);
    EXPECT_EQ(Find(img, 0, 255, 0).count, 400);
    EXPECT_EQ(Find(img, 255, 0, 0).count, 400);
    EXPECT_TRUE(drawn_only->pixels_released);
    EXPECT_TRUE(drawn_only->rgba.empty());
    EXPECT_FALSE(read->pixels_released);
    ASSERT_TRUE(read->has_pixels());
    EXPECT_EQ(read->Pixel(19, 19)[0], 255);
  }
}

// A black 90 x 160 frame seen by one camera at the origin looking along +z.
RenderFrame WorldFrame() {
  RenderFrame frame;
  frame.render_width = frame.target_width = 90;
  frame.render_height = frame.target_height = 160;
  CameraData cam;
  cam.position = {0, 0, 0};
  cam.clear_color = Color(0, 0, 0, 1);
  frame.cameras.push_back(cam);
  return frame;
}

TEST_F(GlRenderTest, TheWorldAfterFramesOfUiAloneIsStillDepthTested) {
  // Frames of UI alone make no depth buffer; the first world frame must get one.
  std::vector<UiQuad> ui(1);
  ui[0].rect = {0, 0, 10, 10};
  DrawUi(*render_, ui);
  RenderFrame frame = WorldFrame();
  // Opaque items draw front to back, so the far one (drawn last) meets a filled depth buffer.
  frame.meshes.push_back({Quad(1, false), glm::translate(Mat4(1), Vec3(0, 0, 4)), Flat({1, 0, 0, 1})});
  frame.meshes.push_back({Quad(3, false), glm::translate(Mat4(1), Vec3(0, 0, 8)), Flat({0, 1, 0, 1})});
  render_->Submit(frame);
  TextureData img;
  ASSERT_TRUE(render_->ReadLastFrame(img));
  const uint8_t* centre = img.Pixel(45, 80);
  EXPECT_GT(centre[0], 200);
  EXPECT_LT(centre[1], 50);
  EXPECT_GT(Find(img, 0, 255, 0).count, 0);  // the far quad shows around the near one
}

TEST_F(GlRenderTest, QuadsUnderAnOpaqueFullCanvasQuadAreNotSent) {
  // A 2 x 2 texture over the whole canvas; its bottom-left texel decides whether the red quad shows.
  auto cover = std::make_shared<TextureData>();
  cover->width = cover->height = 2;
  cover->linear_filter = false;
  for (int i = 0; i < 4; ++i) cover->rgba.insert(cover->rgba.end(), {0, 255, 0, 255});
  std::vector<UiQuad> quads(3);
  quads[0].rect = {10, 10, 20, 20};
  quads[0].color = Color(1, 0, 0, 1);
  quads[1].rect = {0, 0, 90, 160};
  quads[1].texture = cover;
  quads[2].rect = {50, 100, 20, 20};
  quads[2].color = Color(0, 0, 1, 1);
  TextureData img = DrawUi(*render_, quads);
  EXPECT_EQ(render_->stats().ui_quads, 2);
  EXPECT_EQ(Find(img, 255, 0, 0).count, 0);
  EXPECT_EQ(Find(img, 0, 0, 255).count, 20 * 20);
  EXPECT_EQ(Find(img, 0, 255, 0).count, 90 * 160 - 20 * 20);

  // A see-through texel: what is under it shows again.
  cover->Pixel(0, 0)[3] = 0;
  cover->Touch();
  img = DrawUi(*render_, quads);
  EXPECT_EQ(render_->stats().ui_quads, 3);
  EXPECT_EQ(Find(img, 255, 0, 0).count, 20 * 20);
}

TEST_F(GlRenderTest, PartialFillsDrawBesideWholeQuadsInOneList) {
  // Fills and whole quads alternate, so the list switches program variants twice.
  std::vector<UiQuad> quads(4);
  quads[0].rect = {0, 0, 40, 20};
  quads[0].color = Color(1, 0, 0, 1);
  quads[0].fill = UiFill::Horizontal;
  quads[0].fill_amount = 0.5f;
  quads[1].rect = {50, 0, 20, 20};
  quads[1].color = Color(0, 1, 0, 1);
  quads[2].rect = {0, 40, 20, 40};
  quads[2].color = Color(0, 0, 1, 1);
  quads[2].fill = UiFill::Vertical;
  quads[2].fill_amount = 0.25f;
  quads[3].rect = {50, 40, 20, 20};
  quads[3].color = Color(1, 1, 0, 1);
  TextureData img = DrawUi(*render_, quads);
  EXPECT_EQ(Find(img, 255, 0, 0).count, 20 * 20);  // half of 40 x 20
  EXPECT_EQ(Find(img, 0, 255, 0).count, 20 * 20);
  EXPECT_EQ(Find(img, 0, 0, 255).count, 20 * 10);  // a quarter of 20 x 40
  EXPECT_EQ(Find(img, 255, 255, 0).count, 20 * 20);
}

TEST_F(GlRenderTest, QuadsUnderAnOpaqueQuadAreSkippedWhileItsTextureIsOpaque) {
  auto cover = std::make_shared<TextureData>();
  cover->width = cover->height = 4;
  cover->linear_filter = false;
  for (int i = 0; i < 16; ++i) cover->rgba.insert(cover->rgba.end(), {0, 0, 255, 255});
  std::vector<UiQuad> quads(2);
  quads[0].rect = {10, 10, 30, 30};
  quads[0].color = Color(1, 0, 0, 1);
  quads[1].rect = {0, 0, 60, 60};  // 4 x 4 texels of 15 x 15 pixels
  quads[1].texture = cover;
  auto draw = [&](int hidden) {
    TextureData img = DrawUi(*render_, quads);
    EXPECT_EQ(render_->stats().ui_quads_hidden, hidden);
    return img;
  };
  EXPECT_EQ(Find(draw(1), 255, 0, 0).count, 0);
  // A painted texel turns see-through: the red shows there (the texel's 15 x 15 pixels lie on the red quad).
  std::fill_n(cover->Pixel(1, 1), 4, 0);
  cover->TouchRect(1, 1, 2, 2);
  EXPECT_EQ(Find(draw(0), 255, 0, 0).count, 15 * 15);
  // Painted opaque again, it stays drawn over until the image is sent whole.
  const uint8_t blue[4] = {0, 0, 255, 255};
  std::copy_n(blue, 4, cover->Pixel(1, 1));
  cover->TouchRect(1, 1, 2, 2);
  EXPECT_EQ(Find(draw(0), 255, 0, 0).count, 0);
  cover->Touch();
  EXPECT_EQ(Find(draw(1), 255, 0, 0).count, 0);
  // A tint that is not wholly opaque, or a quad the cover does not wholly hold, is drawn.
  quads[1].color = Color(1, 1, 1, 0.99f);
  draw(0);
  quads[1].color = Color(1, 1, 1, 1);
  quads[0].rect = {50, 50, 30, 30};
  EXPECT_EQ(Find(draw(0), 255, 0, 0).count, 30 * 30 - 10 * 10);

  // A later list, on a canvas of another scale, hides the quads of earlier ones.
  RenderFrame frame;
  frame.render_width = frame.target_width = 90;
  frame.render_height = frame.target_height = 160;
  frame.cameras.emplace_back();
  frame.ui.resize(2);
  frame.ui[0].canvas_size = {90, 160};
  frame.ui[0].quads = {quads[0]};
  frame.ui[0].quads[0].rect = {10, 10, 30, 30};
  frame.ui[1].canvas_size = {45, 80};
  frame.ui[1].quads = {quads[1]};
  frame.ui[1].quads[0].rect = {0, 0, 30, 30};  // 60 x 60 pixels
  render_->Submit(frame);
  EXPECT_EQ(render_->stats().ui_quads_hidden, 1);
  TextureData img;
  ASSERT_TRUE(render_->ReadLastFrame(img));
  EXPECT_EQ(Find(img, 255, 0, 0).count, 0);
  EXPECT_EQ(Find(img, 0, 0, 255).count, 60 * 60);
}

TEST_F(GlRenderTest, TexturedDrawsFollowTheirTexturesOpacityAndVertexColoursAcrossVersions) {
  // Opaque textures and meshes of one vertex colour take cheaper shader variants; a new version that is not
  // opaque, or not one colour, must leave them.
  auto blue = std::make_shared<TextureData>();
  blue->width = blue->height = 2;
  blue->linear_filter = false;
  for (int i = 0; i < 4; ++i) blue->rgba.insert(blue->rgba.end(), {0, 0, 255, 255});
  auto white = std::make_shared<TextureData>(*blue);
  std::fill(white->rgba.begin(), white->rgba.end(), uint8_t(255));
  MeshPtr quad = Quad(1.0f, false);
  quad->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  quad->colors.assign(4, Color(0, 1, 0, 1));
  auto textured = std::make_shared<MaterialData>();
  textured->shading = ShadingModel::Unlit;
  textured->main_texture = white;

  auto draw = [&] {
    RenderFrame frame;
    frame.render_width = frame.target_width = 90;
    frame.render_height = frame.target_height = 160;
    CameraData cam;
    cam.orthographic = true;
    cam.ortho_size = 4;
    cam.clear_color = Color(1, 0, 0, 1);
    frame.cameras.push_back(cam);
    frame.meshes.push_back({quad, glm::translate(Mat4(1), Vec3(0, 2, 5)), textured});
    SpriteDraw sprite;
    sprite.texture = blue;
    sprite.model = glm::translate(Mat4(1), Vec3(0, -2, 5));
    sprite.size = {2, 2};
    frame.sprites.push_back(sprite);
    render_->Submit(frame);
    TextureData img;
    EXPECT_TRUE(render_->ReadLastFrame(img));
    return img;
  };
  const int side = 40;  // 2 world units at 160 / 8 = 20 pixels a unit
  TextureData img = draw();
  EXPECT_EQ(Find(img, 0, 0, 255).count, side * side);
  EXPECT_EQ(Find(img, 0, 255, 0).count, side * side);

  // A see-through texel of the sprite shows the red behind it.
  std::fill_n(blue->Pixel(0, 0), 4, 0);
  blue->Touch();
  img = draw();
  EXPECT_EQ(Find(img, 0, 0, 255).count, side * side * 3 / 4);
  EXPECT_EQ(Find(img, 255, 0, 0).count, 90 * 160 - side * side * 7 / 4);

  // One vertex turns blue: the quad shades from green to blue instead of staying green.
  quad->colors[2] = Color(0, 0, 1, 1);
  quad->Touch();
  img = draw();
  EXPECT_LT(Find(img, 0, 255, 0).count, side * side / 2);
  EXPECT_GT(Find(img, 0, 0, 255).count, side * side * 3 / 4);
}

TEST_F(GlRenderTest, UnlitColoursComeOutThroughTheSameCurveWhateverTheirVariant) {
  // Unlit colours within [0, 1] skip the trip through linear space; over 1 or with emission they take it. All
  // must land where the trip (with its shoulder above 0.75 linear) would put them: opaque, one-colour, textured
  // and blended.
  const float glow = 0.1f;  // the emission row's, in sRGB
  auto curve = [](float c, float emission = 0.0f) {
    const float l = std::pow(std::max(c, 0.0f), 2.2f) + std::pow(emission, 2.2f);
    const float s = std::min(l, 0.75f) + 0.25f * (1.0f - std::exp(-std::max(l - 0.75f, 0.0f) / 0.25f));
    return std::pow(std::clamp(s, 0.0f, 1.0f), 1.0f / 2.2f) * 255.0f;
  };
  auto white = std::make_shared<TextureData>();
  white->width = white->height = 2;
  white->linear_filter = false;
  white->rgba.assign(16, 255);
  MeshPtr textured_quad = Quad(0.4f, false);
  textured_quad->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const float levels[] = {0.2f, 0.6f, 0.9f, 0.95f, 1.0f};
  struct Row {
    float y, alpha, scale;
    bool textured, glows;
  };
  const Row rows[] = {{3.2f, 1, 1, false, false},  {1.6f, 1, 1, true, false}, {0.0f, 0.5f, 1, false, false},
                      {-1.6f, 1, 1.3f, false, false}, {-3.2f, 1, 1, true, true}};

  RenderFrame frame;
  frame.render_width = frame.target_width = 90;
  frame.render_height = frame.target_height = 160;
  CameraData cam;
  cam.position = Vec3(0);
  cam.orthographic = true;
  cam.ortho_size = 4;
  cam.clear_color = Color(0, 0, 0, 1);
  frame.cameras.push_back(cam);
  for (const Row& row : rows)
    for (int i = 0; i < 5; ++i) {
      const float c = levels[i] * row.scale;
      MaterialPtr m = Flat(Color(c, c * 0.5f, 0, row.alpha));
      if (row.alpha < 1) m->shading = ShadingModel::TransparentUnlit;
      if (row.textured) m->main_texture = white;
      if (row.glows) m->SetColor("_Emission", Color(glow, 0, 0, 1));
      frame.meshes.push_back({row.textured ? textured_quad : Quad(0.4f, false),
                              glm::translate(Mat4(1), Vec3(-1.8f + 0.9f * float(i), row.y, 5)), m});
    }
  render_->Submit(frame);
  TextureData img;
  ASSERT_TRUE(render_->ReadLastFrame(img));
  for (const Row& row : rows)
    for (int i = 0; i < 5; ++i) {
      const float c = levels[i] * row.scale;
      const Vec3 at = WorldToScreenPoint(cam, {90, 160}, Vec3(-1.8f + 0.9f * float(i), row.y, 5));
      const uint8_t* p = img.Pixel(int(at.x), int(at.y));
      SCOPED_TRACE("row at y " + std::to_string(row.y) + ", colour " + std::to_string(c));
      EXPECT_NEAR(p[0], curve(c, row.glows ? glow : 0.0f) * row.alpha, 1.5f);
      EXPECT_NEAR(p[1], curve(c * 0.5f) * row.alpha, 1.5f);
      EXPECT_EQ(p[2], 0);
    }
}

TEST_F(GlRenderTest, PixelsUnderOpaquePiecesAreCutAndTheRestDrawsAsBefore) {
  // Under an opaque picture with rounded corners at fractional places: a soft shadow, a rounded card, a textured
  // strip and a partial fill. Without the picture every other pixel draws the same; with it, its own pixels.
  auto stripes = std::make_shared<TextureData>();
  stripes->width = 4;
  stripes->height = 1;
  stripes->rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 0, 60};
  auto photo = std::make_shared<TextureData>();
  photo->width = photo->height = 2;
  photo->rgba = {10, 200, 30, 255, 200, 20, 40, 255, 30, 60, 220, 255, 240, 240, 20, 255};
  std::vector<UiQuad> quads(6);
  quads[0].rect = {8.3f, 14.6f, 70.2f, 90.7f};
  quads[0].color = Color(0, 0, 0, 0.3f);
  quads[0].corner_radius = 12;
  quads[0].softness = 9;
  quads[1].rect = {10.5f, 20.25f, 66.1f, 80.4f};
  quads[1].color = Color(1, 0.9f, 0.95f, 1);
  quads[1].corner_radius = 10;
  quads[2].rect = {0.4f, 50.2f, 90, 13.3f};
  quads[2].texture = stripes;
  quads[3].rect = {30.2f, 70.1f, 40, 40};
  quads[3].color = Color(0.2f, 0.4f, 0.9f, 1);
  quads[3].fill = UiFill::Radial360;
  quads[3].fill_amount = 0.6f;
  quads[4].rect = {6.7f, 22.35f, 76.4f, 88.9f};
  quads[4].texture = photo;
  quads[4].corner_radius = 6;
  quads[5].rect = {40.6f, 95.3f, 38.2f, 40.1f};  // plain, over the rounded one's edge
  quads[5].texture = photo;
  const TextureData with = DrawUi(*render_, quads);
  EXPECT_GT(render_->stats().ui_quads_cut, 2);
  const Vec4 held(std::ceil(6.7f + 6), std::ceil(22.35f + 6), std::floor(6.7f + 76.4f - 6),
                  std::floor(22.35f + 88.9f - 6));  // inside the picture's rounded rim
  std::vector<UiQuad> under(quads.begin(), quads.end() - 2);
  const TextureData without = DrawUi(*render_, under);
  EXPECT_EQ(render_->stats().ui_quads_cut, 0);
  int differ = 0, outside = 0;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      // The pictures' own pixels, with the pixel of edge smoothing around the rounded one.
      const bool on_rounded = fx > 5.7f && fx < 7.7f + 76.4f && fy > 21.35f && fy < 23.35f + 88.9f;
      const bool on_plain = fx > 40.6f && fx < 40.6f + 38.2f && fy > 95.3f && fy < 95.3f + 40.1f;
      if (on_rounded || on_plain) continue;
      ++outside;
      const uint8_t *a = with.Pixel(x, y), *b = without.Pixel(x, y);
      differ += std::abs(a[0] - b[0]) > 1 || std::abs(a[1] - b[1]) > 1 || std::abs(a[2] - b[2]) > 1;
    }
  EXPECT_EQ(differ, 0) << "of " << outside;
  // The rounded picture's middle shows its texels, or the plain one's where that lies over it, with nothing of
  // what lies under them mixed in (each drawn alone is cut by nothing).
  const TextureData rounded = DrawUi(*render_, {quads[4]}), plain = DrawUi(*render_, {quads[5]});
  for (int y = int(held.y); y < int(held.w); ++y)
    for (int x = int(held.x); x < int(held.z); ++x) {
      const bool on_plain = x + 0.5f > 40.6f && y + 0.5f > 95.3f;
      const uint8_t* want = (on_plain ? plain : rounded).Pixel(x, y);
      ASSERT_TRUE(std::memcmp(with.Pixel(x, y), want, 3) == 0)
          << x << ", " << y << ": " << int(with.Pixel(x, y)[0]) << " " << int(want[0]);
    }
}

TEST_F(GlRenderTest, QuadsCutToTheirClipShowTheSamePixelsInsideIt) {
  // A texture of four columns; the clip shows two and a half of them, whether the quad is cut on the CPU
  // (unrotated) or tested per pixel (turned by a full turn, which lands on the same pixels).
  auto columns = std::make_shared<TextureData>();
  columns->width = 4;
  columns->height = 1;
  columns->linear_filter = false;
  columns->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
  std::vector<UiQuad> quads(1);
  quads[0].rect = {10, 20, 40, 40};
  quads[0].texture = columns;
  const TextureData whole = DrawUi(*render_, quads);
  for (float turn : {0.0f, 360.0f}) {
    SCOPED_TRACE(turn);
    quads[0].clip = {20, 0, 25, 50};  // x 20..45 of 10..50, y up to 50 of 20..60
    quads[0].rotation_degrees = turn;
    const TextureData cut = DrawUi(*render_, quads);
    int inside = 0, differ = 0, outside_lit = 0;
    for (int y = 0; y < cut.height; ++y)
      for (int x = 0; x < cut.width; ++x) {
        const bool in = x >= 20 && x < 45 && y < 50;
        const uint8_t *a = cut.Pixel(x, y), *b = whole.Pixel(x, y);
        if (in) {
          ++inside;
          differ += std::abs(a[0] - b[0]) > 1 || std::abs(a[1] - b[1]) > 1 || std::abs(a[2] - b[2]) > 1;
        } else {
          outside_lit += a[0] + a[1] + a[2] > 0;
        }
      }
    EXPECT_EQ(differ, 0) << "of " << inside;
    EXPECT_EQ(outside_lit, 0);
    EXPECT_EQ(Find(cut, 255, 0, 0).count, 0);          // column 0 is x 10..20, outside
    EXPECT_EQ(Find(cut, 255, 255, 0).count, 5 * 30);   // column 3 (x 40..50) shows 40..45
  }
}

TEST_F(GlRenderTest, GlyphsDrawTheSameAfterNewGlyphsAndAtlasGrowth) {
  auto font = content::Font::LoadDefault();
  if (!font) GTEST_SKIP() << "no font installed";
  auto draw = [&](const content::TextLayout& layout) {
    std::vector<UiQuad> quads;
    for (const auto& g : layout.quads) {
      UiQuad q;
      q.rect = {10 + g.rect.x, 60 + g.rect.y, g.rect.width, g.rect.height};
      q.uv = g.uv;
      q.texture = layout.atlas;
      q.color = Color(1, 1, 1, 1);
      quads.push_back(q);
    }
    return DrawUi(*render_, quads);
  };
  content::TextLayout first = content::LayoutText(*font, "Tap", 30);
  ASSERT_EQ(first.atlas->format, PixelFormat::kAlpha8);
  const TextureData shown = draw(first);
  const int ink = Find(shown, 255, 255, 255).count;
  EXPECT_GT(ink, 60) << "the coverage draws as white";

  content::GlyphAtlas& atlas = font->Atlas(30);
  atlas.Get('Q');  // one new glyph: its cell alone travels
  EXPECT_EQ(draw(first).rgba, shown.rgba);
  EXPECT_EQ(render_->stats().texture_sub_uploads, 1);

  const uint32_t generation = atlas.generation();
  for (uint32_t c = 0xA0; c < 0x250; ++c) atlas.Get(c);
  ASSERT_GT(atlas.generation(), generation);
  EXPECT_EQ(draw(content::LayoutText(*font, "Tap", 30)).rgba, shown.rgba);
}

TEST_F(GlRenderTest, MergedDrawsShowTheSamePixelsAsDrawsAlone) {
  RenderDesc merging_desc, alone_desc;
  merging_desc.batch_meshes = 1;
  alone_desc.batch_meshes = 0;
  auto merging = CreateRenderServer(RenderBackend::Gl), alone = CreateRenderServer(RenderBackend::Gl);
  ASSERT_TRUE(merging->Init(merging_desc)) << merging->error();
  ASSERT_TRUE(alone->Init(alone_desc)) << alone->error();
  RenderFrame frame = WorldFrame();
  frame.lighting.point_lights.push_back({Vec3(0, 1, 5), Color(1, 0.8f, 0.6f, 1), 2.0f, 4.0f});
  auto shiny = std::make_shared<MaterialData>();
  shiny->color = Color(0.3f, 0.6f, 0.9f, 1);
  shiny->SetFloat("_Smoothness", 0.8f);
  auto glass = std::make_shared<MaterialData>(*Flat({1, 1, 1, 0.5f}));
  glass->shading = ShadingModel::TransparentUnlit;
  const MeshPtr quad = Quad(0.5f, false);
  // Turned, mirrored and far quads of one look, one of another colour, a see-through one over them.
  for (int i = 0; i < 6; ++i) {
    Mat4 m = glm::translate(Mat4(1), Vec3(-1.2f + 0.5f * i, (i % 2) * 0.8f - 0.4f, 5 + i % 3));
    m = glm::rotate(m, glm::radians(-40.0f + 16.0f * i), Vec3(0, 1, 0));
    if (i == 3) m = glm::scale(m, Vec3(-1, 1, 1));
    frame.meshes.push_back({quad, m, i % 2 ? shiny : std::make_shared<MaterialData>(*shiny)});  // alike
  }
  frame.meshes.push_back({Quad(0.4f, false), glm::translate(Mat4(1), Vec3(0.3f, 1.4f, 7.5f)), Flat({1, 0, 0, 1})});
  frame.meshes.push_back({Quad(2, false), glm::translate(Mat4(1), Vec3(0, 0, 4.5f)), glass});
  auto draw = [&](RenderServer& r) {
    r.Submit(frame);
    TextureData img;
    EXPECT_TRUE(r.ReadLastFrame(img));
    return img;
  };
  auto expect_same = [&](const char* when) {
    SCOPED_TRACE(when);
    const TextureData want = draw(*alone), got = draw(*merging);
    ASSERT_EQ(want.rgba.size(), got.rgba.size());
    int worst = 0, lit = 0;
    for (size_t i = 0; i < want.rgba.size(); ++i) worst = std::max(worst, std::abs(want.rgba[i] - got.rgba[i]));
    for (size_t i = 0; i < want.rgba.size(); i += 4) lit += want.rgba[i + 2] > 60;
    EXPECT_LE(worst, 1);
    EXPECT_GT(lit, 500) << "the quads show";
  };
  for (int f = 0; f < 3; ++f) expect_same("until merged");
  EXPECT_EQ(merging->stats().draw_calls, alone->stats().draw_calls - 5) << "the six shiny quads in one draw";
  frame.meshes[2].model = glm::translate(frame.meshes[2].model, Vec3(0, -0.3f, 0));
  expect_same("one moved");
  EXPECT_EQ(merging->stats().draw_calls, alone->stats().draw_calls) << "a group whose members change draws alone";
  for (int f = 0; f < 2; ++f) expect_same("merged again");
  EXPECT_EQ(merging->stats().draw_calls, alone->stats().draw_calls - 5);
  merging->Shutdown();
  alone->Shutdown();
}

TEST_F(GlRenderTest, FramesReadBackComeInOrderWhileTheNextOneIsUnsealed) {
  if (!render_->SetReadBack(true)) GTEST_SKIP() << "a hardware driver reads no frames back";
  RenderFrame frame;
  frame.render_width = frame.target_width = 40;
  frame.render_height = frame.target_height = 30;
  CameraData cam;
  frame.cameras.push_back(cam);
  auto submit = [&](Color c) {
    frame.cameras[0].clear_color = c;
    render_->Submit(frame);
  };
  std::vector<uint32_t> pixels;
  int width = 0;
  auto take = [&]() -> uint32_t {
    const bool taken = render_->TakeFrame(true, [&](int w, int h) {
      width = w;
      pixels.assign(size_t(w) * size_t(h), 0);
      return pixels.data();
    });
    return taken && width == 40 ? pixels[0] & 0xffffff : 0xdead;
  };
  auto last = [&] {
    TextureData img;
    EXPECT_TRUE(render_->ReadLastFrame(img));
    const uint8_t* p = img.Pixel(0, 0);
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  };

  submit(Color(1, 0, 0, 1));
  EXPECT_TRUE(render_->ReadsBack());
  EXPECT_EQ(render_->FramesToTake(), 0) << "not sealed yet";
  submit(Color(0, 1, 0, 1));  // seals the red one
  EXPECT_EQ(render_->FramesToTake(), 1);
  EXPECT_EQ(take(), 0xff0000u) << "the red frame, read while the green one is unsealed";
  EXPECT_EQ(last(), 0xff0000u);
  render_->SealFrame();
  submit(Color(0, 0, 1, 1));
  render_->SealFrame();
  EXPECT_EQ(render_->FramesToTake(), 2);
  EXPECT_EQ(take(), 0x00ff00u);
  EXPECT_EQ(take(), 0x0000ffu);
  EXPECT_EQ(last(), 0x0000ffu);
  EXPECT_EQ(render_->FramesToTake(), 0);

  // A third frame before any is read drops the oldest; a frame for a window of another size is not read back.
  for (const Color& c : {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(1, 1, 1, 1)}) submit(c);
  render_->SealFrame();
  EXPECT_EQ(render_->FramesToTake(), 2);
  EXPECT_EQ(take(), 0x00ff00u);
  EXPECT_EQ(take(), 0xffffffu);
  frame.target_width = 80;
  submit(Color(0, 0, 1, 1));
  EXPECT_FALSE(render_->ReadsBack());
  EXPECT_EQ(render_->FramesToTake(), 0);
  EXPECT_EQ(last(), 0x0000ffu);
  EXPECT_TRUE(render_->SetReadBack(false));
}

}  // namespace
}  // namespace engine
