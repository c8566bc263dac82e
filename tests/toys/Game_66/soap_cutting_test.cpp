// The soap-cutting scene driven by a held finger: the knife's travel and its
// return, the slice that curls and follows the knife tip, the end sound and
// the drop, short presses, and the sound switch.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/device/device_services.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/world.hpp"
#include "toys/Game_66/asmr_slicing_controller.hpp"
#include "toys/shatter/shatter_tool_asmr.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game_66::AsmrSlicingController;

class SoapCuttingTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    engine::Random::InitState(5);
    LoadToy(66);
    Advance(2.0f);  // the knife settles and the soap slides under it
    audio().ClearPlays();
  }
  AsmrSlicingController* ctrl() { return AsmrSlicingController::Instance(); }
  float knife_y() { return ctrl()->_knife->position().y; }
  int plays(const std::string& clip) {
    int n = 0;
    for (const auto& p : audio().plays()) n += p.clip == clip;
    return n;
  }
  // Holds the finger until the knife is down (or `seconds` pass).
  void HoldUntilDown(float seconds = 3.0f) {
    PointerDown({360, 640});
    for (float t = 0; t < seconds && !ctrl()->finishSlice; t += 1.0f / 60) Frame();
  }
  shatter::ShatterToolASMR* FollowingPiece() {
    for (auto* d : world().FindObjectsOfType<shatter::ShatterToolASMR>())
      if (d->_isSlice) return d;
    return nullptr;
  }
};

TEST_F(SoapCuttingTest, SceneWiresTheKnifeAndTheSoaps) {
  ASSERT_NE(ctrl(), nullptr);
  EXPECT_EQ(ctrl()->_pointSlicing->game_object()->name(), "KnifeTip");
  EXPECT_FLOAT_EQ(ctrl()->_knifePosStart.y - ctrl()->_knifePosEnd.y, 4.0f);
  EXPECT_EQ(ctrl()->_slicingObject.size(), 4u);
  ASSERT_TRUE(ctrl()->_currentObjSlice);
  EXPECT_EQ(ctrl()->clipEnd->name, "soap_slice_end");
  EXPECT_EQ(ctrl()->audioSource->clip()->name, "soap_cut_loop");
  EXPECT_TRUE(ctrl()->isMove);
}

TEST_F(SoapCuttingTest, HoldingSinksTheKnifeAndTheSliceCurlsFollowsAndDrops) {
  const float top = knife_y();
  PointerDown({360, 640});
  const float soap_x = ctrl()->_currentObjSlice->transform()->position().x;
  EXPECT_FALSE(ctrl()->isMove);
  Advance(0.6f);
  EXPECT_LT(knife_y(), top - 1.0f);
  EXPECT_EQ(ctrl()->_currentObjSlice->transform()->position().x, soap_x);  // no sliding while pressed
  // The knife has entered the soap: the slice exists, follows the tip, and has started to curl.
  ASSERT_TRUE(ctrl()->_inProgress);
  ASSERT_TRUE(ctrl()->_slice);
  shatter::ShatterToolASMR* piece = FollowingPiece();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->game_object(), ctrl()->_slice.get());
  EXPECT_EQ(piece->_pointSlice.get(), ctrl()->_pointSlicing.get());
  ASSERT_FALSE(ctrl()->_materials.empty());
  const float curl_early = ctrl()->_materials[0]->GetFloat("_PointY");
  EXPECT_LT(curl_early, 0.1f);
  EXPECT_EQ(plays("soap_cut_loop"), 1);  // started by the pieces' contact, not the first one
  auto* slice_body = ctrl()->_slice->GetComponent<engine::Rigidbody>();
  EXPECT_TRUE(slice_body->is_kinematic());

  for (float t = 0; t < 3 && !ctrl()->finishSlice; t += 1.0f / 60) Frame();
  ASSERT_TRUE(ctrl()->finishSlice);
  EXPECT_NEAR(knife_y(), top - 4.0f, 0.1f);
  EXPECT_LT(ctrl()->_materials[0]->GetFloat("_PointY"), curl_early);
  EXPECT_EQ(plays("soap_slice_end"), 1);
  EXPECT_FALSE(slice_body->is_kinematic());  // it drops
  EXPECT_FALSE(ctrl()->_inProgress);
  EXPECT_FALSE(ctrl()->audioSource->is_playing());
  EXPECT_EQ(engine::device::RecordedVibrations().size(), 1u);
  // Holding on at the bottom changes nothing.
  const float y = knife_y();
  const float slice_y = ctrl()->_slice->transform()->position().y;
  Advance(0.5f);
  EXPECT_EQ(knife_y(), y);
  EXPECT_EQ(plays("soap_slice_end"), 1);
  // The slice falls below the board and is gone 2 seconds after the cut finished.
  engine::Ref<engine::GameObject> slice(ctrl()->_slice.get());
  EXPECT_LT(slice->transform()->position().y, slice_y - 0.5f);
  Advance(1.6f);
  EXPECT_FALSE(slice);
}

