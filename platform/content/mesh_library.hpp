// Procedural meshes that toys build their scenes from: primitives with smooth
// normals and uvs, revolved and extruded shapes, and utilities to combine them.
//
// Index:
//   Primitives   Box, RoundedBox, Sphere, Dome, Cylinder, Cone, Capsule, Torus, Plane
//   Freeform     Lathe (revolve a profile about y), Extrude (2D outline along z)
//   Utilities    MakeTransform, TransformMesh, Transformed, Merge, SetColor, CopyMesh, FlipFaces
//
// Every mesh is centred on the origin unless its description says otherwise,
// has white vertex colours, unit normals and uvs in [0, 1]. Triangles are
// clockwise seen from the front, so cross(b - a, c - a) points outwards.
// Shapes of revolution are built about +y.
#pragma once

#include "platform/content/outline.hpp"
#include "platform/math/math_types.hpp"
#include "platform/render/mesh_data.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine::content {

/// A signed coordinate axis.
enum class Axis { kPosX, kNegX, kPosY, kNegY, kPosZ, kNegZ };

/// Unit vector of `axis`.
Vec3 AxisVector(Axis axis);

struct BoxDesc {
  Vec3 size{1, 1, 1};
};

struct RoundedBoxDesc {
  Vec3 size{1, 1, 1};
  float radius = 0.1f;  // edge and corner radius, clamped to half the smallest side
  int segments = 4;     // steps per 45 degrees of rounding on each face
};

struct SphereDesc {
  float radius = 0.5f;
  int segments = 32;  // around y
  int rings = 16;     // pole to pole
};

/// Spherical cap: base circle of `radius` in the plane through the origin
/// normal to `axis`, apex at `height` along `axis`. Domes with opposite axes
/// (kPosZ / kNegZ ...) have the same vertex count and order, and vertex i of
/// one is the mirror image of vertex i of the other about the base plane;
/// only their triangle winding differs (each faces outwards).
struct DomeDesc {
  float radius = 0.5f;
  float height = 0.25f;  // > radius gives more than a hemisphere
  int segments = 32;     // around the axis
  int rings = 8;         // apex to base edge
  Axis axis = Axis::kPosZ;
  bool close_base = false;   // adds a flat disc facing -axis
  bool double_sided = false; // appends an inward-facing copy (vertices n..2n-1 mirror 0..n-1)
                             // so the hollow of a popped bubble shows with back-face culling on
};

struct CylinderDesc {
  float radius = 0.5f;
  float height = 1.0f;
  int segments = 32;
  bool cap_top = true;
  bool cap_bottom = true;
  float bevel = 0.0f;      // radius of the rounded rim where a cap meets the side
  int bevel_segments = 4;  // steps of each rounded rim
};

/// Cone (or frustum when top_radius > 0) along y, centred on half its height.
struct ConeDesc {
  float radius = 0.5f;
  float top_radius = 0.0f;
  float height = 1.0f;
  int segments = 32;
  bool cap = true;  // closes the base (and the top of a frustum)
};

/// Capsule along y; `height` is the total length including both hemispheres.
struct CapsuleDesc {
  float radius = 0.5f;
  float height = 2.0f;
  int segments = 32;
  int rings = 8;  // steps of each hemisphere
};

/// Ring lying in the x-z plane around y.
struct TorusDesc {
  float radius = 0.5f;        // centre of the tube
  float tube_radius = 0.15f;
  int segments = 48;          // around y
  int sides = 24;             // around the tube
};

/// Subdivided grid facing `facing`; vertices row by row from the (-u, -v)
/// corner, (resolution_x + 1) per row, where u runs to the right and v up as
/// seen from the facing side (for kNegZ: u = +x, v = +y; for kPosY: u = +x, v = +z).
struct PlaneDesc {
  Vec2 size{1, 1};
  int resolution_x = 10;  // cells along u
  int resolution_y = 10;  // cells along v
  Axis facing = Axis::kPosY;
};

/// Surface of revolution about +y. The profile is a polyline of (radius, y)
/// points with radius >= 0, walked so that the outside lies on its right
/// (for a closed solid: from the bottom on the axis, outwards, up, back to the
/// axis at the top). Corners sharper than `crease_degrees` get hard edges.
struct LatheDesc {
  std::vector<Vec2> profile;
  int segments = 32;
  float crease_degrees = 40.0f;
};

enum class EdgeStyle { kNone, kBevel, kRound };

/// Outline (counter-clockwise in x-y, see outline.hpp) swept along z, centred
/// on z = 0: the front cap faces -z (towards a default camera), the back +z.
struct ExtrudeDesc {
  Outline outline;
  float depth = 0.2f;
  EdgeStyle edge = EdgeStyle::kRound;
  float edge_size = 0.05f;  // bevel width or rounding radius, clamped to depth / 2
  int edge_segments = 4;    // steps of a rounded edge
  bool front_cap = true;
  bool back_cap = true;
  float crease_degrees = 40.0f;  // outline corners sharper than this get hard side edges
};

/// Axis-aligned box with per-face normals and uvs.
MeshPtr Box(const BoxDesc& desc = {});
/// Box with truly rounded edges and corners (smooth normals all over).
MeshPtr RoundedBox(const RoundedBoxDesc& desc = {});
/// UV sphere.
MeshPtr Sphere(const SphereDesc& desc = {});
/// Spherical cap (see DomeDesc); uvs are the planar projection onto the base disc.
MeshPtr Dome(const DomeDesc& desc = {});
/// Cylinder along y with optional caps and rounded rims.
MeshPtr Cylinder(const CylinderDesc& desc = {});
/// Cone or frustum along y.
MeshPtr Cone(const ConeDesc& desc = {});
/// Capsule along y.
MeshPtr Capsule(const CapsuleDesc& desc = {});
/// Torus around y.
MeshPtr Torus(const TorusDesc& desc = {});
/// Subdivided plane, for meshes that are deformed per vertex.
MeshPtr Plane(const PlaneDesc& desc = {});
/// Revolves `desc.profile` about y; u runs around, v along the profile.
MeshPtr Lathe(const LatheDesc& desc);
/// Extrudes `desc.outline` along z with optional rounded or bevelled edges.
MeshPtr Extrude(const ExtrudeDesc& desc);

/// Placement of a mesh part: translation, Euler angles in degrees (Ry*Rx*Rz), scale.
Mat4 MakeTransform(Vec3 translation, Vec3 euler_degrees = Vec3(0), Vec3 scale = Vec3(1));
/// Transforms positions and normals in place (mirrors flip the winding); bumps version.
void TransformMesh(MeshData& mesh, const Mat4& transform);
/// Transformed copy of `mesh`.
MeshPtr Transformed(const MeshData& mesh, const Mat4& transform);

/// One input of Merge: a mesh, where it goes, and an optional colour for all its vertices.
struct MeshPart {
  MeshPtr mesh;
  Mat4 transform{1.0f};
  std::optional<Color> color;
};
/// Concatenates the parts into one new mesh (absent parts are skipped).
MeshPtr Merge(const std::vector<MeshPart>& parts, std::string name = "merged");
/// Sets every vertex colour to `color`; bumps version.
void SetColor(MeshData& mesh, Color color);
/// Deep copy of `mesh` (same version).
MeshPtr CopyMesh(const MeshData& mesh);
/// Turns the mesh inside out: reverses every triangle and negates normals; bumps version.
void FlipFaces(MeshData& mesh);

}  // namespace engine::content
