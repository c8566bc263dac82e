// Fidget cube (scene 46): a rounded pastel cube before a perspective camera,
// a different set of gadgets on each face, a row of skin buttons below it,
// and the card picture of the home grid.
//
// Every face is built in a frame of its own whose local -z points out of the
// cube and whose origin lies on the face, so a gadget's poses read the same
// on every face: x right, y up, negative z standing out. Gadgets carry the
// tag "Item" and their collider on the gadget layer; the cube body has a
// collider on the same layer without the tag, so a press on the body turns
// the cube and the gadgets behind it can never be reached through it.
//
//   front   five clickers (ButtonClickVector)
//   right   joystick (ButtonJoystick) and buzzer (ButtonVibration)
//   top     dial (ButtonRotate)
//   left    two sliders (ButtonClick) and a ratchet knob (ButtonClick, turning)
//   bottom  three meshing gears (FidgetCube_Gear)
//   back    rocker (Button_2) and pen clicker (FidgetPen)
//
// Sections: palette and pieces, the six faces, skins and buttons, the scene,
// the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/toy_canvas.hpp"
#include "toys/toy_kit/toy_materials.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "toys/Game_46/button_2.hpp"
#include "toys/Game_46/button_click.hpp"
#include "toys/Game_46/button_click_vector.hpp"
#include "toys/Game_46/button_joystick.hpp"
#include "toys/Game_46/button_rotate.hpp"
#include "toys/Game_46/button_vibration.hpp"
#include "toys/Game_46/buzzer_press.hpp"
#include "toys/Game_46/fidget_cube_gear.hpp"
#include "toys/Game_46/fidget_pen.hpp"
#include "toys/Game_46/fixget_cube_controller.hpp"
#include "toys/Game_46/gear_train.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_46 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
namespace content = engine::content;
namespace materials = engine::materials;

using toy_kit::Node;
using toy_kit::Piece;

// Builds the fidget cube scene and paints its card. BuildScene sets the stage, makes the skins and
// the body material, gets six frames from MakeFace and hands each to a builder that adds the
// gadgets with their poses, colliders and sounds. The controller comes next, since it is given the
// camera, cube and material made before it, and BuildSkinButtons then ties the buttons to it.
// PaintPicture stands apart: it computes the card pixel by pixel and uses no scene objects. The
// registration at the end passes both functions to the engine.
constexpr float kPi = 3.14159265358979f;
// BuildScene makes the controller's ray mask from this same constant; a gadget on another layer
// would not be found by a press.
constexpr int kGadgetLayer = 8;
constexpr float kCubeSize = 3.6f;
// 1.8, the distance from the cube's centre at which MakeFace puts each face frame.
constexpr float kHalf = kCubeSize * 0.5f;

// ---- Palette and pieces -------------------------------------------------------------

const Color kBackground = Color::Hex(0xf1ecfb);
const Color kCream = Color::Hex(0xfff7ec);
// Also mixed into other colours to get their darker shades, as for the dial's ridges and the gear
// windows.
const Color kInk = Color::Hex(0x4a4668);
const Color kCoral = Color::Hex(0xff8a80);
const Color kLilac = Color::Hex(0xb49cff);
const Color kSun = Color::Hex(0xffd45e);
const Color kSky = Color::Hex(0x7cc4ff);
const Color kMint = Color::Hex(0x6fdcb4);

// low and high are the two colours given to the noise texture, and name becomes the texture's
// name.
struct Skin {
  const char* name;
  Color low, high;
};
// The index ties a skin's texture, noise seed and button colour together, and entry 0 is the skin
// the cube starts with. PaintPicture repeats the first low colour as a constant of its own, so a
// change here does not reach the card.
const Skin kSkins[] = {{"skin_mint", Color::Hex(0x9fe3cf), Color::Hex(0xc4f0e2)},
                       {"skin_lilac", Color::Hex(0xc6b4f5), Color::Hex(0xe0d6fb)},
                       {"skin_peach", Color::Hex(0xffc1a6), Color::Hex(0xffdccb)},
                       {"skin_sky", Color::Hex(0xa6d2f7), Color::Hex(0xcbe5fb)}};

// Roundings only a few pixels wide (ridges, grips, ticks) need fewer steps than the default.
MeshPtr RoundedBox(Vec3 size, float radius, int segments = 4) {
  return content::RoundedBox({.size = size, .radius = radius, .segments = segments});
}

// A cylinder whose axis points out of the face (-z).
MeshPtr Disc(float radius, float height, float bevel, int segments = 40) {
  // Turning by -90 degrees about x carries +y to -z, so the cylinder's top end becomes the one
  // facing out.
  MeshPtr m = content::Cylinder({.radius = radius, .height = height, .segments = segments, .bevel = bevel});
  return content::Transformed(*m, content::MakeTransform(Vec3(0), Vec3(-90, 0, 0)));
}

// A ring lying in the face plane.
MeshPtr Ring(float radius, float tube, int segments = 48) {
  MeshPtr m = content::Torus({.radius = radius, .tube_radius = tube, .segments = segments, .sides = 14});
  return content::Transformed(*m, content::MakeTransform(Vec3(0), Vec3(-90, 0, 0)));
}

// A gadget root: tagged, on the gadget layer, with a box collider standing out of the face.
GameObject* Gadget(const std::string& name, Transform* face, Vec3 pos, Vec3 box, Vec3 center = Vec3(0)) {
  GameObject* go = Node(name, face, pos);
  // The controller sends Action only to objects with this tag; without it a press here would turn
  // the cube.
  go->SetTag("Item");
  go->SetLayer(kGadgetLayer);
  // Size and centre are in the gadget's own frame, so the box travels with a gadget that moves and
  // the press area follows it.
  auto* col = go->AddComponent<engine::BoxCollider>();
  col->size = box;
  col->center = center;
  return go;
}

