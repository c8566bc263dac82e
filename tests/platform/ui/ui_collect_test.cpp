/*
 * Builds small canvases and inspects the draw lists collected from them: one list per active
 * canvas, with quads in draw order. Each image carries its own red value, so a test can tell which
 * quads were sent, and in what order, without names. Every collection reads the current scene
 * state, so tests change an object and collect again. Positions are in canvas units with y up, and
 * the canvas centre is at 360, 640.
 */
#include "platform/ui/ui_collect.hpp"

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/mask.hpp"
#include "platform/ui/rect_mask_2d.hpp"
#include "ui_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace engine;
using ui_testing::UiTest;

// Reduces a list to its red values, in draw order, for comparison with the tags given to the
// images.
std::vector<float> Reds(const UiDrawList& list) {
  std::vector<float> out;
  for (const UiQuad& q : list.quads) out.push_back(q.color.r);
  return out;
}

class CollectTest : public UiTest {
 protected:
  std::vector<UiDrawList> Collect(Vec2 pixels = Vec2(0)) {
    std::vector<UiDrawList> lists;
    CollectUi(lists, pixels);
    return lists;
  }
  // Makes an image whose red channel serves as its identity. Use a distinct value per image when
  // order matters.
  Image* Tagged(const std::string& name, Component* parent, float red, Vec2 centre = {0, 0}, Vec2 size = {100, 100}) {
    Image* img = MakeImage(name, parent, centre, size);
    img->SetColor({red, 1, 1, 1});
    return img;
  }
};

TEST_F(CollectTest, ListsFollowCanvasOrderAndQuadsDrawParentsFirst) {
  // Top is created first but has the higher sort order, so its list comes second.
  Canvas* top = MakeCanvas("Top", 1);
  Canvas* bottom = MakeCanvas("Bottom", 0);
  Tagged("Popup", top, 0.9f);
  Image* panel = Tagged("Panel", bottom, 0.1f);
  Image* child1 = Tagged("Child1", panel, 0.2f);
  Tagged("Grandchild", child1, 0.3f);
  Image* child2 = Tagged("Child2", panel, 0.4f);

  auto lists = Collect();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].canvas_size, Vec2(720, 1280));
  EXPECT_EQ(Reds(lists[0]), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(Reds(lists[1]), (std::vector<float>{0.9f}));

  child2->transform()->SetAsFirstSibling();
  // Deactivating Child1 also removes its Grandchild from the list.
  child1->game_object()->SetActive(false);
  EXPECT_EQ(Reds(Collect()[0]), (std::vector<float>{0.1f, 0.4f}));
  top->game_object()->SetActive(false);
  EXPECT_EQ(Collect().size(), 1u);

  // Laid out for another target: same canvas units (scaler), same quads.
  auto big = Collect({1440, 2560});
  // The scaler gives a factor of 2 for this target, so 1440 x 2560 pixels are still 720 x 1280
  // canvas units.
  EXPECT_EQ(big[0].canvas_size, Vec2(720, 1280));
  EXPECT_EQ(big[0].quads[0].rect, lists[0].quads[0].rect);
}

TEST_F(CollectTest, GroupAlphaMultipliesAndMasksClip) {
  Canvas* canvas = MakeCanvas();
  Image* panel = Tagged("Panel", canvas, 0.1f, {0, 0}, {400, 400});
  panel->game_object()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* child = Tagged("Child", panel, 0.2f);
  child->SetAlpha(0.8f);
  auto* inner = child->game_object()->AddComponent<CanvasGroup>();
  inner->SetAlpha(0.5f);

  auto quads = Collect()[0].quads;
  ASSERT_EQ(quads.size(), 2u);
  // A group affects the image on its own object as well as those below. The panel gets 1 * 0.5 =
  // 0.5 and the child 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(quads[1].color.a, 0.2f);
  // Without the panel's group the child keeps 0.8 * 0.5 = 0.4.
  inner->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(Collect()[0].quads[1].color.a, 0.4f);
  inner->SetAlpha(0);  // fully transparent quads are left out
  EXPECT_EQ(Collect()[0].quads.size(), 1u);
  inner->SetAlpha(1);

  // A RectMask2D clips what lies below it to its canvas rect, not itself.
  Image* view = Tagged("View", canvas, 0.5f, {0, 300}, {200, 100});  // canvas x 260..460, y 890..990
  view->game_object()->AddComponent<RectMask2D>();
  Tagged("Row", view, 0.6f, {0, 0}, {300, 50});
  quads = Collect()[0].quads;
  ASSERT_EQ(quads.size(), 4u);
  // A clip of zero width marks a quad that is not clipped. Quads 2 and 3 are View and its Row.
  EXPECT_EQ(quads[2].clip.width, 0);
  EXPECT_EQ(quads[3].clip, (Rect{260, 890, 200, 100}));
  EXPECT_EQ(quads[0].clip.width, 0);

  // A Mask that hides its graphic still clips; nested clips intersect.
  view->game_object()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  // The first padding value moves the left edge in by 50, giving x 310..460. Intersecting that
  // with the Mask's 260..460 leaves a width of 150.
  view->GetComponent<RectMask2D>()->SetPadding({50, 0, 0, 0});
  quads = Collect()[0].quads;
  // View's own quad is gone, so Row moves up from index 3 to 2.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_FLOAT_EQ(quads[2].color.r, 0.6f);
  EXPECT_EQ(quads[2].clip, (Rect{310, 890, 150, 100}));
}

