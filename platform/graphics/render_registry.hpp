// The render system's registry of the components it draws: each registered
// class adds itself on construction (copies included) and leaves on
// destruction, in creation order, so a frame walks only its own kind instead
// of casting every component of the world.
//
//   class Light final : public Component, public RenderRegistered<Light> { ... };
//   for (Light* l : RenderRegistered<Light>::All()) ...
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class RenderRegistered {
 public:
  /// Every live instance, oldest first (inactive and disabled ones included).
  static const std::vector<T*>& All() { return List(); }

 protected:
  RenderRegistered() { List().push_back(static_cast<T*>(this)); }
  RenderRegistered(const RenderRegistered&) : RenderRegistered() {}
  RenderRegistered& operator=(const RenderRegistered&) { return *this; }
  ~RenderRegistered() {
    auto& list = List();
    auto it = std::find(list.rbegin(), list.rend(), static_cast<T*>(this));
    if (it != list.rend()) list.erase(std::next(it).base());
  }

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace engine
