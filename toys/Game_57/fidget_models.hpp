// The bubble fidget's models: silicone sheets of several outlines, each with
// its bubbles laid out in rows, and the shared bubble dome. A model object
// carries its body (the sheet) and, as its first child, the bubbles in row
// order from the top.
#pragma once

#include "platform/content/outline.hpp"
#include "platform/math/math_types.hpp"
#include "platform/render/mesh_data.hpp"

#include <string>
#include <vector>

namespace Game_57 {

/// One model's shape: name, outline, bubble centres (row order, top first) and body colour.
struct FidgetModel {
  std::string name;
  engine::content::Outline outline;
  std::vector<engine::Vec2> bubbles;
  engine::Color body{1, 1, 1, 1};
};

/// Radius of every bubble's base (world units).
inline constexpr float kBubbleRadius = 0.36f;

/// The models in button order; the first is the default (rainbow) model with 28 bubbles in rows
/// of 3, 5, 6, 6, 5, 3.
std::vector<FidgetModel> FidgetModels();
/// The sheet of `model`.
engine::MeshPtr MakeBody(const FidgetModel& model);
/// The bubble dome: base circle on the plane z = 0.05, rising along +z, double-sided.
engine::MeshPtr MakeBubbleDome();

}  // namespace Game_57