TEST_F(CollectTest, QuadsWhollyOutsideTheirClipAreNotSent) {
  Canvas* canvas = MakeCanvas();
  Image* view = Tagged("View", canvas, 0.5f, {0, 300}, {200, 100});  // canvas x 260..460, y 890..990
  view->game_object()->AddComponent<RectMask2D>();
  // Offsets are from the view's centre, and the view reaches 100 sideways and 50 up. An upright
  // row reaches 25 from its centre: at 127 its left edge is 102, outside. Turned by 45 degrees it
  // reaches about 35.4: at 126 the corner is at 90.6, inside, and at 140 it is at 104.6, outside.
  struct Case {
    const char* name;
    Vec2 centre, size;
    float degrees;
    bool sent;
  } cases[] = {
      {"inside", {0, 0}, {50, 50}, 0, true},
      {"straddling the top edge", {0, 60}, {50, 50}, 0, true},
      {"scrolled away above", {0, 120}, {50, 50}, 0, false},
      {"just outside the right edge", {127, 0}, {50, 50}, 0, false},
      {"turned so a corner reaches in", {126, 0}, {50, 50}, 45, true},
      {"turned and still outside", {140, 0}, {50, 50}, 45, false},
  };
  for (const Case& c : cases) {
    Image* row = Tagged("Row", view, 0.7f, c.centre, c.size);
    row->transform()->SetLocalEulerAngles({0, 0, c.degrees});
    std::vector<float> reds = Reds(Collect()[0]);
    EXPECT_EQ(std::count(reds.begin(), reds.end(), 0.7f), c.sent ? 1 : 0) << c.name;
    // Rows share one red value, so each must be hidden before the next case counts.
    row->game_object()->SetActive(false);
  }
}

TEST_F(CollectTest, ScaleAndRotationReachTheQuads) {
  Canvas* canvas = MakeCanvas();
  Image* dialog = Tagged("Dialog", canvas, 0.1f, {0, 0}, {200, 100});
  dialog->SetCornerRadius(20);
  dialog->SetSoftness(4);
  Image* dot = Tagged("Dot", dialog, 0.2f, {50, 0}, {10, 10});

  dialog->transform()->SetLocalScale({0, 0, 1});  // a dialog before it grows: nothing drawn
  EXPECT_TRUE(Collect()[0].quads.empty());

  dialog->transform()->SetLocalScale({0.5f, 0.5f, 1});
  auto quads = Collect()[0].quads;
  ASSERT_EQ(quads.size(), 2u);
  // Half scale about the centre 360, 640 turns 200 x 100 into 100 x 50. Corner radius and softness
  // shrink by the same factor, and the dot's offset of 50 becomes 25, hence x = 385.
  EXPECT_EQ(quads[0].rect, (Rect{310, 615, 100, 50}));
  EXPECT_FLOAT_EQ(quads[0].corner_radius, 10);
  EXPECT_FLOAT_EQ(quads[0].softness, 2);
  EXPECT_NEAR(quads[1].rect.Center().x, 385, 1e-4f);

  dialog->transform()->SetLocalScale({1, 1, 1});
  dialog->transform()->SetLocalEulerAngles({0, 0, 90});
  quads = Collect()[0].quads;
  EXPECT_NEAR(quads[0].rotation_degrees, 90, 1e-3f);
  EXPECT_NEAR(quads[0].rect.width, 200, 1e-3f);  // the quad keeps its size; the renderer turns it
  // A quarter turn counterclockwise carries the dot's offset from (50, 0) to (0, 50).
  EXPECT_NEAR(quads[1].rect.Center().x, 360, 1e-3f);
  EXPECT_NEAR(quads[1].rect.Center().y, 690, 1e-3f);
  (void)dot;
}

TEST_F(CollectTest, FilledImagesPassTheirFill) {
  Canvas* canvas = MakeCanvas();
  Image* bar = Tagged("Progress", canvas, 0.3f, {0, 0}, {400, 20});
  bar->SetType(ImageType::Filled);
  bar->SetFillMethod(FillMethod::Radial360);
  bar->SetFillOrigin(2);
  bar->SetFillClockwise(false);
  // Amounts above 1 are clamped when set.
  bar->SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(bar->fill_amount(), 1);
  bar->SetFillAmount(0.25f);
  // Copied by value, because the collected lists are temporaries that end with this statement.
  UiQuad q = Collect()[0].quads.at(0);
  EXPECT_EQ(q.fill, UiFill::Radial360);
  EXPECT_FLOAT_EQ(q.fill_amount, 0.25f);
  EXPECT_EQ(q.fill_origin, 2);
  EXPECT_FALSE(q.fill_clockwise);
  // An empty fill has nothing to draw, so no quad is sent.
  bar->SetFillAmount(0);
  EXPECT_TRUE(Collect()[0].quads.empty());

  // Preserve aspect fits a 2:1 sprite inside a square, centred.
  auto tex = std::make_shared<TextureData>();
  tex->width = 64;
  tex->height = 32;
  Image* icon = Tagged("Icon", canvas, 0.4f, {0, 200}, {100, 100});
  icon->SetTexture(tex);
  icon->SetPreserveAspect(true);
  auto quads = Collect()[0].quads;
  // The 64 x 32 texture is limited by width: 100 wide gives 50 high, centred on y = 640 + 200 =
  // 840, so it starts at 815.
  EXPECT_EQ(quads.back().rect, (Rect{310, 815, 100, 50}));
  EXPECT_EQ(quads.back().texture, tex);
}

}  // namespace
