// Sound library: the catalogue of recipes from every family, the cache, the
// finishing pass applied by kind, and export. Finishing is central so every
// sound obeys the same rules: one-shots lose DC and rumble below 20 Hz, start
// from silence (0.5 ms fade in), end in silence (cosine fade over the last
// 8 ms) and peak at their level. Loops lose DC through a high-pass primed
// on their own tail (dsp::FilterPeriodic; a cold filter would break the
// seam) and are set by RMS with a soft ceiling at -1 dBFS.
#include "platform/sounds/sound_library.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <future>
#include <mutex>

#include "platform/log/log.hpp"
#include "platform/sounds/synth_recipes.hpp"
#include "platform/sounds/wav_file.hpp"

namespace engine::sounds {
namespace {

struct Library {
  std::vector<SoundRecipe> recipes;
  std::vector<std::string> names;
  std::map<std::string, AudioClipPtr, std::less<>> cache;
  std::mutex mutex;

  Library() {
    AddImpactRecipes(recipes);
    AddToyRecipes(recipes);
    AddMusicRecipes(recipes);
    AddAmbienceRecipes(recipes);
    AddPopToyRecipes(recipes);
    AddSoftToyRecipes(recipes);
    AddCuttingRecipes(recipes);
    AddSmashRecipes(recipes);
    AddGadgetRecipes(recipes);
    AddPhysicsToyRecipes(recipes);
    AddGentleToyRecipes(recipes);
    for (const SoundRecipe& r : recipes) names.push_back(r.name);
  }

  const SoundRecipe* Find(std::string_view name) const {
    for (const SoundRecipe& r : recipes)
      if (r.name == name) return &r;
    return nullptr;
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

// One-shots vary from play to play by up to 3 % in pitch (about half a semitone) and 2 dB in level:
// enough that no two hits in a row sound alike, little enough that each keeps its character.
constexpr float kHitPitchVariation = 0.03f;
constexpr float kHitLevelVariationDb = 2.0f;

void Finish(const SoundRecipe& recipe, RawSound& raw) {
  const int ch = raw.channels;
  if (recipe.kind == SoundKind::kOneShot) {
    dsp::HighPassDc(raw.samples, ch, 20.0f);
    dsp::FadeIn(raw.samples, ch, 0.0005f);
    dsp::FadeOut(raw.samples, ch, 0.008f);
    dsp::NormalizePeak(raw.samples, recipe.level_db);
  } else {
    // A primed high-pass per channel: removes DC and rumble, keeps the seam.
    for (int c = 0; c < ch; ++c) {
      dsp::Buffer lane(raw.samples.size() / ch);
      for (size_t i = 0; i < lane.size(); ++i) lane[i] = raw.samples[i * ch + c];
      dsp::Biquad hp;
      hp.SetHighpass(20.0f);
      dsp::FilterPeriodic(lane, hp);
      for (size_t i = 0; i < lane.size(); ++i) raw.samples[i * ch + c] = lane[i];
    }
    dsp::NormalizeRms(raw.samples, recipe.level_db, -1.0f);
    dsp::RemoveMean(raw.samples, ch);  // the limiter's asymmetry leaves a trace of DC
  }
  for (float& v : raw.samples) v = std::clamp(v, -1.0f, 1.0f);
}

AudioClipPtr RenderRecipe(const SoundRecipe& recipe) {
  RawSound raw = recipe.render(recipe.variant);
  Finish(recipe, raw);
  auto clip = std::make_shared<AudioClip>();
  clip->name = recipe.name;
  clip->channels = raw.channels;
  clip->samples = std::move(raw.samples);
  if (recipe.kind == SoundKind::kOneShot) {
    // Each hit a little different; tuned notes keep their pitch.
    clip->vary_pitch = recipe.tuned ? 0.0f : kHitPitchVariation;
    clip->vary_level_db = kHitLevelVariationDb;
  }
  return clip;
}

}  // namespace

AudioClipPtr Get(std::string_view name) {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  if (auto it = lib.cache.find(name); it != lib.cache.end()) return it->second;
  const SoundRecipe* recipe = lib.Find(name);
  if (!recipe) {
    Log::Warning("sounds: unknown sound '" + std::string(name) + "'");
    return nullptr;
  }
  AudioClipPtr clip = RenderRecipe(*recipe);
  lib.cache.emplace(recipe->name, clip);
  return clip;
}

void Prefetch(const std::vector<std::string>& names) {
  Library& lib = Lib();
  std::vector<const SoundRecipe*> todo;
  {
    std::lock_guard<std::mutex> lock(lib.mutex);
    for (const std::string& name : names) {
      const SoundRecipe* recipe = lib.Find(name);
      if (recipe && !lib.cache.count(recipe->name) && std::find(todo.begin(), todo.end(), recipe) == todo.end())
        todo.push_back(recipe);
    }
  }
  // Recipes are pure functions of their seeds, so they render side by side.
  std::vector<std::future<AudioClipPtr>> jobs;
  for (const SoundRecipe* recipe : todo)
    jobs.push_back(std::async(std::launch::async, [recipe] { return RenderRecipe(*recipe); }));
  std::lock_guard<std::mutex> lock(lib.mutex);
  for (size_t i = 0; i < jobs.size(); ++i) lib.cache.emplace(todo[i]->name, jobs[i].get());
}

const std::vector<std::string>& Names() { return Lib().names; }

std::optional<SoundKind> KindOf(std::string_view name) {
  const SoundRecipe* recipe = Lib().Find(name);
  if (!recipe) return std::nullopt;
  return recipe->kind;
}

AudioClipPtr Render(std::string_view name) {
  const SoundRecipe* recipe = Lib().Find(name);
  return recipe ? RenderRecipe(*recipe) : nullptr;
}

void ClearCache() {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  lib.cache.clear();
}

int ReleaseUnusedAmbience() {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  int dropped = 0;
  for (auto it = lib.cache.begin(); it != lib.cache.end();) {
    const SoundRecipe* recipe = lib.Find(it->first);
    if (recipe && recipe->kind == SoundKind::kAmbient && it->second.use_count() == 1) {
      it = lib.cache.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

bool ExportAll(const std::string& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    if (error) *error = "cannot create " + dir + ": " + ec.message();
    return false;
  }
  Library& lib = Lib();
  for (const std::string& name : Names()) {
    // Reuse a cached clip, but do not fill the cache with every sound.
    AudioClipPtr clip;
    {
      std::lock_guard<std::mutex> lock(lib.mutex);
      if (auto it = lib.cache.find(name); it != lib.cache.end()) clip = it->second;
    }
    if (!clip) clip = Render(name);
    const std::string path = (std::filesystem::path(dir) / (name + ".wav")).string();
    std::string why;
    if (!clip || !WriteWav(*clip, path, &why)) {
      if (error) *error = "cannot write " + path + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace engine::sounds
