// The vendor analytics stand-in: custom events appended to analytics/vendor.jsonl.
#include "services/analytics/vendor_analytics.hpp"

namespace vendor_analytics {

AnalyticsEventLog& EventLog() {
  static AnalyticsEventLog log("analytics/vendor.jsonl");
  return log;
}

std::string CustomEvent(const std::string& name, const AnalyticsParams& params) {
  EventLog().Append(name, params);
  return "Ok";
}

}  // namespace vendor_analytics
