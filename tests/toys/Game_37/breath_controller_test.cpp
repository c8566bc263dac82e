// Breathing guide on its real scene: the cycle's captions, sounds, vibrations
// and scale over time, and the sound and vibration switches.
#include "support/toys/toy_fixture.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_37/breath_controller.hpp"

#include "platform/sounds/sound_analysis.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using Game_37::BreathController;

// Runs the breathing guide on simulated time and checks what it shows, plays and vibrates against
// a cycle of 3.5 s in and 6.5 s out. The controller begins its first phase as the scene loads, so
// a test that needs a switch off from the start sets it before LoadToy. After that, Advance moves
// the clock and the helpers read the caption, scale and recorded clips. Phases change on frame
// boundaries, which is why times are sampled or compared with a few frames of slack.
constexpr float kFrame = 1.0f / 60.0f;

// There is no SetUp that loads the scene: some tests must change a setting or count subscribers
// before the controller exists.
class BreathGuideTest : public testing_support::ToyTest {
 protected:
  // Looked up on each call instead of being stored, so after a second LoadToy it gives the current
  // controller and not a dangling pointer.
  BreathController* ctrl() { return world().FindObjectOfType<BreathController>(); }
  std::string caption() { return ctrl()->textBreath->text(); }
  float scale() { return ctrl()->rectImage->transform()->local_scale().x; }
  std::vector<std::string> clips() {
    std::vector<std::string> out;
    for (const auto& p : audio().plays()) out.push_back(p.clip);
    return out;
  }
};

TEST_F(BreathGuideTest, SceneWiresEveryField) {
  LoadToy(37);
  ASSERT_NE(ctrl(), nullptr);
  EXPECT_TRUE(ctrl()->rectImage);
  EXPECT_TRUE(ctrl()->textBreath);
  EXPECT_TRUE(ctrl()->audioSource);
  // These two must stop the test on failure, as the clips are dereferenced just below.
  ASSERT_TRUE(ctrl()->audio_breathIn);
  ASSERT_TRUE(ctrl()->audio_breathOut);
  EXPECT_EQ(ctrl()->audio_breathIn->name, "breath_in");
  EXPECT_EQ(ctrl()->audio_breathOut->name, "breath_out");
  EXPECT_NEAR(scale(), 1.0f, 0.01f);  // one frame of growth so far
}

// Captions at moments of the cycle: just after 0, around 3.5 s and around 10 s.
TEST_F(BreathGuideTest, CaptionsFollowTheTenSecondCycle) {
  LoadToy(37);
  struct Moment {
    float at;  // seconds since the scene opened
    const char* caption;
  };
  // Each change is sampled two frames (about 0.033 s) before and after, so rounding in the summed
  // frame times cannot tip a check to the wrong side.
  const Moment moments[] = {
      {0.0f, "Breath In"},   {3.5f - 2 * kFrame, "Breath In"}, {3.5f + 2 * kFrame, "Breath Out"},
      {7.0f, "Breath Out"},  {10.0f - 2 * kFrame, "Breath Out"}, {10.0f + 2 * kFrame, "Breath In"},
      {13.5f + 2 * kFrame, "Breath Out"}, {20.0f + 2 * kFrame, "Breath In"},
  };
  float now = 0;
  for (const Moment& m : moments) {
    // Moments are absolute but Advance is relative, so the list has to stay in ascending order.
    // From 3.5 s less two frames to 3.5 s plus two, it advances four frames.
    if (m.at > now) Advance(m.at - now);
    now = m.at;
    EXPECT_EQ(caption(), m.caption) << "at " << m.at << " s";
  }
}

TEST_F(BreathGuideTest, EachPhaseOpensWithItsSoundAndOneVibration) {
  LoadToy(37);
  Advance(10.0f + 2 * kFrame);
  // Stops the test unless there are exactly three plays, which the indexing below relies on.
  ASSERT_EQ(clips(), (std::vector<std::string>{"breath_in", "breath_out", "breath_in"}));
  const auto& plays = audio().plays();
  EXPECT_NEAR(plays[1].time - plays[0].time, 3.5, 1.5 * kFrame);
  EXPECT_NEAR(plays[2].time - plays[0].time, 10.0, 1.5 * kFrame);
  EXPECT_EQ(plays[0].source, "BreathController");
  EXPECT_FALSE(plays[0].muted);
  const auto& buzz = engine::device::RecordedVibrations();
  ASSERT_EQ(buzz.size(), 3u);
  for (const auto& b : buzz) EXPECT_EQ(b.kind, engine::device::VibrationRecord::Kind::Default);
  EXPECT_NEAR(buzz[1].time - buzz[0].time, 3.5, 1.5 * kFrame);
  EXPECT_NEAR(buzz[2].time - buzz[0].time, 10.0, 1.5 * kFrame);
}

