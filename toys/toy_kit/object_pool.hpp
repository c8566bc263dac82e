// The two halves of a toy's pool of copies (a plain list owned by its
// controller, oldest first): take the oldest entry still alive, or make an
// active copy of the template when the list has none. Each toy then places,
// scales or reparents what it got, and returns objects by deactivating and
// appending them.
#pragma once

#include "platform/scene/game_object.hpp"
#include "platform/scene/ref.hpp"

#include <vector>

namespace toy_kit {

/// Removes and returns the oldest entry of `pool` that still exists (entries destroyed meanwhile are
/// dropped); nullptr when none is left. The object is returned as it lies (not activated).
engine::GameObject* TakeOldest(std::vector<engine::Ref<engine::GameObject>>& pool);
/// A copy of `tpl` (templates wait inactive in their scene) made active, at the template's pose or,
/// with `parent`, under it keeping that world pose; nullptr without a template.
engine::GameObject* ActiveCopy(const engine::GameObject* tpl, engine::Transform* parent = nullptr);

}  // namespace toy_kit