TEST_F(SoapCuttingTest, ReleasingLiftsTheKnifeInAFifteenthOfASecondAndTheSoapSlidesOn) {
  const float top = knife_y();
  HoldUntilDown();
  ASSERT_TRUE(ctrl()->finishSlice);
  PointerUp();
  EXPECT_TRUE(ctrl()->isMove);
  Advance(0.1f);
  EXPECT_GT(knife_y(), top - 4.0f);
  EXPECT_LT(knife_y(), top);
  Advance(0.07f);
  EXPECT_FLOAT_EQ(knife_y(), top);
  EXPECT_FALSE(ctrl()->finishSlice);
  EXPECT_FALSE(ctrl()->isSlice);
  const float x = ctrl()->_currentObjSlice->transform()->position().x;
  Advance(0.5f);
  EXPECT_NEAR(ctrl()->_currentObjSlice->transform()->position().x, x + 0.5f * ctrl()->speedMove, 0.05f);
}

TEST_F(SoapCuttingTest, ShortPressAboveTheSoapPlaysNothingAndTheSoapSlidesOn) {
  const float top = knife_y();
  PointerDown({360, 640});
  Advance(0.05f);  // a few centimetres: still above the soap
  PointerUp();
  EXPECT_LT(knife_y(), top);
  Advance(0.3f);
  EXPECT_FLOAT_EQ(knife_y(), top);
  EXPECT_FALSE(ctrl()->isSlice);
  EXPECT_TRUE(audio().plays().empty());
  const float x = ctrl()->_currentObjSlice->transform()->position().x;
  Advance(0.2f);
  EXPECT_GT(ctrl()->_currentObjSlice->transform()->position().x, x);
}

TEST_F(SoapCuttingTest, CurlOnlyFollowsTheKnifeDownwards) {
  PointerDown({360, 640});
  Advance(0.7f);
  ASSERT_TRUE(ctrl()->_inProgress);
  PointerUp();
  Advance(0.3f);  // knife back up, the slice still held
  const float curl = ctrl()->_materials[0]->GetFloat("_PointY");
  PointerDown({360, 640});
  Advance(0.3f);  // not yet as deep as before
  EXPECT_EQ(ctrl()->_materials[0]->GetFloat("_PointY"), curl);
  Advance(0.6f);
  EXPECT_LT(ctrl()->_materials[0]->GetFloat("_PointY"), curl);
}

TEST_F(SoapCuttingTest, SoundOffMutesTheCutAtOnceAndSkipsTheEndSound) {
  PointerDown({360, 640});
  Advance(0.6f);
  ASSERT_TRUE(ctrl()->audioSource->is_playing());
  settings().SetIsSoundOn(false);
  EXPECT_TRUE(ctrl()->audioSource->mute());
  settings().SetIsVibration(false);
  for (float t = 0; t < 3 && !ctrl()->finishSlice; t += 1.0f / 60) Frame();
  EXPECT_TRUE(ctrl()->finishSlice);
  EXPECT_EQ(plays("soap_slice_end"), 0);
  EXPECT_TRUE(engine::device::RecordedVibrations().empty());
  settings().SetIsSoundOn(true);
  EXPECT_FALSE(ctrl()->audioSource->mute());
}

}  // namespace
