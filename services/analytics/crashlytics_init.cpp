// CrashlyticsInit: dependency check, then the SDK bring-up that starts crash reporting.
#include "services/analytics/crashlytics_init.hpp"

#include "platform/log/log.hpp"
#include "services/analytics/analytics_sdk.hpp"

#include <string>

void CrashlyticsInit::Awake() {
  analytics_sdk::CheckAndFixDependenciesAsync([](analytics_sdk::DependencyStatus status) {
    // Worker thread: bring up the SDK (and its crash reporting) or write the error line.
    if (status == analytics_sdk::DependencyStatus::Available)
      analytics_sdk::DefaultInstance();
    else
      engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                         analytics_sdk::DependencyStatusName(status));
  });
}
