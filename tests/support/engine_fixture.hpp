// Test fixture: a fresh headless engine per test, a captured log, a seeded
// random generator and a temporary data folder.
#pragma once

#include "platform/audio/audio_server_headless.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing_support {

/// Makes a fresh temporary folder and removes it at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Runs frames of 1/60 s for `seconds`.
  void Advance(float seconds) { engine_->Advance(seconds); }
  void Frame(float dt = 1.0f / 60.0f) { engine_->Tick(dt); }
  engine::World& world() { return engine_->world(); }
  /// The headless audio server: every play is recorded.
  engine::AudioServerHeadless& audio() { return *audio_; }

  engine::AudioServerHeadless* audio_ = nullptr;

  std::unique_ptr<TempDir> data_dir_;
  std::unique_ptr<engine::LogCapture> log_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
