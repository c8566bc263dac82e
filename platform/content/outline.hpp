// Closed 2D outlines for extrusions and sprites. Every outline is a list of
// points in the x-y plane, counter-clockwise (as seen on screen by a default
// camera: x right, y up), centred on the origin; the last point joins the
// first and is not repeated.
#pragma once

#include "platform/math/math_types.hpp"

#include <vector>

namespace engine::content {

using Outline = std::vector<Vec2>;

/// Rectangle of `size` with corners rounded by `radius` (clamped to half the
/// shorter side), `corner_segments` arc steps per corner; starts at the right edge.
Outline RoundedRectOutline(Vec2 size, float radius, int corner_segments = 6);
/// Circle of `radius` with `segments` points, the first on +x.
Outline CircleOutline(float radius, int segments = 48);
/// Plump heart fitting a `width` x `width` square, point down, with `segments` points.
Outline HeartOutline(float width, int segments = 72);
/// Star with `points` tips on `outer_radius` and notches on `inner_radius`, first tip on +y.
Outline StarOutline(int points = 5, float outer_radius = 0.5f, float inner_radius = 0.25f);
/// Regular polygon of `sides` corners on `radius`, first corner on +y.
Outline PolygonOutline(int sides, float radius);
/// Copy of `outline` with every corner replaced by an arc of `radius`
/// (clamped so neighbouring arcs never overlap), `segments` steps per arc.
Outline RoundOutlineCorners(const Outline& outline, float radius, int segments = 4);

/// Signed area: positive for counter-clockwise outlines.
float OutlineSignedArea(const Outline& outline);
/// Reverses the outline in place when it runs clockwise.
void MakeCounterClockwise(Outline& outline);
/// Triangulates a simple polygon (ear clipping); returns index triples into
/// `outline`, each triple counter-clockwise in x-y. Degenerate input yields fewer triangles.
std::vector<uint32_t> TriangulateOutline(const Outline& outline);

}  // namespace engine::content
