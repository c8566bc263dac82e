// Sound family: physics toys: nails, fruit knife, dominoes, ball table, trash throw, aquarium.
#include "platform/sounds/synth_recipes.hpp"

namespace engine::sounds {

void AddPhysicsToyRecipes(std::vector<SoundRecipe>& out) { (void)out; }

}  // namespace engine::sounds