// Adds the source to the gadget's own object, where the controller's Start finds it under the cube
// and includes it in the muting. Nothing is played here; the caller hands the pointer to the
// component that does so.
engine::AudioSource* OwnSource(GameObject* go, const char* clip, bool loop) {
  auto* src = go->AddComponent<engine::AudioSource>();
  src->SetClip(engine::sounds::Request(clip));
  src->SetLoop(loop);
  return src;
}

// Toothed outline of a gear: `teeth` rounded teeth between `root` and `tip`.
content::Outline GearOutline(int teeth, float root, float tip) {
  content::Outline out;
  // Samples per tooth: 10 teeth give an outline of 120 points.
  const int per = 12;
  for (int i = 0; i < teeth * per; ++i) {
    // The last point stops one step short of the full circle, so the first is not repeated.
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(teeth * per);
    // With i = 15 the quotient is 1.25, so the phase is 0.25: a quarter of the way through the
    // second tooth, on its flat top.
    const float phase = std::fmod(static_cast<float>(i) / per, 1.0f);  // 0..1 across one tooth
    // Flat-topped tooth: up over 20 % of the pitch, flat 30 %, down 20 %, root 30 %.
    float h = 0;
    if (phase < 0.2f) h = phase / 0.2f;
    else if (phase < 0.5f) h = 1;
    else if (phase < 0.7f) h = 1 - (phase - 0.5f) / 0.2f;
    // Smoothstep rounds the corners of the ramp: 0.25 becomes 0.15625, while 0 and 1 stay as they
    // are. The radius therefore never leaves the range from root to tip.
    h = h * h * (3 - 2 * h);
    const float r = root + (tip - root) * h;
    out.push_back(Vec2(std::cos(a), std::sin(a)) * r);
  }
  return out;
}

// ---- The six faces ------------------------------------------------------------------

struct Faces {
  // These frames are children of the cube, so gadgets built on them turn with it when the
  // controller rotates the cube.
  Transform* front;
  Transform* right;
  Transform* top;
  Transform* left;
  Transform* bottom;
  Transform* back;
};

// A face frame and its inset panel.
Transform* MakeFace(const std::string& name, Transform* cube, Vec3 normal, Vec3 euler, const MaterialPtr& panel) {
  // The frame sits half an edge out along the normal, at (1.8, 0, 0) for the right face. The
  // caller's angles must turn local -z onto that same normal, or the gadgets would not stand out
  // of the face.
  GameObject* face = Node(name, cube, normal * kHalf, euler);
  // The panel is 0.04 thick and centred 0.004 out, so its front stands 0.024 proud and the rest is
  // sunk in the body.
  Piece("Panel", face->transform(), RoundedBox({2.66f, 2.66f, 0.04f}, 0.3f), panel, Vec3(0, 0, -0.004f));
  return face->transform();
}

// Push clickers that latch in and out with a click, like the buttons of a real cube.
void BuildClickers(Transform* face) {
  // The upper row is spaced 0.85 apart, which leaves 0.21 between colliders 0.64 wide. Entries
  // pair with caps by index.
  const Vec2 at[5] = {{-0.85f, 0.5f}, {0, 0.5f}, {0.85f, 0.5f}, {-0.45f, -0.48f}, {0.45f, -0.48f}};
  const Color caps[5] = {kCoral, kSun, kSky, kLilac, kMint};
  // The meshes are made once and shared by the five clickers; only the cap and dimple materials
  // are made per clicker.
  MeshPtr housing = Ring(0.34f, 0.075f);
  MeshPtr well = Disc(0.34f, 0.04f, 0.0f);
  MeshPtr cap = Disc(0.28f, 0.26f, 0.08f);
  MeshPtr dimple = content::Dome({.radius = 0.16f, .height = 0.03f, .segments = 28, .rings = 4, .axis = content::Axis::kNegZ});
  MaterialPtr ring = toy_kit::GlossyPlastic(kCream);
  MaterialPtr dark = toy_kit::GlossyPlastic(kInk, 0.3f);
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    Piece("ClickerRing_" + n, face, housing, ring, Vec3(at[i], -0.04f));
    Piece("ClickerWell_" + n, face, well, dark, Vec3(at[i], -0.03f));
    // The two poses differ in depth alone, so a press moves the cap 0.16 along the face's normal.
    const Vec3 out(at[i], -0.2f), in(at[i], -0.04f);
    // Even when latched in, the box reaches 0.04 + 0.04 + 0.17 = 0.25 out of the face, so the ray
    // meets it before the cube body and the clicker can be pressed out again.
    GameObject* b = Gadget("Clicker_" + n, face, out, {0.64f, 0.64f, 0.34f}, Vec3(0, 0, -0.04f));
    MaterialPtr m = toy_kit::GlossyPlastic(caps[i]);
    Piece("Cap", b->transform(), cap, m, Vec3(0));
    Piece("Dimple", b->transform(), dimple, toy_kit::GlossyPlastic(Color::Lerp(caps[i], Color(1, 1, 1, 1), 0.35f)), Vec3(0, 0, -0.13f));
    auto* click = b->AddComponent<ButtonClickVector>();
    click->audioClip = engine::sounds::Request("gadget_clicker");
    // Must equal the pose the object was created with: the first press goes to _destination and
    // the second comes back here.
    click->_default = out;
    click->_destination = in;
  }
}

