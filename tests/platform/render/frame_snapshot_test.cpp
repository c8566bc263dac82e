// Frame snapshots: stand-ins keep the values of the frame they were taken
// for while the sources change, stay the same objects from frame to frame
// (refreshed by version; materials every frame), carry a texture's changed
// rectangles to the renderer and die with their sources.
#include "platform/render/frame_snapshot.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

MeshPtr Triangle() {
  auto m = std::make_shared<MeshData>();
  m->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  m->indices = {0, 1, 2};
  return m;
}

// Fills all four channels of each pixel with the same value, so checking rgba[0] is enough to tell
// which contents a copy holds.
TexturePtr Image(int size, uint8_t value) {
  auto t = std::make_shared<TextureData>();
  t->width = t->height = size;
  t->rgba.assign(size_t(size) * size * 4, value);
  return t;
}

RenderFrame FrameOf(const MeshPtr& mesh, const std::shared_ptr<MaterialData>& material, const TexturePtr& ui) {
  RenderFrame f;
  f.meshes.push_back({mesh, Mat4(1), material});
  UiDrawList list;
  for (int i = 0; i < 3; ++i) list.quads.push_back(UiQuad{.texture = ui});
  f.ui.push_back(list);
  return f;
}

TEST(FrameSnapshot, StandInsKeepTheirFramesValuesWhileSourcesChange) {
  auto mesh = Triangle();
  auto material = std::make_shared<MaterialData>();
  material->color = Color(1, 0, 0, 1);
  material->main_texture = Image(2, 10);
  auto atlas = Image(4, 20);
  FrameSnapshot snapshot;
  RenderFrame first;
  snapshot.Take(FrameOf(mesh, material, atlas), first);
  const MeshPtr mesh_copy = first.meshes[0].mesh;
  const auto material_copy = first.meshes[0].material;
  const TexturePtr atlas_copy = first.ui[0].quads[0].texture;
  ASSERT_NE(mesh_copy, mesh);
  ASSERT_NE(material_copy, material);
  ASSERT_NE(atlas_copy, atlas);
  EXPECT_EQ(first.ui[0].quads[2].texture, atlas_copy);
  EXPECT_NE(material_copy->main_texture, material->main_texture);

  // The next frame's changes, made while the first is drawn.
  mesh->positions[1].y = 5;
  mesh->Touch();
  // The material gets no Touch, unlike the mesh and the atlas, yet the second Take must still
  // bring over its new colour.
  material->color = Color(0, 1, 0, 1);
  atlas->rgba.assign(atlas->rgba.size(), 30);
  atlas->Touch();
  EXPECT_EQ(mesh_copy->positions[1].y, 1);
  EXPECT_EQ(material_copy->color.r, 1);
  EXPECT_EQ(atlas_copy->rgba[0], 20);

  RenderFrame second;
  snapshot.Take(FrameOf(mesh, material, atlas), second);
  EXPECT_EQ(second.meshes[0].mesh, mesh_copy) << "the same stand-in, so GPU copies are updated, not remade";
  EXPECT_EQ(second.meshes[0].material, material_copy);
  EXPECT_EQ(second.ui[0].quads[0].texture, atlas_copy);
  EXPECT_EQ(mesh_copy->positions[1].y, 5);
  EXPECT_EQ(mesh_copy->version, mesh->version);
  EXPECT_EQ(material_copy->color.g, 1);
  EXPECT_EQ(atlas_copy->rgba[0], 30);
  EXPECT_EQ(atlas_copy->version, atlas->version);
}

