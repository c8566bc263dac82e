/*
 * Drives a toy scene through one input state that is kept between frames and read by the engine's
 * input source. SetUp builds the data, settings and sound managers on a boot object that survives
 * scene loads, so it must come before LoadToy(). The pointer and touch helpers change the input
 * state and then run frames, so their effect can be checked as soon as they return.
 */
#include "support/toys/toy_fixture.hpp"

#include "core/data/data_api_controller.hpp"
#include "core/data/data_base_model.hpp"
#include "core/design_pattern/data_trigger.hpp"
#include "core/settings/game_setting_mgr.hpp"
#include "core/settings/sound_base.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/scene/world.hpp"
#include "platform/sounds/sound_library.hpp"

namespace testing_support {

void ToyTest::SetUp() {
  EngineTest::SetUp();
  DataTrigger::Clear();
  engine::device::ClearRecorded();
  engine_->SetInputSource([this] {
    // The frame gets this copy, taken before the stored state is aged. Began and Moved then become
    // Stationary, finished touches are dropped and deltas are zeroed, so a change is seen by one
    // frame only.
    engine::InputState s = input_;
    // Touch phases that mark a change last one frame.
    for (auto& t : input_.touches)
      if (t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved) t.phase = engine::TouchPhase::Stationary;
    std::erase_if(input_.touches, [](const engine::TouchPoint& t) {
      return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    });
    for (auto& t : input_.touches) t.delta = {0, 0};
    return s;
  });
  engine::GameObject* boot = engine::GameObject::Create("Boot");
  world().DontDestroyOnLoad(boot);
  auto* model = boot->AddComponent<DataBaseModel>();
  auto* api = boot->AddComponent<DataAPIController>();
  api->model = model;
  api->InitData();
  settings_ = boot->AddComponent<GameSettingMgr>();
  settings_->Initilize();
  engine::GameObject* snd = engine::GameObject::Create("SoundBase", boot->transform());
  snd->AddComponent<SoundBase>()->SetAudioSource(snd->AddComponent<engine::AudioSource>());
}

void ToyTest::TearDown() {
  EngineTest::TearDown();
  DataTrigger::Clear();
}

GameSettingMgr& ToyTest::settings() { return *settings_; }

void ToyTest::LoadToy(int index) {
  world().LoadSceneImmediate(index);
  engine::sounds::AwaitRenders();  // the toy's sounds render on workers; tests hear them from the first frame
  Frame();  // starts run
}

void ToyTest::PointerDown(engine::Vec2 p) {
  input_.pointer_down = true;
  input_.pointer_position = p;
  Frame();
}

void ToyTest::PointerMove(engine::Vec2 p) {
  input_.pointer_position = p;
  Frame();
}

void ToyTest::PointerUp() {
  input_.pointer_down = false;
  Frame();
}

void ToyTest::Tap(engine::Vec2 p) {
  PointerDown(p);
  PointerUp();
}

void ToyTest::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  // Neither presses nor releases: call PointerDown() before and PointerUp() after. The start
  // position gets no frame of its own, so going from x = 0 to 100 in 4 steps shows 25, 50, 75 and
  // 100.
  input_.pointer_position = from;
  for (int i = 1; i <= steps; ++i) PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
}

engine::Vec2 ToyTest::ScreenPointOf(const std::string& name) {
  engine::GameObject* obj = world().Find(name);
  engine::Camera* cam = engine::Camera::main();
  EXPECT_NE(obj, nullptr) << "no active object named " << name;
  EXPECT_NE(cam, nullptr) << "no main camera";
  // The expectations above record a failure but do not stop the test, so this return keeps the
  // null pointers from being used.
  if (!obj || !cam) return {0, 0};
  engine::Vec3 p = cam->WorldToScreenPoint(obj->transform()->position());
  return {p.x, p.y};
}

void ToyTest::Touches(const std::vector<engine::TouchPoint>& touches) {
  for (const auto& t : touches) {
    auto it = std::find_if(input_.touches.begin(), input_.touches.end(),
                           [&](const engine::TouchPoint& x) { return x.finger_id == t.finger_id; });
    if (it != input_.touches.end()) {
      engine::TouchPoint moved = t;
      // For a finger already down, the delta comes from its stored position and replaces the one
      // passed in. A new finger is stored as given, and fingers not listed stay as they were.
      moved.delta = t.position - it->position;
      *it = moved;
    } else {
      input_.touches.push_back(t);
    }
  }
  if (!input_.touches.empty()) {
    // The first touch also acts as the pointer. With no touches the pointer fields are left alone.
    input_.pointer_position = input_.touches.front().position;
    auto ph = input_.touches.front().phase;
    input_.pointer_down = ph != engine::TouchPhase::Ended && ph != engine::TouchPhase::Canceled;
  }
  Frame();
}

void ToyTest::Tilt(engine::Vec3 g) { input_.acceleration = g; }

}  // namespace testing_support