// Joystick above, buzzer below.
void BuildJoystickFace(Transform* face) {
  MaterialPtr cream = toy_kit::GlossyPlastic(kCream);
  MaterialPtr dark = toy_kit::GlossyPlastic(kInk, 0.3f);
  const Vec3 base(0, 0.42f, 0);
  Piece("StickBase", face, content::Dome({.radius = 0.62f, .height = 0.2f, .segments = 40, .rings = 8, .axis = content::Axis::kNegZ}),
        cream, base);
  Piece("StickGaiter", face, Ring(0.42f, 0.06f), dark, base + Vec3(0, 0, -0.12f));
  // The stick's forward axis (+z) points out of the face at rest.
  GameObject* stick = Gadget("Joystick", face, base + Vec3(0, 0, -0.1f), {0.66f, 0.66f, 0.7f}, Vec3(0, 0, 0.5f));
  // Has to be set before the joystick's Awake, which stores the rotation it finds as the pose to
  // spring back to.
  stick->transform()->SetLocalEulerAngles(Vec3(0, 180, 0));
  // The shaft is 0.5 long and shifted 0.25 along +z, so it starts at the pivot. Its far end is
  // hidden in the knob, which begins at 0.56 - 0.3 = 0.26.
  MeshPtr shaft = content::Cylinder({.radius = 0.09f, .height = 0.5f, .segments = 24});
  Piece("Shaft", stick->transform(), content::Transformed(*shaft, content::MakeTransform(Vec3(0, 0, 0.25f), Vec3(90, 0, 0))),
        materials::Metal(Color::Hex(0xd7dbe4)), Vec3(0));
  Piece("Knob", stick->transform(), content::Sphere({.radius = 0.3f, .segments = 32, .rings = 16}), toy_kit::GlossyPlastic(kCoral, 0.8f),
        Vec3(0, 0, 0.56f));
  stick->AddComponent<ButtonJoystick>()->clip = engine::sounds::Request("gadget_stick_return");

  // Buzzer: a wide button with a speaker grille that sinks while held.
  const Vec3 at(0, -0.72f, 0);
  Piece("BuzzerHousing", face, RoundedBox({1.35f, 0.78f, 0.12f}, 0.1f), cream, at + Vec3(0, 0, -0.06f));
  Piece("BuzzerWell", face, RoundedBox({1.18f, 0.62f, 0.04f}, 0.08f), dark, at + Vec3(0, 0, -0.12f));
  // This root carries the collider and stays still while only the child cap sinks, so the press
  // area does not shift under the finger.
  GameObject* buzzer = Gadget("Buzzer", face, at, {1.2f, 0.66f, 0.4f}, Vec3(0, 0, -0.2f));
  // The rest z is -0.2; with the default depth of 0.06 a press takes the cap to -0.14, towards the
  // face.
  GameObject* cap = Node("BuzzerCap", buzzer->transform(), Vec3(0, 0, -0.2f));
  Piece("Cap", cap->transform(), RoundedBox({1.08f, 0.52f, 0.18f}, 0.09f), toy_kit::GlossyPlastic(kSun), Vec3(0));
  MeshPtr hole = Disc(0.035f, 0.02f, 0.0f, 12);
  std::vector<content::MeshPart> holes;
  // Columns run from -0.36 to 0.36 and rows from -0.12 to 0.12, centred on the cap. The z of -0.09
  // is half the cap's thickness, its front surface.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 7; ++c)
      holes.push_back({hole, content::MakeTransform(Vec3(-0.36f + 0.12f * c, -0.12f + 0.12f * r, -0.09f))});
  // Merged into one piece under the cap, so the 21 holes sink along with it.
  Piece("Grille", cap->transform(), content::Merge(holes, "buzzer_grille"), toy_kit::GlossyPlastic(Color::Hex(0xc9962c), 0.3f), Vec3(0));
  // Both buzzer components must be on this object, because the controller sends its messages to
  // the object that was hit.
  buzzer->AddComponent<ButtonVibration>();
  auto* press = buzzer->AddComponent<BuzzerPress>();
  press->cap = cap->transform();
  // Looped because a press can last any length of time; BuzzerPress stops it on DeAction.
  press->audioSource = OwnSource(buzzer, "gadget_buzz_loop", true);
}

// A big dial with a ridged rim and a finger dimple, turned by circling it.
void BuildDial(Transform* face) {
  Piece("DialBed", face, Ring(1.0f, 0.07f, 64), toy_kit::GlossyPlastic(kCream), Vec3(0, 0, -0.03f));
  GameObject* dial = Gadget("Dial", face, Vec3(0), {2.0f, 2.0f, 0.4f}, Vec3(0, 0, -0.15f));
  // The root with the collider stays fixed and only this child turns; ButtonRotate finds it as the
  // parent of pencilTr.
  GameObject* wheel = Node("DialWheel", dial->transform());
  Piece("Disc", wheel->transform(), Disc(0.9f, 0.2f, 0.06f, 64), toy_kit::GlossyPlastic(kLilac), Vec3(0, 0, -0.12f));
  MeshPtr ridge = RoundedBox({0.08f, 0.16f, 0.2f}, 0.035f, 1);
  std::vector<content::MeshPart> ridges;
  for (int i = 0; i < 36; ++i) {
    // Ridges are 10 degrees apart. For i = 9 the angle is 90, so the ridge sits at the top
    // unrotated, its longer y side pointing away from the centre; the -90 below keeps that true
    // all round the rim.
    const float a = 2 * kPi * static_cast<float>(i) / 36;
    ridges.push_back({ridge, content::MakeTransform(Vec3(std::cos(a) * 0.9f, std::sin(a) * 0.9f, -0.12f),
                                                    Vec3(0, 0, a * 180 / kPi - 90))});
  }
  Piece("Ridges", wheel->transform(), content::Merge(ridges, "dial_ridges"), toy_kit::GlossyPlastic(Color::Lerp(kLilac, kInk, 0.25f)), Vec3(0));
  // Placed off the centre, so it travels round with the wheel and shows how far the dial has been
  // turned.
  Piece("Dimple", wheel->transform(), Disc(0.17f, 0.03f, 0.01f),
        toy_kit::GlossyPlastic(Color::Lerp(kLilac, kInk, 0.35f), 0.3f), Vec3(0, 0.56f, -0.215f));
  Piece("Hub", wheel->transform(), Disc(0.2f, 0.06f, 0.025f), toy_kit::GlossyPlastic(kSun), Vec3(0, 0, -0.24f));
  // An empty node on the wheel's own axis: its position stays the same however far the wheel turns
  // about z.
  GameObject* center = Node("DialCenter", wheel->transform(), Vec3(0, 0, -0.2f));
  auto* rotate = dial->AddComponent<ButtonRotate>();
  rotate->pencilTr = center->transform();
  rotate->audioSource = OwnSource(dial, "gadget_roll_loop", true);
}

