/*
 * Defines the outline and bubble layout of each fidget and turns them into meshes. The sheet's
 * holes reuse the bubble centres and kBubbleRadius that also size the dome, and both meshes take
 * their height from Bubble::kMirrorPlane, so domes, holes and the popped shape stay aligned.
 */
#include "toys/Game_57/fidget_models.hpp"

#include "platform/content/mesh_library.hpp"
#include "toys/Game_57/bubble.hpp"
#include "toys/pop_effect/pop_sheet.hpp"

namespace Game_57 {

using engine::Color;
using engine::Vec2;
namespace content = engine::content;

namespace {

constexpr float kSpacing = 0.92f;

}  // namespace

std::vector<FidgetModel> FidgetModels() {
  std::vector<FidgetModel> out;
  FidgetModel round;
  round.name = "Fidget_Rainbow";
  round.outline = content::CircleOutline(3.05f, 96);
  // These 28 bubbles in six rows must agree with kRowEnds in the controller (running sums 3, 8,
  // 14, 20, 25) and with the six bands of the rainbow texture.
  round.bubbles = pop_effect::RowsOfBubbles({3, 5, 6, 6, 5, 3}, kSpacing, 0.86f);
  out.push_back(std::move(round));

  FidgetModel heart;
  heart.name = "Fidget_Heart";
  heart.outline = content::HeartOutline(6.6f, 120);
  heart.bubbles = pop_effect::FitBubbles(heart.outline, kSpacing, 0.84f, kBubbleRadius + 0.16f);
  heart.body = Color::Hex(0xff8fb8);
  out.push_back(std::move(heart));

  FidgetModel star;
  star.name = "Fidget_Star";
  star.outline = content::RoundOutlineCorners(content::StarOutline(5, 3.7f, 2.0f), 0.45f, 6);
  star.bubbles = pop_effect::FitBubbles(star.outline, kSpacing, 0.84f, kBubbleRadius + 0.14f);
  star.body = Color::Hex(0x3fc9d0);
  out.push_back(std::move(star));
  return out;
}

engine::MeshPtr MakeBody(const FidgetModel& model) {
  pop_effect::PopSheetDesc d;
  d.outline = model.outline;
  d.holes = model.bubbles;
  d.hole_radius = kBubbleRadius;
  d.thickness = Bubble::kMirrorPlane * 2;
  d.round = 0.09f;
  d.cell = 0.05f;
  return pop_effect::MakePopSheet(d);
}

engine::MeshPtr MakeBubbleDome() {
  content::DomeDesc dome;
  dome.radius = kBubbleRadius * 1.04f;  // tucks under the sheet's lip
  dome.height = 0.27f;
  dome.segments = 24;
  dome.rings = 8;
  dome.axis = content::Axis::kPosZ;
  // Both sides are needed because the model turns its back to the camera, which then sees the
  // domes from inside.
  dome.double_sided = true;
  engine::MeshPtr mesh = content::Dome(dome);
  // Puts the base circle on the plane Bubble mirrors about, so a popped dome keeps its rim: the
  // apex at 0.05 + 0.27 = 0.32 reflects to -0.22, while the base stays at 0.05.
  content::TransformMesh(*mesh, content::MakeTransform({0, 0, Bubble::kMirrorPlane}));
  return mesh;
}

}  // namespace Game_57
