// ViewIndex and ViewConfig: the views of the overlay, the order in which
// ViewMgr creates them, and the parameter base class they receive.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// The full-screen views; PlayView keeps the value 7.
enum class ViewIndex : int32_t { EmptyView = 0, StartView = 1, PlayView = 7 };

/// Name of a view index ("StartView"); the resource path is "View/" followed by it.
std::string ViewIndexName(ViewIndex index);

/// The views created at start, in order.
struct ViewConfig {
  static inline const std::vector<ViewIndex> viewIndices = {ViewIndex::EmptyView, ViewIndex::StartView,
                                                            ViewIndex::PlayView};
};

/// Base of view parameters (every caller passes none).
class ParamView {
 public:
  virtual ~ParamView() = default;
};

/// A completion step with one argument of any type (always absent for views and dialogs).
using ObjectAction = std::function<void(const std::any&)>;
