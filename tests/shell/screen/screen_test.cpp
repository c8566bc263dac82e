// Screen fitting, camera orbit and the tap ray cast.
#include "shell/screen/action_raycast.hpp"
#include "shell/screen/camera_controller.hpp"
#include "shell/screen/my_safe_area.hpp"

#include "platform/graphics/camera.hpp"
#include "platform/input/input_state.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/shell/shell_test_fixture.hpp"

#include <cmath>
#include <vector>

namespace {

using shell_testing::ShellTest;

class ScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Scene 900 has an empty build function, so after the load the world holds only what a test
    // adds itself.
    engine::SceneRegistry::Register(engine::SceneInfo{900, "Blank", "Blank", [] {}, {}});
    world().LoadSceneImmediate(900);
    // The source captures the fixture and returns a copy of `input_` at each read, so a test
    // changes the input by writing the field before it runs a frame.
    engine_->SetInputSource([this] { return input_; });
  }
  /// A root canvas with a scaler of reference `ref`.
  engine::GameObject* MakeCanvas(engine::Vec2 ref) {
    engine::GameObject* go = engine::CreateUiObject("TestCanvas");
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution(ref);
    go->AddComponent<engine::Canvas>()->SetSortOrder(100);
    return go;
  }
  /// A 200 x 200 raycast-target image at the canvas centre.
  void MakeButtonAtCentre(engine::GameObject* canvas) {
    engine::GameObject* b = engine::CreateUiObject("Blocker", canvas->transform());
    b->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    b->AddComponent<engine::Image>();
  }
  /// A display of w x h pixels with that safe area.
  engine::ScreenState& Display(int w, int h, engine::Rect safe) {
    engine::ScreenState& s = engine::Screen::State();
    s.display_width = w;
    s.display_height = h;
    s.safe_area = safe;
    return s;
  }
  // Nothing ages or clears this between frames: a touch keeps its phase and delta until the test
  // overwrites it, and would be reported again on each further frame.
  engine::InputState input_;
};

TEST_F(ScreenTest, SafeAreaInsetsInReferenceUnits) {
  // The bottom inset is 80 pixels and the top one 2400 - 80 - 2220 = 100. The canvas is 1920 units
  // high for 2400 pixels, a factor of 0.8, which gives the 64 and 80 units expected below. The
  // last logged number is the top share, 100 / 2400.
  engine::ScreenState& s = Display(1080, 2400, {0, 80, 1080, 2220});
  engine::GameObject* canvas = MakeCanvas({1080, 1920});
  engine::GameObject* panel = engine::CreateUiObject("Panel", canvas->transform());
  auto* rt = panel->GetComponent<engine::RectTransform>();
  // The side offsets are nonzero so that the checks can tell that only the vertical offsets are
  // replaced; 12 and -12 must still be there after the frame.
  rt->Stretch({12, 0}, {-12, 0});
  auto* safe = panel->AddComponent<MySafeArea>();
  Frame();
  EXPECT_EQ(safe->canvasScaler.get(), canvas->GetComponent<engine::CanvasScaler>());
  EXPECT_FLOAT_EQ(safe->bottomUnits, 64);
  EXPECT_FLOAT_EQ(safe->topUnits, 80);
  EXPECT_FLOAT_EQ(rt->offset_min().x, 12);
  EXPECT_FLOAT_EQ(rt->offset_min().y, 64);
  EXPECT_FLOAT_EQ(rt->offset_max().x, -12);
  EXPECT_FLOAT_EQ(rt->offset_max().y, -80);
  EXPECT_TRUE(log_->Contains("2400 ||||| 80 ||||| 2220 ||||| (1080.0, 1920.0) ||||| 80 ||||| 0.041666668"));

  // No insets: both zero, offsets back at zero.
  s.safe_area = {0, 0, 1080, 2400};
  // Called directly, so the new insets are applied without running another frame.
  safe->ApplyVerticalSafeArea();
  EXPECT_FLOAT_EQ(safe->bottomUnits, 0);
  EXPECT_FLOAT_EQ(safe->topUnits, 0);
  EXPECT_FLOAT_EQ(rt->offset_min().y, 0);
  EXPECT_FLOAT_EQ(rt->offset_max().y, 0);

  // The scaler supplies the reference height, and without one the call throws instead of leaving
  // the old offsets in place.
  safe->canvasScaler = nullptr;
  EXPECT_THROW(safe->ApplyVerticalSafeArea(), std::runtime_error);
}

