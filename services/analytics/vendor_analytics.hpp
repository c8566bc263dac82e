// The desktop stand-in of the engine vendor's analytics service: custom
// events with a name and a map of values, written as JSON lines to
// analytics/vendor.jsonl in the data folder. Main thread only.
#pragma once

#include "services/analytics/analytics_event_log.hpp"

#include <string>

namespace vendor_analytics {

/// Records a custom event; the result is what the service returns (always "Ok" here).
std::string CustomEvent(const std::string& name, const AnalyticsParams& params = {});
/// The event file.
AnalyticsEventLog& EventLog();

}  // namespace vendor_analytics