TEST_F(BreathGuideTest, EachSoundLastsItsWholePhase) {
  LoadToy(37);
  struct Phase {
    engine::AudioClipPtr clip;
    float seconds;
  };
  for (const Phase& p : {Phase{ctrl()->audio_breathIn, BreathController::kInSeconds},
                         Phase{ctrl()->audio_breathOut, BreathController::kOutSeconds}}) {
    SCOPED_TRACE(p.clip->name);
    EXPECT_GE(p.clip->length(), p.seconds);
    EXPECT_LE(p.clip->length(), p.seconds + 0.5f);  // and no long spill into the next phase
    // Still heard in the phase's last second: within 40 dB of its loudest moment.
    const std::vector<float> env = engine::sounds::Envelope(*p.clip, 0.05f);
    const float loudest = *std::max_element(env.begin(), env.end());
    // For a phase of 3.5 s this spans roughly windows 50 to 62, that is 2.5 s to 3.1 s. The last
    // 0.4 s is left out, so the tone may fade there.
    const size_t from = static_cast<size_t>((p.seconds - 1.0f) / 0.05f), to = static_cast<size_t>((p.seconds - 0.4f) / 0.05f);
    ASSERT_LT(to, env.size());
    for (size_t i = from; i < to; ++i) EXPECT_GT(env[i], loudest * 0.01f) << "at " << i * 0.05f << " s";
  }
}

TEST_F(BreathGuideTest, PictureGrowsToOnePointThreeAndBackWithEaseOut) {
  LoadToy(37);
  // Out-quadratic: half the time covers three quarters of the way.
  Advance(1.75f);
  // Out-quadratic at half time is 1 - 0.5² = 0.75, so the scale is 1.225; linear growth would give
  // 1.15 and fail.
  EXPECT_NEAR(scale(), 1.0f + 0.3f * 0.75f, 0.01f);
  Advance(1.75f);
  EXPECT_NEAR(scale(), 1.3f, 0.005f);
  Advance(3.25f);
  EXPECT_NEAR(scale(), 1.3f - 0.3f * 0.75f, 0.01f);
  // Ends two frames short of 10 s, before the next cycle starts growing the picture again.
  Advance(3.25f - 2 * kFrame);
  EXPECT_NEAR(scale(), 1.0f, 0.005f);
  // The second cycle breathes between the same bounds.
  Advance(3.5f + 4 * kFrame);
  // This is two frames past 13.5 s. Shrinking has begun, but has taken off only about 0.003, which
  // the tolerance covers.
  EXPECT_NEAR(scale(), 1.3f, 0.005f);
}

TEST_F(BreathGuideTest, SoundOffKeepsCaptionsScaleAndVibration) {
  settings().SetIsSoundOn(false);
  LoadToy(37);
  Advance(3.5f + 2 * kFrame);
  EXPECT_EQ(caption(), "Breath Out");
  EXPECT_NEAR(scale(), 1.3f, 0.01f);
  EXPECT_TRUE(audio().plays().empty());
  // One at opening and one at the change to breathing out.
  EXPECT_EQ(engine::device::RecordedVibrations().size(), 2u);
  EXPECT_TRUE(ctrl()->audioSource->mute());
}

TEST_F(BreathGuideTest, VibrationOffKeepsTheSounds) {
  settings().SetIsVibration(false);
  LoadToy(37);
  Advance(3.5f + 2 * kFrame);
  EXPECT_EQ(clips(), (std::vector<std::string>{"breath_in", "breath_out"}));
  EXPECT_TRUE(engine::device::RecordedVibrations().empty());
}

// The breath tones last seconds: turning sound off must silence the one already sounding.
TEST_F(BreathGuideTest, SoundSwitchMutesTheToneAlreadyPlaying) {
  LoadToy(37);
  Advance(0.5f);
  // Proves the tone is audible first; otherwise the silence checked below would mean nothing.
  EXPECT_GT(audio().last_peak(), 0.01f);
  settings().SetIsSoundOn(false);
  Advance(0.1f);
  EXPECT_TRUE(ctrl()->audioSource->mute());
  EXPECT_LT(audio().last_peak(), 1e-4f);
  settings().SetIsSoundOn(true);
  Advance(0.1f);
  // Only about 0.7 s of the first phase has passed and no new phase has started, so the sound
  // heard again is the same tone: the switch mutes it and does not stop it.
  EXPECT_FALSE(ctrl()->audioSource->mute());
  EXPECT_GT(audio().last_peak(), 0.01f);
}

TEST_F(BreathGuideTest, LeavingTheSceneUnsubscribes) {
  // Taken before the first load, so subscribers that belong to other objects cancel out.
  const size_t before = settings().OnSoundChange.Count();
  LoadToy(37);
  EXPECT_EQ(settings().OnSoundChange.Count(), before + 1);
  LoadToy(37);  // a fresh copy replaces the first
  // If the replaced controller had stayed subscribed, this would be before + 2.
  EXPECT_EQ(settings().OnSoundChange.Count(), before + 1);
  settings().SetIsSoundOn(false);
  Frame();
  EXPECT_TRUE(ctrl()->audioSource->mute());
}

}  // namespace