TEST_F(ScreenTest, SafeAreaFollowsDisplayChangesAndIsLoggedOnlyWhenItChanges) {
  // Both insets are 100 pixels (2000 - 100 - 1800 at the top), and the reference height equals the
  // display height, so pixels and units agree here.
  engine::ScreenState& s = Display(1000, 2000, {0, 100, 1000, 1800});
  engine::GameObject* canvas = MakeCanvas({1000, 2000});
  std::vector<MySafeArea*> panels;
  for (const char* name : {"Header", "Footer"}) {
    engine::GameObject* panel = engine::CreateUiObject(name, canvas->transform());
    panel->GetComponent<engine::RectTransform>()->Stretch({0, 0}, {0, 0});
    panels.push_back(panel->AddComponent<MySafeArea>());
  }
  log_->Clear();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(log_->Count("2000 ||||| 100 ||||| 1800"), 1) << "two panels, thirty frames: one line";
  for (MySafeArea* p : panels) EXPECT_FLOAT_EQ(p->topUnits, 100);

  // The window changes (F11): the insets follow, and the log says so once.
  s.display_height = 1000;
  // 50 of 1000 pixels is 5 percent, and 5 percent of the 2000 reference units is again 100. The
  // units match those before the change, so it is the new log line that tells the two displays
  // apart.
  s.safe_area = {0, 50, 1000, 900};
  Frame();
  for (MySafeArea* p : panels) {
    EXPECT_FLOAT_EQ(p->bottomUnits, 100);
    EXPECT_FLOAT_EQ(p->topUnits, 100);
    EXPECT_FLOAT_EQ(p->GetComponent<engine::RectTransform>()->offset_min().y, 100);
  }
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(log_->Count("1000 ||||| 50 ||||| 900"), 1);
}

class CameraOrbitTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    engine::GameObject* target = engine::GameObject::Create("Target");
    cam_ = engine::GameObject::Create("Cam");
    // Ten units along -z from the target, so Heading() starts at atan2(0, 10) = 0.
    cam_->transform()->SetPosition({0, 0, -10});
    orbit_ = cam_->AddComponent<CameraController>();
    orbit_->target = target->transform();
    // The blocker spans 260 to 460 by 540 to 740 in the canvas's 720 x 1280 units. Touches near
    // {360, 640} land on it, and those starting at {100, 100} do not.
    MakeButtonAtCentre(MakeCanvas({720, 1280}));
    Frame();
  }
  /// Camera heading about the target, degrees.
  float Heading() {
    engine::Vec3 p = cam_->transform()->position();
    // Zero lies on the -z side and the angle grows towards +x. Tests compare differences, mostly
    // by absolute value, so they do not depend on the direction of the orbit.
    return std::atan2(p.x, -p.z) * engine::kRad2Deg;
  }
  // Replaces the whole touch list with finger 0 and keeps the pointer fields in step with it. The
  // delta is not worked out from the previous position, so a move must pass its own.
  void Touch(engine::TouchPhase phase, engine::Vec2 pos, engine::Vec2 delta = {0, 0}) {
    input_.touches = {engine::TouchPoint{0, phase, pos, delta}};
    input_.pointer_down = phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
    input_.pointer_position = pos;
  }
  engine::GameObject* cam_ = nullptr;
  CameraController* orbit_ = nullptr;
};

TEST_F(CameraOrbitTest, TouchOnTheInterfaceKeepsAutoOrbiting) {
  float before = Heading();
  Touch(engine::TouchPhase::Began, {360, 640});  // on the blocker
  Frame();
  EXPECT_FALSE(orbit_->isRotate);
  // Still on the blocker, and the 40 pixel delta would turn the camera much further than the auto
  // orbit if this touch counted as a drag.
  Touch(engine::TouchPhase::Moved, {400, 640}, {40, 0});
  Frame();
  EXPECT_FALSE(orbit_->isRotate);
  // Two frames of auto orbit: 0.035 degrees each, whatever the frame time.
  EXPECT_NEAR(std::fabs(Heading() - before), 0.07f, 1e-3f);
}

