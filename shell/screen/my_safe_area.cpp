// MySafeArea: vertical safe-area insets of a panel.
#include "shell/screen/my_safe_area.hpp"

#include "platform/engine/screen.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/rect_transform.hpp"

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// Shortest text that reads back as the same float, as a log shows numbers.
std::string NumberText(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string VectorText(engine::Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return buf;
}

}  // namespace

void MySafeArea::Start() {
  canvasScaler = engine::World::Current().FindObjectOfType<engine::CanvasScaler>();
  ApplyVerticalSafeArea();
}

void MySafeArea::Update() {
  // A resize or F11 changes the display and so the insets.
  if (engine::Screen::safe_area() == appliedSafe_ && engine::Screen::display_height() == appliedHeight_) return;
  ApplyVerticalSafeArea();
}

void MySafeArea::ApplyVerticalSafeArea() {
  engine::Rect safe = engine::Screen::safe_area();
  appliedSafe_ = safe;
  appliedHeight_ = engine::Screen::display_height();
  float h = static_cast<float>(engine::Screen::display_height());
  float topFraction = (h - (safe.y + safe.height)) / h;

  if (!canvasScaler) throw std::runtime_error("MySafeArea: no canvas scaler in the loaded scenes");
  engine::Vec2 ref = canvasScaler->reference_resolution();
  bottomUnits = (safe.y / h) * ref.y;
  topUnits = topFraction * ref.y;

  const std::string sep = " ||||| ";
  const std::string line = NumberText(h) + sep + NumberText(safe.y) + sep + NumberText(safe.height) + sep +
                           VectorText(ref) + sep + NumberText(topUnits) + sep + NumberText(topFraction);
  // Every panel of every scene applies the same insets: the log says so when they change, not each time.
  static std::string lastLogged;
  if (line != lastLogged) {
    engine::Log::Info(NumberText(topFraction));
    engine::Log::Info(line);
    lastLogged = line;
  }

  auto* rt = GetComponent<engine::RectTransform>();
  if (!rt) return;
  rt->SetOffsetMin(engine::Vec2(rt->offset_min().x, bottomUnits));
  rt->SetOffsetMax(engine::Vec2(rt->offset_max().x, -topUnits));
}
