// Small builders the toy scenes share: a mesh piece under a parent, an empty
// node, and the counter label that sits under the in-game overlay's band
// (the camera and sun come from stage.hpp).
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/material_data.hpp"
#include "platform/render/mesh_data.hpp"
#include "platform/scene/game_object.hpp"

#include <string>

namespace engine {
class Text;
}

namespace toy_kit {

/// A child of `parent` (a root when null) drawing `mesh` with `material` at the local pose given.
engine::GameObject* Piece(const std::string& name, engine::Transform* parent, engine::MeshPtr mesh,
                          engine::MaterialPtr material, engine::Vec3 position, engine::Vec3 euler = engine::Vec3(0),
                          engine::Vec3 scale = engine::Vec3(1));
/// An empty child of `parent` (a root when null) at a local position, turned by local Euler angles (degrees).
engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vec3 position = engine::Vec3(0),
                         engine::Vec3 euler = engine::Vec3(0));

/// Colours of a counter label.
struct CounterLook {
  engine::Color pill = engine::Color(1, 1, 1, 0.85f);
  engine::Color ink = engine::Color::Hex(0x4a3b5c);
  std::string caption;  // small text left of the number, may be empty
};
/// A canvas of its own (720 x 1280 reference) with a rounded pill at the top centre, just under the
/// overlay's band, holding a caption and the returned number label, which shows "0".
engine::Text* MakeCounterLabel(const std::string& name, const CounterLook& look);

}  // namespace toy_kit
