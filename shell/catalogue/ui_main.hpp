// UIMain: the home scene's catalogue functions: plain scene loads for the
// home screen's controls and the table of toy names by number.
#pragma once

#include "shell/catalogue/button_ui.hpp"

#include "core/design_pattern/singleton_component.hpp"

#include <string>
#include <utility>
#include <vector>

class UIMain : public TesselBase::Base::DesignPattern::SingletonComponent<UIMain> {
  PL_COMPONENT(UIMain)

 public:
  /// Ordered string map (keeps the order entries were added in).
  using StringMap = std::vector<std::pair<std::string, std::string>>;

  /// Loads buttonUI's numberScene; no view switch, no analytics.
  void Func_Load_Scene(const ButtonUI* buttonUI);
  /// Loads the scene named `nameLoad`.
  void Func_Load_Scene(const std::string& nameLoad);
  /// The toy name of number 1..47; "Dap Bong Den" for every other number.
  static std::string ReturnName(int number);
  /// `nameStr` unchanged.
  static std::string ReturnName(const std::string& nameStr);

 private:
  /// `keyValue` -> `keyValue` first, then every entry of `dics` whose key is not `keyValue`, in order.
  static StringMap ChangePos(const std::string& keyValue, const StringMap& dics);
};