TEST(FrameSnapshot, ChangedRectanglesTravelWithTheStandIn) {
  struct Case {
    const char* name;
    bool sent_between;  // the renderer sent the first rectangle before the second came
    bool whole_change;  // a whole change follows the second rectangle
  };
  for (const Case& c : {Case{"sent, then a new rectangle", true, false},
                        Case{"two rectangles before the renderer sent one", false, false},
                        Case{"a whole change after the rectangles", false, true}}) {
    SCOPED_TRACE(c.name);
    auto tex = Image(8, 0);
    FrameSnapshot snapshot;
    RenderFrame out;
    RenderFrame frame;
    frame.sprites.push_back(SpriteDraw{.texture = tex});
    snapshot.Take(frame, out);
    TextureData& copy = *out.sprites[0].texture;
    copy.ClearDirtyRect();  // sent with its first upload

    tex->Pixel(1, 1)[0] = 200;
    tex->TouchRect(1, 1, 2, 2);
    snapshot.Take(frame, out);
    EXPECT_FALSE(tex->has_dirty_rect()) << "the source's rectangle went with the copy";
    EXPECT_EQ(copy.Pixel(1, 1)[0], 200);
    // Remembers the version the pending rectangle starts from, to tell below whether a second
    // change extended it or began a new one.
    const uint64_t first_from = copy.dirty_from;
    if (c.sent_between) copy.ClearDirtyRect();

    tex->Pixel(6, 5)[0] = 100;
    tex->TouchRect(5, 5, 7, 6);
    if (c.whole_change) tex->Touch();
    snapshot.Take(frame, out);
    EXPECT_EQ(copy.Pixel(6, 5)[0], 100);
    EXPECT_EQ(copy.Pixel(1, 1)[0], 200);
    if (c.whole_change) {
      // A rectangle left over here would make the renderer upload part of a texture that changed
      // as a whole.
      EXPECT_FALSE(copy.has_dirty_rect());
    } else if (c.sent_between) {
      // The first rectangle was already sent, so just the second one is pending, counted from a
      // later version.
      EXPECT_EQ(copy.dirty_x0, 5);
      EXPECT_EQ(copy.dirty_y1, 6);
      EXPECT_GT(copy.dirty_from, first_from);
    } else {
      // The unsent rectangle (1,1)-(2,2) and the new (5,5)-(7,6) merge into their bounding box,
      // (1,1)-(7,6). Keeping the second alone would lose the pixel at (1,1).
      EXPECT_EQ(copy.dirty_x0, 1);
      EXPECT_EQ(copy.dirty_y0, 1);
      EXPECT_EQ(copy.dirty_x1, 7);
      EXPECT_EQ(copy.dirty_y1, 6);
      EXPECT_EQ(copy.dirty_from, first_from) << "from the older version on, which the renderer has not sent";
    }
  }
}

TEST(FrameSnapshot, PixelsAreNotHeldTwice) {
  auto drawn_only = Image(4, 7), still = Image(4, 8), painted = Image(4, 9);
  // Only this source allows its pixels to go, so Take may move them out instead of copying.
  drawn_only->release_pixels_after_upload = true;
  RenderFrame frame, out;
  for (const auto& t : {drawn_only, still, painted}) frame.sprites.push_back(SpriteDraw{.texture = t});
  FrameSnapshot snapshot;
  snapshot.Take(frame, out);
  EXPECT_TRUE(drawn_only->pixels_released) << "moved to the stand-in, which the renderer frees after upload";
  EXPECT_EQ(out.sprites[0].texture->rgba[0], 7);
  EXPECT_TRUE(still->has_pixels()) << "the source keeps what it did not mark";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(out.sprites[i].texture->release_pixels_after_upload) << i;

  painted->Touch();  // one that changes keeps its stand-in's pixels from then on, for rectangles to land in
  snapshot.Take(frame, out);
  EXPECT_FALSE(out.sprites[2].texture->release_pixels_after_upload);
  EXPECT_TRUE(out.sprites[1].texture->release_pixels_after_upload);
}

TEST(FrameSnapshot, StandInsDieWithTheirSources) {
  FrameSnapshot snapshot;
  RenderFrame frame, out;
  auto kept = Triangle(), gone = Triangle();
  frame.meshes = {{kept}, {gone}};
  // The frame holds the only reference to this texture, so clearing the particles below destroys
  // it.
  frame.particles.push_back(ParticleBatch{.texture = Image(2, 1)});
  snapshot.Take(frame, out);
  std::weak_ptr<MeshData> gone_copy = out.meshes[1].mesh;
  EXPECT_EQ(snapshot.mesh_count(), 2u);

  frame.meshes = {{kept}};
  frame.particles.clear();
  gone.reset();
  snapshot.Take(frame, out);
  EXPECT_TRUE(gone_copy.expired()) << "a renderer caching by stand-in drops its GPU copy";
  EXPECT_EQ(snapshot.mesh_count(), 1u);
  EXPECT_EQ(snapshot.texture_count(), 0u);

  // Another object at a dead one's address (here: the same address under another owner) gets its own stand-in.
  const MeshPtr stand_in = out.meshes[0].mesh;
  auto other_owner = std::make_shared<int>(0);
  frame.meshes = {{MeshPtr(other_owner, kept.get())}};
  snapshot.Take(frame, out);
  EXPECT_NE(out.meshes[0].mesh, stand_in);
}

}  // namespace
}  // namespace engine
