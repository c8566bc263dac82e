// UiWalk: the one traversal of a canvas that drawing, hit testing and the
// pointer-over test share, so they always agree. It visits the active
// objects below a root canvas depth first, a parent before its children and
// children in sibling order (the draw order: later siblings on top), and
// hands each its canvas matrix, rectangle, canvas-group state and clip.
#pragma once

#include "platform/math/math_types.hpp"

#include <array>
#include <functional>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // null on plain objects inside the tree
  Mat4 matrix{1};                 // own units (relative to the pivot) to canvas units
  Rect local_rect;                // own rectangle relative to the pivot; empty without a RectTransform
  float alpha = 1;                // product of the canvas groups
  bool blocks_raycasts = true;
  bool interactable = true;
  Rect clip;                      // canvas units; width 0 = none
  bool hide_own_graphic = false;  // a Mask that does not show its graphic
  int depth = 0;
  static constexpr int kMaxGraphics = 8;
  std::array<Graphic*, kMaxGraphics> graphics{};  // enabled graphics of the object, in component order
  int graphic_count = 0;
};

struct UiWalk {
  /// Visits `canvas` (a root canvas) and its active descendants in draw order.
  static void Visit(Canvas* canvas, const std::function<void(const UiNode&)>& fn);
  /// Bounding box of a node's rectangle in canvas units.
  static Rect Bounds(const Mat4& m, const Rect& r);
  /// Canvas point to own units through a node matrix (its x-y part); false when degenerate (scale 0).
  static bool ToLocal(const Mat4& m, Vec2 canvas_point, Vec2& local);
  /// Intersection of two clips (width 0 = none); an empty intersection stays a clip that shows nothing.
  static Rect IntersectClip(const Rect& a, const Rect& b);
};

}  // namespace engine
