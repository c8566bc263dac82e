// The camera, sun and interface canvas most toy scenes open with.
#pragma once

#include "platform/math/math_types.hpp"

#include <string>

namespace engine {
class Camera;
class GameObject;
}

namespace toy_kit {

/// What a toy's main camera needs: where it stands, its vertical field of view and its clear colour.
struct CameraLook {
  engine::Vec3 position{0, 0, -20};
  engine::Vec3 euler{0};  // degrees
  float field_of_view = 32;
  float near_clip = 1;
  float far_clip = 60;
  engine::Color background{1, 1, 1, 1};
};
/// A root "Main Camera" tagged "MainCamera" with a perspective camera set from `look`.
engine::Camera* MakeMainCamera(const CameraLook& look);
/// A root "Directional Light" shining along `direction` (normalised here) with `color` and `intensity`.
void MakeSun(engine::Vec3 direction, engine::Color color, float intensity = 1.05f);

/// A root canvas object named `name`, scaled with the screen from a 720 x 1280 reference (width matched).
engine::GameObject* MakeToyCanvas(const std::string& name);

}  // namespace toy_kit
