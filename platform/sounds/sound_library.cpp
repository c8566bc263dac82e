// Sound library: the catalogue of recipes from every family, the cache, the
// finishing pass applied by kind, the render workers, and export. Finishing
// is central so every sound obeys the same rules: one-shots lose DC and
// rumble below 20 Hz, start from silence (0.5 ms fade in), end in silence
// (cosine fade over the last 8 ms) and peak at their level. Loops lose DC
// through a high-pass primed on their own tail (dsp::FilterPeriodic; a cold
// filter would break the seam) and are set by RMS with a soft ceiling at
// -1 dBFS. Every clip is kept as 16-bit PCM (what the export writes anyway)
// and cached only while something holds it: a closed toy's sounds go with it
// and render again on its next visit.
#include "platform/sounds/sound_library.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <mutex>
#include <thread>

#include "platform/engine/work_queue.hpp"
#include "platform/log/log.hpp"
#include "platform/sounds/synth_recipes.hpp"
#include "platform/sounds/wav_file.hpp"

namespace engine::sounds {
namespace {

// One-shots vary from play to play by up to 3 % in pitch (about half a semitone) and 2 dB in level:
// enough that no two hits in a row sound alike, little enough that each keeps its character.
constexpr float kHitPitchVariation = 0.03f;
constexpr float kHitLevelVariationDb = 2.0f;
// Render workers: a few, so that a scene's long loops render side by side without taking every core.
constexpr unsigned kMaxWorkers = 3;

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

/// A clip of the recipe with its name and play-to-play variation, but no samples yet.
std::shared_ptr<AudioClip> NewClip(const SoundRecipe& recipe) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = recipe.name;
  if (recipe.kind == SoundKind::kOneShot) {
    // Each hit a little different; tuned notes keep their pitch.
    clip->vary_pitch = recipe.tuned ? 0.0f : kHitPitchVariation;
    clip->vary_level_db = kHitLevelVariationDb;
  }
  return clip;
}

/// Renders the recipe into `clip` (before it is marked ready).
void Fill(const SoundRecipe& recipe, AudioClip& clip) {
  {
    RawSound raw = recipe.render(recipe.variant);
    Finish(recipe, raw);
    clip.channels = raw.channels;
    clip.pcm16.resize(raw.samples.size());
    for (size_t i = 0; i < raw.samples.size(); ++i)
      clip.pcm16[i] = static_cast<std::int16_t>(std::lround(raw.samples[i] * kPcm16Scale));
  }
}

AudioClipPtr RenderRecipe(const SoundRecipe& recipe) {
  std::shared_ptr<AudioClip> clip = NewClip(recipe);
  Fill(recipe, *clip);
  return clip;
}

struct Job {
  const SoundRecipe* recipe;
  std::shared_ptr<AudioClip> clip;
};

struct Library {
  std::vector<SoundRecipe> recipes;
  std::vector<std::string> names;
  // Clips by name while something (a source, a component, a playing voice) holds them.
  std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> cache;
  // Deferred clips: handed out, rendered once asked for with Request or Get (weak: a dropped one is forgotten).
  struct Parked {
    const SoundRecipe* recipe;
    std::weak_ptr<AudioClip> clip;
  };
  std::vector<Parked> parked;
  std::mutex mutex;  // guards cache and parked; taken before the queue's own lock
  // Renders waiting for a worker (last: its workers go before the recipes they read).
  WorkQueue<Job> queue{{.run = [](Job& job) {
                          Fill(*job.recipe, *job.clip);
                          job.clip->MarkReady();
                        },
                        .max_workers = std::min(kMaxWorkers, std::max(2u, std::thread::hardware_concurrency()) - 1)}};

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

  ~Library() { queue.Stop(); }  // what nobody got to is not needed at exit

  const SoundRecipe* Find(std::string_view name) const {
    for (const SoundRecipe& r : recipes)
      if (r.name == name) return &r;
    return nullptr;
  }

  void Keep(const SoundRecipe& recipe, const AudioClipPtr& clip) { cache[recipe.name] = clip; }

  /// Caller holds the lock. Queues the render of a pending clip for a worker.
  void Enqueue(const SoundRecipe& recipe, std::shared_ptr<AudioClip> clip) { queue.Push(Job{&recipe, std::move(clip)}); }

  /// Caller holds the lock. Takes the queued or deferred render of `clip` off its list, if it is still there.
  std::optional<Job> Take(const AudioClip* clip) {
    if (std::optional<Job> job = Unpark(clip)) return job;
    return queue.TakeIf([clip](const Job& j) { return j.clip.get() == clip; });
  }

  /// Caller holds the lock. The deferred render of `clip`, taken off the deferred list (which loses dropped clips).
  std::optional<Job> Unpark(const AudioClip* clip) {
    std::optional<Job> job;
    std::erase_if(parked, [&](const Parked& p) {
      std::shared_ptr<AudioClip> live = p.clip.lock();
      if (!live) return true;
      if (live.get() != clip) return false;
      job = Job{p.recipe, std::move(live)};
      return true;
    });
    return job;
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

}  // namespace

AudioClipPtr Get(std::string_view name) {
  Library& lib = Lib();
  std::unique_lock<std::mutex> lock(lib.mutex);
  if (auto it = lib.cache.find(name); it != lib.cache.end()) {
    if (AudioClipPtr clip = it->second.lock()) {
      if (clip->ready()) return clip;
      // Asked for before its worker got to it: render it here rather than wait in line.
      std::optional<Job> job = lib.Take(clip.get());
      lock.unlock();
      if (job) {
        Fill(*job->recipe, *job->clip);
        job->clip->MarkReady();
      }
      clip->WaitReady();
      return clip;
    }
  }
  const SoundRecipe* recipe = lib.Find(name);
  if (!recipe) {
    Log::Warning("sounds: unknown sound '" + std::string(name) + "'");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip = NewClip(*recipe);
  clip->MarkPending();  // a Request from another thread meanwhile waits for this render
  lib.Keep(*recipe, clip);
  lock.unlock();
  Fill(*recipe, *clip);
  clip->MarkReady();
  return clip;
}

namespace {

/// Request (render on a worker now) or Defer (until asked for).
AudioClipPtr Pending(std::string_view name, bool render) {
  Library& lib = Lib();
  std::lock_guard<std::mutex> lock(lib.mutex);
  if (auto it = lib.cache.find(name); it != lib.cache.end())
    if (AudioClipPtr clip = it->second.lock()) {
      if (render && !clip->ready())
        if (std::optional<Job> job = lib.Unpark(clip.get())) lib.Enqueue(*job->recipe, std::move(job->clip));
      return clip;
    }
  const SoundRecipe* recipe = lib.Find(name);
  if (!recipe) {
    Log::Warning("sounds: unknown sound '" + std::string(name) + "'");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip = NewClip(*recipe);
  clip->MarkPending();
  lib.Keep(*recipe, clip);
  if (render)
    lib.Enqueue(*recipe, clip);
  else
    lib.parked.push_back(Library::Parked{recipe, clip});
  return clip;
}

}  // namespace

AudioClipPtr Request(std::string_view name) { return Pending(name, true); }

AudioClipPtr Defer(std::string_view name) { return Pending(name, false); }

void AwaitRenders() { Lib().queue.WaitIdle(); }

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
  lib.cache.clear();  // queued renders still finish the clips already handed out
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
      if (auto it = lib.cache.find(name); it != lib.cache.end()) clip = it->second.lock();
    }
    if (clip && !clip->ready()) clip = Get(name);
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
