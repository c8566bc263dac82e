/*
 * Gathers text about what lies under the pointer and draws it as a panel at the top of the frame.
 * Describe lists UI hits first and then colliders along the main camera's ray, with AddObject
 * turning each object's JSON dump into lines. Draw lays that text out afresh on every call and
 * appends its own draw list to the frame, after those already there.
 */
#include "app/debug_inspector.hpp"

#include "platform/content/font.hpp"
#include "platform/content/text_layout.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/event_system.hpp"

#include <algorithm>

namespace plumora {
namespace {

void AddObject(std::vector<std::string>& lines, const engine::GameObject* obj, const char* kind) {
  nlohmann::json j = engine::World::Current().DumpObject(obj, false);
  lines.push_back(std::string(kind) + " " + obj->name() + "  [tag " + obj->tag() + ", layer " +
                  std::to_string(obj->layer()) + "]");
  for (const auto& c : j["components"]) {
    std::string line = "  " + c["type"].get<std::string>();
    for (const auto& [k, v] : c["fields"].items()) {
      std::string text = v.dump();
      // Keeps a long value to 40 characters: 37 of its own and three dots.
      if (text.size() > 40) text = text.substr(0, 37) + "...";
      line += "  " + k + "=" + text;
      // Checked after the field is added, so a line can run past 110 by one field; the rest
      // continues under a five-space indent.
      if (line.size() > 110) {
        lines.push_back(line);
        line = "     ";
      }
    }
    // Five is the length of that indent, so a continuation that received no field is dropped.
    if (line.size() > 5) lines.push_back(line);
  }
}

}  // namespace

DebugInspector::DebugInspector() : font_(engine::content::Font::LoadDefault(false)) {}
DebugInspector::~DebugInspector() = default;

std::vector<std::string> DebugInspector::Describe(engine::Vec2 pixel) {
  std::vector<std::string> lines;
  lines.push_back("Inspector (F1)   pointer " + std::to_string(static_cast<int>(pixel.x)) + ", " +
                  std::to_string(static_cast<int>(pixel.y)));
  for (const auto& hit : engine::EventSystem::RaycastAll(pixel)) {
    if (hit.object) AddObject(lines, hit.object, "UI");
    // The limit is tested between objects, so one object is never cut short but the list may
    // exceed 40 lines. Reaching it here also skips the 3D search.
    if (lines.size() > 40) return lines;
  }
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::Ray ray = cam->ScreenPointToRay(engine::Vec3(pixel, 0));
    for (const auto& hit : engine::Physics::RaycastAll(ray, cam->far_clip, engine::kAllLayers)) {
      AddObject(lines, hit.game_object, "3D");
      if (lines.size() > 40) break;
    }
  }
  // A single line means that just the heading was added.
  if (lines.size() == 1) lines.push_back("(nothing under the pointer)");
  return lines;
}

void DebugInspector::Draw(engine::RenderFrame& frame, engine::Vec2 pixel) {
  if (!font_) return;
  engine::Vec2 size = frame.RenderSize();
  std::vector<std::string> lines = Describe(pixel);
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  // One 48th of the width, but at least 11: a width of 1080 gives 22.5, while 480 would give 10
  // and is raised to 11.
  const float font_px = std::max(11.0f, size.x / 48.0f);
  engine::content::TextLayoutDesc desc;
  desc.width = size.x - 24;
  engine::content::TextLayout layout = engine::content::LayoutText(*font_, text, font_px, desc);
  engine::UiDrawList list;
  list.canvas_size = size;
  float h = std::min(size.y - 16, layout.size.y + 16);
  engine::UiQuad panel;
  // The origin is at the bottom left, so the panel hangs from 8 pixels below the top edge. With a
  // height of 800 and text 300 high, h is 316 and the panel spans 476 to 792.
  panel.rect = {8, size.y - 8 - h, size.x - 16, h};
  panel.color = {0.08f, 0.08f, 0.12f, 0.82f};
  panel.corner_radius = 10;
  list.quads.push_back(panel);
  float left = 20, top = size.y - 16;
  for (const auto& g : layout.quads) {
    engine::UiQuad q;
    q.rect = {left + g.rect.x, top - layout.box.y + g.rect.y, g.rect.width, g.rect.height};
    // Text taller than the capped panel loses the glyphs that would fall below its lower edge.
    if (q.rect.y < panel.rect.y) continue;
    q.texture = layout.atlas;
    q.uv = g.uv;
    q.color = {0.92f, 0.96f, 1.0f, 1};
    list.quads.push_back(q);
  }
  frame.ui.push_back(std::move(list));
}

}  // namespace plumora