// Two sliders in their slots and a ratchet knob that clicks round in 30-degree steps.
void BuildSliderFace(Transform* face) {
  MaterialPtr cream = toy_kit::GlossyPlastic(kCream);
  MaterialPtr dark = toy_kit::GlossyPlastic(kInk, 0.3f);
  const float rows[2] = {0.78f, 0.08f};
  const Color knobs[2] = {kSky, kCoral};
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    Piece("SlotFrame_" + n, face, RoundedBox({2.2f, 0.5f, 0.1f}, 0.12f), cream, Vec3(0, rows[i], -0.05f));
    Piece("Slot_" + n, face, RoundedBox({1.9f, 0.16f, 0.04f}, 0.07f), dark, Vec3(0, rows[i], -0.1f));
    // Starts at the right end; the first press slides it left.
    GameObject* s = Gadget("Slider_" + n, face, Vec3(0.6f, rows[i], -0.18f), {0.62f, 0.56f, 0.4f}, Vec3(0, 0, -0.04f));
    Piece("Knob", s->transform(), RoundedBox({0.52f, 0.4f, 0.22f}, 0.1f), toy_kit::GlossyPlastic(knobs[i]), Vec3(0));
    MaterialPtr grip = toy_kit::GlossyPlastic(Color::Lerp(knobs[i], Color(1, 1, 1, 1), 0.45f));
    // r doubles as the offset from the middle, giving x of -0.11, 0 and 0.11, while r + 1 makes
    // the names start at 0.
    for (int r = -1; r <= 1; ++r)
      Piece("Grip_" + std::to_string(r + 1), s->transform(), RoundedBox({0.05f, 0.28f, 0.05f}, 0.02f, 1), grip,
            Vec3(0.11f * r, 0, -0.11f));
    auto* click = s->AddComponent<ButtonClick>();
    click->audioClip = engine::sounds::Request("gadget_slide");
    // The ends are single numbers here, not vectors. With a knob 0.52 wide they keep it within
    // 0.86 of the middle, inside a slot that reaches 0.95.
    click->_default = -0.6f;
    // Matches the x at which the slider was created, its starting end.
    click->_destination = 0.6f;
  }
  const Vec3 at(0, -0.78f, 0);
  Piece("KnobSkirt", face, Ring(0.46f, 0.06f), cream, at + Vec3(0, 0, -0.03f));
  MeshPtr tick = RoundedBox({0.035f, 0.09f, 0.03f}, 0.012f, 1);
  std::vector<content::MeshPart> ticks;
  // Twelve ticks stand 360 / 12 = 30 degrees apart, one per ratchet step. Tick 3 is at 90 degrees,
  // straight above the centre, where the pointer starts.
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 12;
    ticks.push_back({tick, content::MakeTransform(at + Vec3(std::cos(a) * 0.6f, std::sin(a) * 0.6f, -0.02f),
                                                  Vec3(0, 0, a * 180 / kPi - 90))});
  }
  // The ticks already include the knob's position in their transforms, so the merged piece sits at
  // the face's origin. It hangs on the face and not on the knob, so the scale stays still while
  // the pointer moves.
  Piece("Ticks", face, content::Merge(ticks, "ratchet_ticks"), dark, Vec3(0));
  GameObject* knob = Gadget("Ratchet", face, at + Vec3(0, 0, -0.1f), {0.9f, 0.9f, 0.36f}, Vec3(0, 0, -0.06f));
  knob->transform()->SetLocalEulerAngles(Vec3(0));
  // A body with 12 sides looks the same after every 30 degrees, which leaves the pointer to show
  // the step.
  Piece("Body", knob->transform(), content::Transformed(*content::Cylinder({.radius = 0.4f, .height = 0.26f, .segments = 12, .bevel = 0.05f}),
                                                       content::MakeTransform(Vec3(0), Vec3(-90, 0, 15))),
        toy_kit::GlossyPlastic(kMint), Vec3(0));
  Piece("Pointer", knob->transform(), RoundedBox({0.07f, 0.26f, 0.05f}, 0.025f, 1), toy_kit::GlossyPlastic(kCream), Vec3(0, 0.22f, -0.14f));
  auto* ratchet = knob->AddComponent<ButtonClick>();
  ratchet->buttonType = ButtonClick::ButtonType::Rotate;
  ratchet->audioClip = engine::sounds::Request("gadget_clicker");
  ratchet->audioSource = OwnSource(knob, "gadget_ratchet", false);
}

