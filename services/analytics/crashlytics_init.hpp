// CrashlyticsInit: starts crash reporting when its scene opens: the SDK's
// dependency check, then (when all is available) the SDK's default app,
// whose bring-up logs the reports of earlier crashes and installs the
// crash handlers (reports go to crashes/ in the data folder).
#pragma once

#include "platform/scene/component.hpp"

class CrashlyticsInit : public engine::Component {
  PL_COMPONENT(CrashlyticsInit)

 public:
  /// Starts the dependency check; its completion runs on a worker thread.
  void Awake() override;

  // No state fields.
};
