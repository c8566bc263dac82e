// Sound family: puzzle and gentle toys: colour sort, number puzzle, petals, corn, glass cleaning.
#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {

void AddGentleToyRecipes(std::vector<SoundRecipe>& out) { (void)out; }

}  // namespace engine::sounds