// Three meshing gears in a row; turning any one turns all three.
void BuildGears(Transform* face, GameObject* train_host) {
  // Feeds both the outline and the half-tooth offset below; the two must agree for the teeth to
  // interlock.
  constexpr int kTeeth = 10;
  // Distance between axles. Root 0.42 plus tip 0.53 is 0.95, so the outlines leave 0.01 between a
  // tip and the root facing it.
  const float pitch = 0.96f;
  content::ExtrudeDesc ex;
  ex.outline = GearOutline(kTeeth, 0.42f, 0.53f);
  ex.depth = 0.2f;
  ex.edge_size = 0.035f;
  ex.edge_segments = 3;
  MeshPtr gear_mesh = content::Extrude(ex);
  MeshPtr axle = Disc(0.13f, 0.12f, 0.03f);
  MeshPtr window = Disc(0.1f, 0.03f, 0.0f, 20);
  const Color colours[3] = {kSun, kCoral, kSky};
  auto* train = train_host->AddComponent<GearTrain>();
  Piece("GearPlate", face, RoundedBox({2.75f, 1.2f, 0.06f}, 0.3f), toy_kit::GlossyPlastic(kCream), Vec3(0, 0.1f, -0.03f));
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    // i of 0, 1 and 2 gives x of -0.96, 0 and 0.96.
    const Vec3 at(pitch * static_cast<float>(i - 1), 0.1f, 0);
    // The box is 0.95 wide against a pitch of 0.96, so neighbouring colliders do not overlap and a
    // press belongs to one gear.
    GameObject* g = Gadget("Gear_" + n, face, at, {0.95f, 0.95f, 0.4f}, Vec3(0, 0, -0.15f));
    GameObject* wheel = Node("GearWheel_" + n, g->transform());
    // Neighbours sit half a tooth apart so their teeth interlock.
    const float phase = i == 1 ? 180.0f / kTeeth : 0.0f;
    // The middle gear's phase is 18 degrees, half of its 36-degree tooth pitch. It is applied to
    // the teeth and not to the wheel, so all three wheels start at angle 0.
    Piece("Teeth", wheel->transform(), gear_mesh, toy_kit::GlossyPlastic(colours[i]), Vec3(0, 0, -0.14f), Vec3(0, 0, phase));
    std::vector<content::MeshPart> windows;
    for (int k = 0; k < 4; ++k) {
      // Puts the windows at 45, 135, 225 and 315 degrees.
      const float a = kPi * 0.5f * static_cast<float>(k) + kPi / 4;
      windows.push_back({window, content::MakeTransform(Vec3(std::cos(a) * 0.26f, std::sin(a) * 0.26f, -0.245f))});
    }
    Piece("Windows", wheel->transform(), content::Merge(windows, "gear_windows"),
          toy_kit::GlossyPlastic(Color::Lerp(colours[i], kInk, 0.45f), 0.3f), Vec3(0));
    Piece("Axle", wheel->transform(), axle, materials::Metal(Color::Hex(0xd7dbe4)), Vec3(0, 0, -0.26f));
    GameObject* center = Node("GearCenter_" + n, wheel->transform(), Vec3(0, 0, -0.2f));
    auto* gear = g->AddComponent<FidgetCube_Gear>();
    gear->gearTr = center->transform();
    // The middle gear has the opposite sign, since meshed neighbours turn opposite ways.
    gear->direction = i == 1 ? -1 : 1;
    gear->audioSource = OwnSource(g, "gadget_roll_loop", true);
    // Gears are added from left to right, so neighbours in this list are also neighbours on the
    // face.
    train->gears.emplace_back(gear);
  }
}

