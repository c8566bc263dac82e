// Barrel smash on its real scene: a set on every spot, taps and bumps that
// burst an object once, the fresh set 2 s after the last burst, and the
// crash and buzz following the settings.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/device/device_services.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_21/broken_controller.hpp"
#include "toys/Game_21/destruction.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Game_21::BrokenController;
using Game_21::destruction;

class BarrelSmashTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(21);
    Advance(0.3f);  // let the set settle on the floor
    ctl_ = BrokenController::Instance.get();
    ASSERT_NE(ctl_, nullptr);
  }

  std::vector<destruction*> intact() {
    std::vector<destruction*> out;
    for (destruction* d : world().FindObjectsOfType<destruction>())
      if (!d->crushed()) out.push_back(d);
    return out;
  }
  void TapOn(destruction* d) {
    engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(d->transform()->position() + engine::Vec3(0, 0.45f, 0));
    Tap({p.x, p.y});
  }
  size_t crashes() {
    size_t n = 0;
    for (const auto& p : audio().plays()) n += p.clip == "barrel_smash" || p.clip == "crate_smash" || p.clip == "plate_smash";
    return n;
  }
  size_t buzzes() { return engine::device::RecordedVibrations().size(); }

  BrokenController* ctl_ = nullptr;
};

TEST_F(BarrelSmashTest, EverySpotHoldsOneIntactBreakable) {
  auto objects = intact();
  ASSERT_EQ(objects.size(), ctl_->_transPoint.size());
  EXPECT_EQ(ctl_->Number_Total(), 5);
  EXPECT_TRUE(ctl_->is_play());
  std::set<std::string> kinds;
  for (destruction* d : objects) {
    kinds.insert(d->game_object()->name());
    EXPECT_TRUE(d->game_object()->CompareTag("Pickup"));
    EXPECT_GE(d->Chunks.size(), 10u);
    for (const auto& c : d->Chunks) EXPECT_FALSE(c->active_self()) << "chunks wait for the burst";
  }
  for (const std::string& k : kinds) EXPECT_TRUE(k == "Barrel" || k == "Crate" || k == "Jar") << k;
  const std::string dump = world().DumpScenes().dump();
  for (const char* f : {"_transPoint", "_objCreates", "number_Total", "isPlay", "Chunks", "HidingObjs",
                        "ExplosionForce", "ChunksRotation", "AutoDestTime"})
    EXPECT_NE(dump.find(f), std::string::npos) << f;
}

TEST_F(BarrelSmashTest, TapBurstsAnObjectOnceIntoFlyingChunks) {
  destruction* d = intact().front();
  const engine::Vec3 origin = d->transform()->position();
  TapOn(d);
  EXPECT_TRUE(d->crushed());
  EXPECT_FALSE(d->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(d->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(d->GetComponent<engine::Rigidbody>()->is_kinematic());
  EXPECT_TRUE(d->FX->active_self());
  EXPECT_FALSE(d->HidingObjs.front()->active_self());
  EXPECT_EQ(ctl_->Number_Total(), 4);
  EXPECT_EQ(crashes(), 1u);
  EXPECT_EQ(buzzes(), 1u);
  Advance(0.3f);
  // Every chunk is out and flying, most of them away from where the object stood.
  int away = 0;
  for (const auto& c : d->Chunks) {
    ASSERT_TRUE(c->active_self());
    const engine::Vec3 p = c->transform()->position() - origin;
    away += glm::length(engine::Vec2(p.x, p.z)) > 0.6f || p.y > 1.4f;
  }
  EXPECT_GT(away, static_cast<int>(d->Chunks.size()) / 2);
  // A second tap there, and a late "Crushing", change nothing.
  TapOn(d);
  d->game_object()->SendMessage("Crushing");
  EXPECT_EQ(ctl_->Number_Total(), 4);
  EXPECT_EQ(crashes(), 1u);
}

TEST_F(BarrelSmashTest, FreshSetTwoSecondsAfterTheLastBurst) {
  std::vector<destruction*> first = intact();
  for (destruction* d : first) TapOn(d);
  EXPECT_EQ(ctl_->Number_Total(), 0);
  EXPECT_FALSE(ctl_->is_play());
  EXPECT_EQ(crashes(), 5u);
  const size_t buzzes_before = buzzes();
  Advance(1.9f);
  EXPECT_TRUE(intact().empty());
  Tap({360, 640});
  EXPECT_EQ(buzzes(), buzzes_before) << "taps wait for the new set";
  Advance(0.15f);
  EXPECT_EQ(ctl_->Number_Total(), 5);
  EXPECT_TRUE(ctl_->is_play());
  // The burst set was removed by its own timer, chunks and all, before the new one landed: the new set is
  // all there is, and it stays intact on a clear floor.
  EXPECT_EQ(world().FindObjectsOfType<destruction>().size(), 5u);
  Advance(1.0f);
  EXPECT_EQ(intact().size(), 5u);
}

TEST_F(BarrelSmashTest, ABumpFromADestroyerBurstsIt) {
  destruction* d = intact().back();
  engine::GameObject* rock = engine::GameObject::Create("Rock");
  rock->SetTag("Destroyer");
  rock->AddComponent<engine::Rigidbody>();
  rock->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  rock->transform()->SetPosition(d->transform()->position() + engine::Vec3(0, 2.0f, 0));
  Advance(1.0f);
  EXPECT_TRUE(d->crushed());
  EXPECT_EQ(ctl_->Number_Total(), 4);
}

TEST_F(BarrelSmashTest, SilentAndStillWithSoundAndVibrationOff) {
  settings().SetIsSoundOn(false);
  settings().SetIsVibration(false);
  destruction* d = intact().front();
  TapOn(d);
  EXPECT_TRUE(d->crushed());
  EXPECT_EQ(crashes(), 0u);
  EXPECT_EQ(buzzes(), 0u);
}

}  // namespace