TEST_F(CameraOrbitTest, DragRotatesByHorizontalMovementOnly) {
  Touch(engine::TouchPhase::Began, {100, 100});
  Frame();
  ASSERT_TRUE(orbit_->isRotate);
  // Read after the press frame, so the auto orbit of earlier frames is not part of the measured
  // turn.
  float before = Heading();
  Touch(engine::TouchPhase::Moved, {100, 160}, {0, 60});  // vertical only
  Frame();
  // The tolerance is far below one auto orbit step of 0.035 degrees, so this also shows that the
  // auto orbit rests while a finger drags.
  EXPECT_NEAR(Heading(), before, 1e-4f);
  Touch(engine::TouchPhase::Moved, {160, 160}, {60, 0});
  Frame(0.1f);
  // 60 pixels x 0.1 s x 2 = 12 degrees. Unlike the auto orbit, the drag depends on the frame time,
  // which is why that frame's length is given explicitly.
  EXPECT_NEAR(std::fabs(Heading() - before), 60 * 0.1f * 2.0f, 0.01f);
  Touch(engine::TouchPhase::Ended, {160, 160});
  Frame();
  EXPECT_FALSE(orbit_->isRotate);
}

// Exposes the inherited ray cast to the tests and records what it reports. The callback runs only
// for a hit, so `calls` staying 0 means that the tap was refused or met nothing.
class Tapper : public TesselBase::Base::GamePlay::Action_Raycast {
  PL_COMPONENT(Tapper)
 public:
  engine::GameObject* hit = nullptr;
  int calls = 0;
  void Check() {
    Raycast_Check([this](const engine::RaycastHitInfo& h) {
      hit = h.game_object;
      ++calls;
    });
  }
  PL_FIELDS_WITH_RAYCAST(calls)
};

class RaycastTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    box_ = engine::GameObject::Create("Box");
    box_->transform()->SetPosition({0, 0, 6});
    box_->AddComponent<engine::BoxCollider>();
    box_->SetLayer(8);
    tapper_ = engine::GameObject::Create("Tapper")->AddComponent<Tapper>();
    tapper_->m_Distance_Check = 20;
    // The mask has one bit per layer: 1 << 8 selects layer 8, where the box was put.
    tapper_->m_layerCheck = 1u << 8;
  }
  // Runs a frame so that the engine takes in the new pointer position, then empties the log, so
  // that a test sees only what Check() writes afterwards.
  void PointAt(engine::Vec2 pixel) {
    input_.pointer_position = pixel;
    Frame();
    log_->Clear();
  }
  engine::GameObject* box_ = nullptr;
  Tapper* tapper_ = nullptr;
};

TEST_F(RaycastTest, HitsWhatIsUnderThePointer) {
  PointAt({360, 640});
  tapper_->Check();
  EXPECT_EQ(tapper_->calls, 1);
  EXPECT_EQ(tapper_->hit, box_);
  // Accepts 4.85 to 5.55, a range around the box's near side in front of its centre at z = 6.
  EXPECT_NEAR(tapper_->last_hit().distance, 5.5f - 0.3f, 0.35f);
  EXPECT_TRUE(log_->Contains("ahihi 1"));
  nlohmann::json dump = world().DumpObject(tapper_->game_object(), false);
  EXPECT_NE(dump.dump().find("m_Distance_Check"), std::string::npos);
}

TEST_F(RaycastTest, MissesOutOfRangeOffLayerOrBesideDoNothing) {
  struct Case {
    const char* what;
    engine::Vec2 pixel;
    float distance;
    uint32_t mask;
  };
  // Each case spoils one condition and keeps the other two good: the pixel misses the box, a reach
  // of 3 stops short of it, or the mask selects layer 3 while the box is on layer 8.
  for (Case c : {Case{"beside", {40, 40}, 20, 1u << 8}, Case{"too short", {360, 640}, 3, 1u << 8},
                 Case{"other layer", {360, 640}, 20, 1u << 3}}) {
    tapper_->m_Distance_Check = c.distance;
    tapper_->m_layerCheck = c.mask;
    PointAt(c.pixel);
    tapper_->Check();
    EXPECT_EQ(tapper_->calls, 0) << c.what;
    // A plain miss logs nothing, whereas a tap stopped by the interface does leave a line, as the
    // next test shows.
    EXPECT_TRUE(log_->lines().empty()) << c.what;
  }
}

TEST_F(RaycastTest, PointerOverInterfaceIsIgnored) {
  MakeButtonAtCentre(MakeCanvas({720, 1280}));
  PointAt({360, 640});
  tapper_->Check();
  EXPECT_EQ(tapper_->calls, 0);
  EXPECT_TRUE(log_->Contains("ahihi"));
  // The shorter text is also part of "ahihi 1", the line of a real hit, so both checks are needed
  // to tell the two outcomes apart.
  EXPECT_FALSE(log_->Contains("ahihi 1"));
}

}  // namespace