// A rocker switch above a pen clicker.
void BuildRockerFace(Transform* face) {
  MaterialPtr cream = toy_kit::GlossyPlastic(kCream);
  MaterialPtr dark = toy_kit::GlossyPlastic(kInk, 0.3f);
  const Vec3 at(0, 0.5f, 0);
  Piece("RockerHousing", face, RoundedBox({1.2f, 1.1f, 0.14f}, 0.12f), cream, at + Vec3(0, 0, -0.07f));
  Piece("RockerWell", face, RoundedBox({1.0f, 0.9f, 0.04f}, 0.08f), dark, at + Vec3(0, 0, -0.14f));
  const Vec3 open(-14, 0, 0), closed(14, 0, 0);
  GameObject* rocker = Gadget("Rocker", face, at + Vec3(0, 0, -0.16f), {1.0f, 0.9f, 0.5f}, Vec3(0, 0, -0.1f));
  // The starting pose has to agree with stateOpen below, the pose for the open state.
  rocker->transform()->SetLocalEulerAngles(open);
  Piece("Body", rocker->transform(), RoundedBox({0.86f, 0.8f, 0.26f}, 0.11f), toy_kit::GlossyPlastic(kLilac), Vec3(0, 0, -0.08f));
  // The two marks lie on opposite sides of the tilt axis, so as one end of the rocker comes
  // forward the other goes back.
  Piece("MarkOn", rocker->transform(), RoundedBox({0.07f, 0.22f, 0.04f}, 0.02f, 1), toy_kit::GlossyPlastic(kCream), Vec3(0, 0.2f, -0.22f));
  Piece("MarkOff", rocker->transform(), Ring(0.09f, 0.022f, 28), toy_kit::GlossyPlastic(kCream), Vec3(0, -0.2f, -0.22f));
  auto* rock = rocker->AddComponent<Button_2>();
  rock->audioClip = engine::sounds::Request("gadget_rocker");
  rock->stateOpen = open;
  rock->stateClose = closed;

  // Pen clicker: a plunger in a chrome collar that clicks in and out.
  const Vec3 pen_at(0, -0.65f, 0);
  Piece("PenCollar", face, Ring(0.3f, 0.07f), materials::Metal(Color::Hex(0xd7dbe4)), pen_at + Vec3(0, 0, -0.05f));
  Piece("PenWell", face, Disc(0.3f, 0.04f, 0.0f), dark, pen_at + Vec3(0, 0, -0.03f));
  const Vec3 out = pen_at + Vec3(0, 0, -0.26f), in = pen_at + Vec3(0, 0, -0.1f);
  // Pushed in, the box still reaches 0.1 - 0.05 + 0.25 = 0.3 out of the face, so the pen can be
  // pressed again.
  GameObject* pen = Gadget("PenClicker", face, out, {0.56f, 0.56f, 0.5f}, Vec3(0, 0, 0.05f));
  // The plunger's back end lies 0.26 behind its origin, which is exactly how far out the pen
  // starts, so it reaches the face with no gap behind it.
  Piece("Plunger", pen->transform(), Disc(0.2f, 0.4f, 0.08f), toy_kit::GlossyPlastic(kSky), Vec3(0, 0, 0.06f));
  Piece("Tip", pen->transform(), content::Dome({.radius = 0.2f, .height = 0.08f, .segments = 28, .rings = 5, .axis = content::Axis::kNegZ}),
        toy_kit::GlossyPlastic(Color::Lerp(kSky, Color(1, 1, 1, 1), 0.4f)), Vec3(0, 0, -0.14f));
  auto* clicker = pen->AddComponent<FidgetPen>();
  // FidgetPen starts open, so this must be the pose it was created in; the first press then goes
  // to posEnd.
  clicker->posStart = out;
  clicker->posEnd = in;
  clicker->audioClip = engine::sounds::Request("pen_click");
  // The source gets no clip here, because FidgetPen passes its own clip along with each click.
  clicker->audioSource = pen->AddComponent<engine::AudioSource>();
}

// ---- Skins and buttons ---------------------------------------------------------------

engine::TexturePtr SkinTexture(const Skin& s, uint32_t seed) {
  content::NoiseDesc d;
  d.width = 128;
  d.height = 128;
  d.cells = 12;
  d.octaves = 3;
  // BuildScene passes 11 to 14, one per skin, so the skins differ in pattern as well as in colour.
  d.seed = seed;
  d.low = s.low;
  d.high = s.high;
  engine::TexturePtr t = content::NoiseTexture(d);
  t->name = s.name;
  return t;
}

// Each button hands its texture to the controller, which puts it on the body material. skins must
// follow the order of kSkins and be no longer, because one index reads both.
void BuildSkinButtons(FixgetCubeController* controller, const std::vector<engine::TexturePtr>& skins) {
  GameObject* canvas_go = toy_kit::MakeToyCanvas("SkinCanvas");

  constexpr float kSize = 72, kGap = 22;
  const int count = static_cast<int>(skins.size());
  // Four buttons take 4 * 72 + 3 * 22 = 354, which makes the tray 398 by 108.
  const float width = count * kSize + (count - 1) * kGap;
  const Vec2 tray_size(width + 44, kSize + 36);
  GameObject* tray = engine::CreateUiObject("SkinTray", canvas_go->transform());
  tray->GetComponent<engine::RectTransform>()->Place({0.5f, 0}, {0, 150}, tray_size);
  auto* tray_img = tray->AddComponent<engine::Image>();
  tray_img->SetColor(Color(1, 1, 1, 0.9f));
  // Half the height, 54 here, turns the tray's ends into half circles.
  tray_img->SetCornerRadius(tray_size.y * 0.5f);
  for (int i = 0; i < count; ++i) {
    // Centres the row on the tray: four buttons land at -141, -47, 47 and 141.
    const float x = -width * 0.5f + kSize * 0.5f + static_cast<float>(i) * (kSize + kGap);
    GameObject* go = engine::CreateUiObject(std::string("Skin_") + std::to_string(i), tray->transform());
    go->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {x, 0}, {kSize, kSize});
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(Color::Lerp(kSkins[i].low, kSkins[i].high, 0.3f));
    image->SetCornerRadius(18);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    // The listener holds a Ref and checks it on each click, so a click after the controller is
    // gone does nothing.
    engine::Ref<FixgetCubeController> target(controller);
    engine::TexturePtr skin = skins[i];
    button->on_click().AddListener([target, skin] {
      if (FixgetCubeController* c = target.get()) c->ChangeTexture2D(skin);
    });
    GameObject* dot = engine::CreateUiObject("Dot", go->transform());
    dot->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {26, 26});
    auto* dot_img = dot->AddComponent<engine::Image>();
    dot_img->SetColor(Color(1, 1, 1, 0.75f));
    dot_img->SetCornerRadius(13);
    // Keeps the dot out of pointer hits, so a press on the middle still lands on the button's own
    // image.
    dot_img->SetRaycastTarget(false);
  }
}

// ---- The scene ----------------------------------------------------------------------

