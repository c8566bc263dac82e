// The synthesised sound library: every clip is well formed, one-shots start
// and end in silence, loops join seamlessly, the xylophone is in tune, and
// the pops are the short pitched-down thock they should be.
#include "platform/sounds/sound_library.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/log/log.hpp"
#include "platform/sounds/sound_analysis.hpp"
#include "platform/sounds/wav_file.hpp"
#include "support/engine_fixture.hpp"

namespace engine::sounds {
namespace {

// The floor keeps the logarithm finite for silence, which reads as -180 dB.
float Db(float gain) { return 20.0f * std::log10(std::max(gain, 1e-9f)); }

TEST(SoundLibraryTest, NamesAreUniqueSnakeCaseAndCoverTheCatalogue) {
  const std::vector<std::string>& names = Names();
  std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  for (const std::string& n : names) {
    EXPECT_FALSE(n.empty());
    EXPECT_TRUE(std::all_of(n.begin(), n.end(), [](char c) { return std::islower(c) || std::isdigit(c) || c == '_'; }))
        << n;
  }
  // These names must exist, but the catalogue may hold others: the check runs one way only.
  const char* required[] = {
      "pop_1", "pop_2", "pop_3", "pop_4", "plastic_click", "plastic_snap", "switch_clack", "spring_boing",
      "glass_shatter", "glass_crack", "wood_knock", "hammer_blow_1", "metal_clink", "paper_throw", "bin_land",
      "crunch", "squish_loop", "slime_squelch_loop", "knife_chop", "soap_cut_loop", "balloon_pop", "pump_stroke",
      "firework_bang", "firework_crackle", "firework_launch", "bite", "bubble_1", "breath_in", "breath_out",
      "xylo_0", "xylo_7", "spinner_whirr_loop", "card_flip", "domino_clack", "ui_tap", "ambient_sea",
      "ambient_rain", "ambient_fire", "ambient_river", "ambient_birds", "ambient_star", "ambient_keyboard"};
  for (const char* r : required) EXPECT_TRUE(unique.count(r)) << r;
  EXPECT_EQ(KindOf("squish_loop"), SoundKind::kLoop);
  EXPECT_EQ(KindOf("ambient_sea"), SoundKind::kAmbient);
  EXPECT_EQ(KindOf("pop_1"), SoundKind::kOneShot);
  // An unknown name gives an empty optional. The xylophone test counts its bars by this, while
  // tests that dereference the result directly do so with names taken from Names().
  EXPECT_FALSE(KindOf("no_such_sound").has_value());
}

// One pass over the whole catalogue (rendering is the slow part).
TEST(SoundLibraryTest, EveryClipIsWellFormedAndLevelled) {
  for (const std::string& name : Names()) {
    SCOPED_TRACE(name);
    AudioClipPtr clip = Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    // Stops the test before the modulo below, which a channel count of zero would break.
    ASSERT_TRUE(clip->channels == 1 || clip->channels == 2);
    ASSERT_GT(clip->frames(), 0);
    ASSERT_EQ(clip->sample_count() % clip->channels, 0u);
    // The float samples are empty in a catalogue clip, so its values have to be read through
    // sample(), as the loop below does.
    EXPECT_TRUE(clip->samples.empty() && !clip->pcm16.empty()) << "kept as 16-bit";
    for (size_t i = 0; i < clip->sample_count(); ++i)
      ASSERT_TRUE(std::isfinite(clip->sample(i)) && clip->sample(i) >= -1.0f && clip->sample(i) <= 1.0f);
    const ClipStats s = Measure(*clip);
    EXPECT_LT(s.dc, 0.005f) << "DC offset";
    EXPECT_LE(s.peak, 0.99f);
    const SoundKind kind = *KindOf(name);
    if (kind == SoundKind::kOneShot) {
      // As plain gain, the peak has to lie between about 0.45 and 0.75.
      EXPECT_GE(Db(s.peak), -7.0f);
      EXPECT_LE(Db(s.peak), -2.5f);
      // Short effects; the breathing tones accompany a whole phase of the guide.
      EXPECT_LE(s.seconds, name.rfind("breath_", 0) == 0 ? 7.0f : 4.0f);
      for (int c = 0; c < clip->channels; ++c) {
        EXPECT_LT(std::fabs(clip->sample(c)), 1e-3f) << "starts with a click";
        // The last frame starts at sample_count minus channels: a stereo clip of 2000 samples ends
        // with samples 1998 and 1999.
        EXPECT_LT(std::fabs(clip->sample(clip->sample_count() - clip->channels + c)), 1e-3f) << "ends with a click";
      }
      EXPECT_LT(s.tail_peak, 0.02f) << "last millisecond not faded";
    } else {
      // Sounds that go on are judged by their rms, not by their peak. Ambience has the higher
      // floor; the ceiling is the same for both kinds.
      EXPECT_GE(Db(s.rms), kind == SoundKind::kAmbient ? -14.5f : -17.0f);
      EXPECT_LE(Db(s.rms), -9.5f);
    }
  }
}

TEST(SoundLibraryTest, OneShotsVaryFromHitToHitAndTunedNotesKeepTheirPitch) {
  for (const std::string& name : Names()) {
    SCOPED_TRACE(name);
    const AudioClipPtr clip = Get(name);
    ASSERT_NE(clip, nullptr);
    // Searching backwards from position 0 can match only at the start, so rfind serves as a test
    // for a prefix.
    const bool tuned = name.rfind("xylo_", 0) == 0 || name == "success_chime" || name.rfind("breath_", 0) == 0;
    if (*KindOf(name) != SoundKind::kOneShot) {
      EXPECT_EQ(clip->vary_pitch, 0.0f);
      EXPECT_EQ(clip->vary_level_db, 0.0f);
    } else {
      EXPECT_GT(clip->vary_level_db, 0.0f);
      // Comparing two truth values checks both directions: a tuned one-shot must have no pitch
      // variation, and an untuned one must have some.
      EXPECT_EQ(clip->vary_pitch > 0.0f, !tuned);
    }
  }
}

TEST(SoundLibraryTest, LoopsJoinSeamlesslyAndAmbienceIsLongStereo) {
  for (const std::string& name : Names()) {
    const SoundKind kind = *KindOf(name);
    // One-shots are not repeated end to end, so they have no seam to measure.
    if (kind == SoundKind::kOneShot) continue;
    SCOPED_TRACE(name);
    AudioClipPtr clip = Get(name);
    ASSERT_NE(clip, nullptr);
    if (kind == SoundKind::kAmbient) {
      EXPECT_GE(clip->length(), 20.0f);
      EXPECT_EQ(clip->channels, 2);
    }
    const SeamMeasure seam = MeasureSeam(*clip);
    // The step across the seam must look like any other step in the clip.
    EXPECT_LE(seam.jump, seam.step_p999);
    // A second limit tied to the average step, so that a clip with some very large steps of its
    // own cannot excuse a large jump at the seam.
    EXPECT_LE(seam.jump, 8.0f * seam.step_mean);
  }
}

// C major from C5: the first eight bars, then onwards in the same scale.
TEST(SoundLibraryTest, XylophoneBarsRiseInMajorScaleSteps) {
  // Semitones above the first bar: the major scale's 0, 2, 4, 5, 7, 9, 11, then the same again 12
  // higher. Bar 7 is 12 up, which doubles 523.25 Hz to about 1046.5 Hz.
  const int steps[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24};
  int bars = 0;
  while (KindOf("xylo_" + std::to_string(bars))) ++bars;
  ASSERT_GE(bars, 8);
  // The table has 15 entries, so a sixteenth bar would read past its end in the loop below. Adding
  // bars means extending the table as well.
  ASSERT_LE(bars, 15);
  for (int b = 0; b < bars; ++b) {
    SCOPED_TRACE(b);
    AudioClipPtr clip = Get("xylo_" + std::to_string(b));
    const float expected = 523.2511f * std::pow(2.0f, steps[b] / 12.0f);
    const float f = PeakFrequency(*clip, 0.02f, 0.4f, 200.0f, 2000.0f);
    // The error is in cents, so the 5 allowed are a twentieth of a semitone on each bar.
    EXPECT_NEAR(1200.0f * std::log2(f / expected), 0.0f, 5.0f) << f << " Hz";
  }
}

// A struck bar, not a sine: the first overtone sits near 3.9 f and fades far
// faster than the fundamental.
TEST(SoundLibraryTest, XylophoneBarHasFastDecayingInharmonicOvertone) {
  AudioClipPtr clip = Get("xylo_0");
  const float f = 523.25f;
  // Levels are taken over 0.04 s at the strike and again 0.3 s later, for the fundamental and for
  // 3.93 f, about 2056 Hz. The band at 3 f, about 1570 Hz, is where a harmonic overtone would show
  // instead.
  const float fund_early = BandLevelDb(*clip, 0.0f, 0.04f, f, 60);
  const float over_early = BandLevelDb(*clip, 0.0f, 0.04f, 3.93f * f, 120);
  const float fund_late = BandLevelDb(*clip, 0.3f, 0.04f, f, 60);
  const float over_late = BandLevelDb(*clip, 0.3f, 0.04f, 3.93f * f, 120);
  const float harmonic_early = BandLevelDb(*clip, 0.0f, 0.04f, 3.0f * f, 60);
  EXPECT_GT(over_early, fund_early - 30.0f) << "overtone missing";
  EXPECT_GT(over_early, harmonic_early + 10.0f) << "overtone should be inharmonic, not at 3 f";
  EXPECT_LT(fund_early - fund_late, 15.0f) << "fundamental should ring on";
  // Compares how far each partial fell between the two windows: if the fundamental drops 10 dB,
  // the overtone must drop more than 30 dB.
  EXPECT_GT((over_early - over_late) - (fund_early - fund_late), 20.0f) << "overtone should die much sooner";
}

TEST(SoundLibraryTest, PopsAreShortThocksSweepingDown) {
  for (int v = 1; v <= 4; ++v) {
    SCOPED_TRACE(v);
    AudioClipPtr clip = Get("pop_" + std::to_string(v));
    EXPECT_GE(clip->length(), 0.06f);
    EXPECT_LE(clip->length(), 0.15f);
    // The early window covers 1 to 9 ms and the late one 30 to 60 ms, so the two do not overlap.
    const float early = PeakFrequency(*clip, 0.001f, 0.008f, 150.0f, 2000.0f);
    const float late = PeakFrequency(*clip, 0.03f, 0.03f, 150.0f, 2000.0f);
    // The factor 1.15 is about 2.4 semitones: a pop that ends at 400 Hz has to start above 460 Hz.
    EXPECT_GT(early, 1.15f * late) << early << " Hz then " << late << " Hz";
    EXPECT_GT(late, 250.0f);
    EXPECT_LT(late, 800.0f);
  }
}

TEST(SoundLibraryTest, UnknownNameGivesNullAndOneLogLine) {
  // Has to exist before the call whose log line it counts. Render comes after the count, so
  // whatever it logs does not matter here.
  LogCapture log;
  EXPECT_EQ(Get("no_such_sound"), nullptr);
  EXPECT_EQ(log.Count("no_such_sound"), 1);
  EXPECT_EQ(Render("no_such_sound"), nullptr);
}

TEST(SoundLibraryTest, GetCachesAndRenderingIsDeterministic) {
  AudioClipPtr a = Get("glass_shatter");
  EXPECT_EQ(Get("glass_shatter"), a);
  AudioClipPtr fresh = Render("glass_shatter");
  ASSERT_NE(fresh, a);
  // The samples must match exactly, with no tolerance, so any randomness in a sound has to come
  // out the same on each render.
  EXPECT_EQ(fresh->pcm16, a->pcm16);
  // The first clip is still held here, so a different pointer afterwards shows that the cache was
  // emptied. Holding it also means the new clip cannot reuse its address.
  ClearCache();
  AudioClipPtr again = Get("glass_shatter");
  EXPECT_NE(again, a);
  EXPECT_EQ(again->pcm16, a->pcm16);
}

// Every kind stays cached only while held: a closed toy's sounds go with it, and its next visit gets the
// same samples rendered again.
TEST(SoundLibraryTest, ClipsAreCachedWhileHeldAndRenderAgainTheSame) {
  // One name of each kind: ambience, loop and one-shot.
  for (const char* name : {"ambient_star", "squish_loop", "glass_shatter"}) {
    SCOPED_TRACE(name);
    AudioClipPtr held = Get(name);
    EXPECT_EQ(Get(name), held) << "a clip still held is the cached one";
    EXPECT_EQ(Request(name), held);
    // A copy of the samples, because the originals are about to be freed with the clip.
    const std::vector<std::int16_t, PageAllocator<std::int16_t>> pcm = held->pcm16;
    // Watches the clip without keeping it alive. For it to expire once held is reset, the cache
    // must not own the clip either.
    std::weak_ptr<const AudioClip> gone = held;
    held.reset();
    EXPECT_TRUE(gone.expired()) << "its samples are freed with its last holder";
    AudioClipPtr again = Request(name);
    ASSERT_NE(again, nullptr);
    // Request may return a clip that is still being rendered, so its samples must not be read
    // before this wait ends.
    again->WaitReady();
    EXPECT_EQ(again->pcm16, pcm) << "asked for again, it plays the same samples";
  }
}

TEST(SoundLibraryTest, ExportAllWritesEveryClipAsWav) {
  testing_support::TempDir tmp;
  // Nothing here creates these two nested folders, so the export has to make them itself.
  const std::string dir = tmp.path() + "/sounds/out";
  std::string error;
  ASSERT_TRUE(ExportAll(dir, &error)) << error;
  for (const std::string& name : Names()) EXPECT_TRUE(std::filesystem::exists(dir + "/" + name + ".wav")) << name;
  AudioClip back;
  ASSERT_TRUE(ReadWav(dir + "/pop_1.wav", &back, &error)) << error;
  AudioClipPtr pop = Get("pop_1");
  EXPECT_EQ(back.name, "pop_1");
  // The loop below indexes both clips by this one size, so a mismatch has to end the test first.
  ASSERT_EQ(back.samples.size(), pop->sample_count());
  for (size_t i = 0; i < back.samples.size(); ++i) ASSERT_FLOAT_EQ(back.samples[i], pop->sample(i)) << "the same 16-bit samples";

  // A file where the folder should be: a clear failure, not a crash.
  const std::string blocked = tmp.path() + "/file";
  { std::ofstream(blocked) << "x"; }
  EXPECT_FALSE(ExportAll(blocked + "/sub", &error));
  EXPECT_NE(error.find("file"), std::string::npos) << error;
}

}  // namespace
// Request hands the clip out at once and renders it on a worker; a Get meanwhile returns it ready
// (rendered on the spot if no worker has started it), and it matches a render of its own.
TEST(SoundLibraryRequestTest, RequestedClipsBecomeReadyAsTheCachedOnesAndMatchASingleRender) {
  // Empties the cache so that the first Request has to start a render instead of finding a
  // finished clip.
  engine::sounds::ClearCache();
  for (const char* name : {"ambient_star", "pop_1"}) {
    SCOPED_TRACE(name);
    engine::AudioClipPtr early = engine::sounds::Request(name);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->name, name);
    EXPECT_EQ(engine::sounds::Request(name), early) << "asked twice, rendered once";
    engine::AudioClipPtr got = engine::sounds::Get(name);
    // Get must complete the clip already handed out, not make a second one, so holders of the
    // early pointer see the same samples.
    EXPECT_EQ(got, early);
    // No WaitReady is needed after Get, unlike after Request.
    ASSERT_TRUE(got->ready());
    engine::AudioClipPtr fresh = engine::sounds::Render(name);
    EXPECT_EQ(got->pcm16, fresh->pcm16);
    EXPECT_EQ(got->channels, fresh->channels);
  }
  EXPECT_EQ(engine::sounds::Request("no_such_sound"), nullptr);
}

}  // namespace engine::sounds
