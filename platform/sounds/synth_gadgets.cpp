// Sound family: fidget gadgets: cube gadgets, pin spinner, pen, sharpener, fidget hand.
#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {

void AddGadgetRecipes(std::vector<SoundRecipe>& out) { (void)out; }

}  // namespace engine::sounds