void BuildScene() {
  // The cube turns in place about 19.5 units from the camera, so every pose stays between the clip
  // planes at 1 and 60. The returned camera is also the one the controller casts its touch ray
  // from.
  engine::Camera* cam = toy_kit::MakeStage({
      .background = kBackground,
      .ambient_sky = Color::Hex(0xdcd6f2),
      .ambient_ground = Color::Hex(0x9d94ad),
      .ambient_intensity = 0.95f,
      .camera_position = Vec3(0, -0.35f, -19.5f),
      .field_of_view = 32,
      .near_clip = 1,
      .far_clip = 60,
      .sun_direction = glm::normalize(Vec3(0.35f, -0.7f, 0.62f)),
      .sun_color = Color::Hex(0xfff6ec),
      .sun_intensity = 1.05f});

  std::vector<engine::TexturePtr> skins;
  // All skins are made up front, so a click on a button only swaps a texture.
  for (int i = 0; i < static_cast<int>(std::size(kSkins)); ++i) skins.push_back(SkinTexture(kSkins[i], 11u + i));
  // The controller gets this same material, so ChangeTexture2D changes the body in place. White
  // lets the skin show its own colours.
  MaterialPtr body_mat = materials::Plastic(Color(1, 1, 1, 1));
  body_mat->name = "fidget_cube_body";
  body_mat->SetFloat("_Smoothness", 0.55f);
  body_mat->main_texture = skins[0];
  // A separate material, so the panels keep the first skin when the body's texture changes.
  MaterialPtr panel = materials::Plastic(Color(0.93f, 0.93f, 0.96f, 1));
  panel->main_texture = skins[0];
  panel->SetFloat("_Smoothness", 0.4f);

  // Turned so that three faces show: the clickers, the joystick and the dial.
  GameObject* cube = GameObject::Create("FidgetCube");
  cube->transform()->SetPosition({0, 0.3f, 0});
  // The right-hand factor acts first: the cube turns 34 degrees about its y axis and is then
  // tipped by -24 about the world x axis.
  cube->transform()->SetRotation(engine::math::AngleAxis(-24, Vec3(1, 0, 0)) * engine::math::AngleAxis(34, Vec3(0, 1, 0)));
  GameObject* body = Piece("Body", cube->transform(), RoundedBox(Vec3(kCubeSize), 0.42f), body_mat, Vec3(0));
  body->SetLayer(kGadgetLayer);
  // At 3.58 across, the collider's sides lie 0.01 beneath the face frames, so gadget boxes stand
  // out in front of it.
  body->AddComponent<engine::BoxCollider>()->size = Vec3(kCubeSize - 0.02f);

  Faces f{};
  // Each normal is paired with the rotation that brings local -z onto it. The front needs none;
  // for the top, 90 degrees about x takes -z to +y.
  f.front = MakeFace("Face_Clickers", cube->transform(), Vec3(0, 0, -1), Vec3(0), panel);
  f.right = MakeFace("Face_Joystick", cube->transform(), Vec3(1, 0, 0), Vec3(0, -90, 0), panel);
  f.top = MakeFace("Face_Dial", cube->transform(), Vec3(0, 1, 0), Vec3(90, 0, 0), panel);
  f.left = MakeFace("Face_Sliders", cube->transform(), Vec3(-1, 0, 0), Vec3(0, 90, 0), panel);
  f.bottom = MakeFace("Face_Gears", cube->transform(), Vec3(0, -1, 0), Vec3(-90, 0, 0), panel);
  f.back = MakeFace("Face_Rocker", cube->transform(), Vec3(0, 0, 1), Vec3(0, 180, 0), panel);
  BuildClickers(f.front);
  BuildJoystickFace(f.right);
  BuildDial(f.top);
  BuildSliderFace(f.left);
  // The face's object is passed as well because the GearTrain component is put on it.
  BuildGears(f.bottom, f.bottom->game_object());
  BuildRockerFace(f.back);

  // Made after the gadgets, so each gadget's own step sees a release before the controller's
  // "DeAction" (the joystick springs back from its own step).
  GameObject* ctrl = GameObject::Create("FixgetCube");
  auto* controller = ctrl->AddComponent<FixgetCubeController>();
  // The default reach of 10 would end well short of the cube, which is about 19.5 units from the
  // camera.
  controller->rangeCheck = 60;
  controller->layerCheck = engine::LayerMask({kGadgetLayer});
  controller->mainCamera = cam;
  // Also the root under which Start looks for the gadgets' sources, so a gadget placed outside the
  // cube would be left out of the muting.
  controller->fixgetTrans = cube->transform();
  // Sits on the controller's object and not under the cube, which is why Start adds it to the
  // muted sources separately.
  controller->audioSource = ctrl->AddComponent<engine::AudioSource>();
  controller->_mainMaterials = body_mat;
  BuildSkinButtons(controller, skins);
}

// ---- The card picture ---------------------------------------------------------------

