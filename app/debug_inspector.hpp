// Debug inspector (F1): a panel listing the objects under the pointer (UI
// widgets and 3D colliders) with their components and declared fields, fed
// by the same data as the scene dump.
#pragma once

#include "platform/render/render_frame.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine::content {
class Font;
}

namespace plumora {

class DebugInspector {
 public:
  DebugInspector();
  ~DebugInspector();
  /// Lines describing what lies under `pixel` (screen pixels, origin bottom left).
  static std::vector<std::string> Describe(engine::Vec2 pixel);
  /// Adds the panel to `frame` (canvas in render pixels).
  void Draw(engine::RenderFrame& frame, engine::Vec2 pixel);

 private:
  std::shared_ptr<engine::content::Font> font_;
};

}  // namespace plumora
