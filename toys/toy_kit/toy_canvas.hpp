// The interface canvas toy scenes put their own widgets on.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace toy_kit {

/// A root canvas object named `name`, scaled with the screen from a 720 x 1280 reference (width matched).
engine::GameObject* MakeToyCanvas(const std::string& name);

}  // namespace toy_kit