float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Signed distance to the outline: negative inside, 0 on the edge, positive outside. Taking abs(p)
// folds the four corners into one. With half 50 and radius 10, the point (53, 0) gives q = (13,
// -40) and so 13 + 0 - 10 = 3.
float RoundedRectDistance(Vec2 p, Vec2 half, float radius) {
  Vec2 q = glm::abs(p) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// One face of the cube as a parallelogram: origin corner and two edges, pixels.
struct CardFace {
  // The edges need not be at right angles, but they must not be parallel: PaintPicture divides by
  // their determinant.
  Vec2 origin, u, v;
  // Multiplies the face's base colour before the details go on, so details keep their own
  // brightness.
  float shade;
};

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  // Replaces whatever the buffer held. The cast comes first so that the whole product is worked
  // out in size_t and not in int.
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  // Lengths scale with the shorter side, so the cube keeps its proportions in a picture that is
  // not square.
  const float s = static_cast<float>(std::min(w, h));
  const Vec2 c(w * 0.5f, h * 0.5f);
  // Three faces of a cube seen from above right: front, right side, top.
  const Vec2 ex(s * 0.42f, -s * 0.12f), ez(s * 0.22f, s * 0.16f), ey(0, s * 0.46f);
  // The three edges add up to the diagonal from o to the far corner, and stepping back half of it
  // centres the cube. For s = 100 the sum is (64, 50), so o lies 32 left of the centre and, with
  // the small shift, 27 lower in y.
  const Vec2 o = c - (ex + ez + ey) * 0.5f + Vec2(0, -s * 0.02f);
  // The right face starts where the front's u edge ends and the top where its v edge ends, so the
  // three share their edges.
  const CardFace faces[3] = {{o, ex, ey, 1.0f}, {o + ex, ez, ey, 0.82f}, {o + ey, ex, ez, 1.12f}};
  const Color body = Color::Hex(0x9fe3cf);
  engine::content::PixelPainter painter(w, h, rgba);
  constexpr auto blend = &engine::content::PixelPainter::Mix;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The added half samples the middle of the pixel.
      const Vec2 p(x + 0.5f, y + 0.5f);
      Color col = Color::Lerp(Color::Hex(0xf6e6ff), Color::Hex(0xe2f0ff), p.y / static_cast<float>(h));
      // Soft floor shadow.
      const Vec2 sh = (p - (c + Vec2(s * 0.06f, -s * 0.36f))) / Vec2(s * 0.44f, s * 0.08f);
      blend(col, Color::Hex(0x5c4d80), 0.22f * std::clamp(1.0f - glm::length(sh), 0.0f, 1.0f));
      for (int fi = 0; fi < 3; ++fi) {
        const CardFace& f = faces[fi];
        const Vec2 d = p - f.origin;
        const float det = f.u.x * f.v.y - f.u.y * f.v.x;
        // Solves d = a * u + b * v by Cramer's rule; a and b run from 0 to 1 across the face. For
        // the front at s = 100 the determinant is 1932, and d = (21, 17) gives a = b = 966 / 1932
        // = 0.5, the middle.
        const float a = (d.x * f.v.y - d.y * f.v.x) / det, b = (f.u.x * d.y - f.u.y * d.x) / det;
        // Face-space position in "units" of a 100 x 100 face, with an approximate pixel scale.
        const Vec2 q(a * 100 - 50, b * 100 - 50);
        // Face units per pixel. Dividing a distance by it gives pixels, which Cover turns into an
        // edge about one pixel soft at any picture size.
        const float px = 100.0f / std::min(glm::length(f.u), glm::length(f.v));
        const float edge = RoundedRectDistance(q, Vec2(50), 10) / px;
        // Cover is already 0 from half a pixel out, so skipping here changes nothing in the result
        // and saves the detail work.
        if (edge > 1) continue;
        Color fc = Color::Lerp(body, Color(1, 1, 1, 1), 0.1f + 0.1f * (b - 0.5f));
        fc = Color(fc.r * f.shade, fc.g * f.shade, fc.b * f.shade, 1);
        // The larger shape's coverage times what the smaller one leaves free makes a thin outline,
        // about 2 units wide, between half-sizes 39 and 41.
        blend(fc, Color(1, 1, 1, 1), 0.35f * Cover(RoundedRectDistance(q, Vec2(41), 8) / px) *
                                         (1 - Cover(RoundedRectDistance(q, Vec2(39), 7) / px)));
        // Paints a darker rim 1.5 pixels wider than the dot, then the disc over it, then a
        // highlight. For r = 9 the highlight has radius 2.7 and sits 2.7 left and 2.7 up. The
        // order matters, as each layer covers part of the one before.
        auto dot = [&](Vec2 at, float r, Color k) {
          const float dd = (glm::length(q - at) - r) / px;
          blend(fc, Color::Lerp(k, Color(0, 0, 0, 1), 0.25f), 0.5f * Cover(dd - 1.5f));
          blend(fc, k, Cover(dd));
          blend(fc, Color(1, 1, 1, 1), 0.5f * Cover((glm::length(q - at - Vec2(-r * 0.3f, r * 0.3f)) - r * 0.3f) / px));
        };
        if (fi == 0) {  // clickers
          const Color caps[5] = {kCoral, kSun, kSky, kLilac, kMint};
          // Roughly 30 times the positions in BuildClickers, with the same colour order, so the
          // card resembles the real face.
          const Vec2 at[5] = {{-25, 15}, {0, 15}, {25, 15}, {-13, -15}, {13, -15}};
          for (int i = 0; i < 5; ++i) dot(at[i], 9, caps[i]);
        } else if (fi == 1) {  // joystick and buzzer
          dot(Vec2(0, 14), 16, kCream);
          dot(Vec2(0, 16), 9, kCoral);
          const float bz = RoundedRectDistance(q - Vec2(0, -22), Vec2(22, 11), 5) / px;
          blend(fc, kSun, Cover(bz));
        } else {  // dial
          // Painted from large to small, since a later disc covers an earlier one: the dark rim to
          // 30, the lilac dial to 26, then the two cream spots.
          const float r = glm::length(q);
          blend(fc, Color::Lerp(kLilac, kInk, 0.25f), Cover((r - 30) / px));
          blend(fc, kLilac, Cover((r - 26) / px));
          blend(fc, kCream, Cover((glm::length(q - Vec2(0, 16)) - 5) / px));
          blend(fc, kCream, Cover((r - 7) / px));
        }
        // The finished face is blended in only now, so its base and details share one soft
        // outline.
        blend(col, fc, Cover(edge));
      }
      painter.Store(x, y, col);
    }
  }
}

}  // namespace

// ---- Registration ----------------------------------------------------------------------

PL_REGISTER_SCENE(game_46, engine::SceneInfo{.index = 46, .name = "Game_46", .display_name = "Fidget Cube",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_46
