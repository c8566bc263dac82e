// Internal to platform/sounds: the table entry each family of synthesised
// sounds contributes, and the family registration functions. A recipe renders
// raw samples; the library finishes them (DC, fades, level) by kind.
#pragma once

#include <string>
#include <vector>

#include "platform/sounds/dsp.hpp"
#include "platform/sounds/sound_library.hpp"

namespace engine::sounds {

/// Raw output of a recipe: interleaved samples, 1 or 2 channels.
struct RawSound {
  int channels = 1;
  dsp::Buffer samples;
};

/// One named sound: its kind, target level and render function.
struct SoundRecipe {
  std::string name;
  SoundKind kind = SoundKind::kOneShot;
  /// Peak dBFS for one-shots; RMS dBFS for loops and ambient layers.
  float level_db = -3.0f;
  RawSound (*render)(int variant) = nullptr;
  int variant = 0;
  /// A pitched note (xylophone bar, chime): its plays keep their tuning and vary in level only.
  bool tuned = false;
};

/// Impacts: pops, clicks, snaps, switches, glass and plate, wood, hammer, metal, crunch, knife, bite, domino, card, UI tap.
void AddImpactRecipes(std::vector<SoundRecipe>& out);
/// Toys: spring, paper throw, bin, balloon, pump, fireworks, bubbles and the short toy loops.
void AddToyRecipes(std::vector<SoundRecipe>& out);
/// Ambient loops: sea, rain, fire, river, birds, starry shimmer, keyboard typing.
void AddAmbienceRecipes(std::vector<SoundRecipe>& out);
/// Music: xylophone bars, the success chime and the breathing tones.
void AddMusicRecipes(std::vector<SoundRecipe>& out);
/// Pop toys: bubble fidget, rotating fidget, pea pod, crocodile teeth.
void AddPopToyRecipes(std::vector<SoundRecipe>& out);
/// Soft toys: slime, squishy ball, butter.
void AddSoftToyRecipes(std::vector<SoundRecipe>& out);
/// Cutting and shredding: soap, shredder.
void AddCuttingRecipes(std::vector<SoundRecipe>& out);
/// Smash toys: bulbs, plates, barrels, glass, balloons, pump.
void AddSmashRecipes(std::vector<SoundRecipe>& out);
/// Fidget gadgets: cube gadgets, pin spinner, pen, sharpener, fidget hand.
void AddGadgetRecipes(std::vector<SoundRecipe>& out);
/// Physics toys: nails, fruit knife, dominoes, ball table, trash throw, aquarium.
void AddPhysicsToyRecipes(std::vector<SoundRecipe>& out);
/// Puzzle and gentle toys: colour sort, number puzzle, petals, corn, glass cleaning.
void AddGentleToyRecipes(std::vector<SoundRecipe>& out);

}  // namespace engine::sounds
