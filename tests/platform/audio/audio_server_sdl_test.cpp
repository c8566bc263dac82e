// The SDL backend on SDL's dummy driver (no sound card), and its silent
// fallback when no driver can be opened.
#include "platform/audio/audio_server_sdl.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_system.hpp"
#include "platform/audio/test_clips.hpp"
#include "platform/log/log.hpp"

namespace engine {
namespace {

// Sets SDL_AUDIODRIVER for one test and captures the audio log.
class AudioServerSdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, because the pointer from getenv may become invalid once setenv changes
    // the variable. It stays empty if the variable was not set.
    if (const char* d = std::getenv("SDL_AUDIODRIVER")) saved_ = d;
  }
  void TearDown() override {
    // A variable that was not set before is removed again rather than left as an empty string,
    // which SDL could read as a choice of driver.
    if (saved_) {
      setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  std::optional<std::string> saved_;
  LogCapture log_;
};

TEST_F(AudioServerSdlTest, DummyDriverRunsTheCallbackWithASmallBuffer) {
  // Must come before Init, where the driver is chosen.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioServerSdl audio;
  ASSERT_TRUE(audio.Init());
  ASSERT_TRUE(audio.has_device());
  EXPECT_STREQ(audio.Name(), "sdl");
  EXPECT_EQ(audio.driver(), "dummy");
  EXPECT_GT(audio.buffer_frames(), 0);
  EXPECT_EQ(log_.Count("audio:"), 1);
  EXPECT_EQ(log_.Count("buffer " + std::to_string(audio.buffer_frames()) + " frames", LogLevel::Info), 1);

  const VoiceId id = audio.Play({.clip = test::ConstantClipSeconds(0.05, 0.5f)});
  // The callback runs on SDL's own thread, so the test can only poll; the deadline keeps a device
  // that never calls back from hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // The start time stays 0 until the callback picks up the voice. Unlike IsPlaying, it still tells
  // that the voice was played if the 0.05 s clip ends between two polls.
  while (audio.mixer().StartNanos(id) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_NE(audio.mixer().StartNanos(id), 0) << "the callback never picked up the voice";
  audio.Shutdown();
  EXPECT_FALSE(audio.IsPlaying(id));
  EXPECT_FALSE(audio.has_device());
}

TEST_F(AudioServerSdlTest, WithoutADeviceItLogsOnceAndKeepsTimeSilently) {
  // No driver has this name, so opening the device fails; Init must report success all the same.
  setenv("SDL_AUDIODRIVER", "plumora-no-such-driver", 1);
  auto server = CreateAudioServer(AudioBackend::Sdl);
  ASSERT_TRUE(server->Init());
  EXPECT_EQ(server->backend(), AudioBackend::Sdl);
  EXPECT_STREQ(server->Name(), "sdl-silent");
  EXPECT_EQ(log_.Count("audio:"), 1);
  // Together with the count before it, this shows that the only audio line logged is the one
  // saying sound is off.
  EXPECT_EQ(log_.Count("audio: off"), 1);

  const VoiceId id = server->Play({.clip = test::ConstantClipSeconds(0.1, 0.5f)});
  // With no device, Update moves the voices on: 0.05 s is half the clip, and the next 0.06 s
  // brings the total to 0.11 s, past its end at 0.1 s.
  server->Update(0.05);
  EXPECT_TRUE(server->IsPlaying(id));
  EXPECT_NEAR(server->Position(id), 0.05, 1e-3);
  server->Update(0.06);
  EXPECT_FALSE(server->IsPlaying(id));
  server->Shutdown();
  EXPECT_EQ(log_.Count("audio:"), 1);
}

TEST_F(AudioServerSdlTest, AVoicePlayedBeforeTheDeviceOpensWaitsForIt) {
  // An app opens its device after its first frame; what plays before must not run out in silence meanwhile.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The audio system takes ownership, so the plain pointer is kept to look at the server and is
  // valid as long as the system lives.
  auto owned = std::make_unique<AudioServerSdl>();
  AudioServerSdl* audio = owned.get();
  AudioSystem system(std::move(owned), /*open_later=*/true);
  EXPECT_FALSE(audio->has_device());
  const VoiceId id = audio->Play({.clip = test::ConstantClipSeconds(0.05, 0.5f)});
  // Ten times the clip's length; a voice that ran on the engine's clock before the device opened
  // would be finished.
  audio->Update(0.5);
  EXPECT_TRUE(audio->IsPlaying(id));
  EXPECT_EQ(audio->Position(id), 0.0);

  system.Open();
  system.Open();  // once
  ASSERT_TRUE(audio->has_device());
  // The second Open did nothing, or there would be another log line.
  EXPECT_EQ(log_.Count("audio:"), 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (audio->mixer().StartNanos(id) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_NE(audio->mixer().StartNanos(id), 0) << "the device never played the waiting voice";
}

}  // namespace
}  // namespace engine
