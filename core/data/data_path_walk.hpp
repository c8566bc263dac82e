// The walk of a slash-separated data path through the stored records: each
// segment names a public field (exact, case-sensitive) of the record reached
// so far. Empty segments count ("a//b" has an empty middle segment). Used by
// DataBaseModel; errors are DataPathError (no such field, absent object) and
// DataCastError (a value of the wrong type for the field).
#pragma once

#include "core/data/data_record.hpp"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace data_path_walk {

/// Splits at every "/"; "" gives one empty segment.
std::vector<std::string> SplitPath(const std::string& path);

/// One value reached by the walk.
struct Step {
  std::any value;    // as the getter returns it (records as std::shared_ptr<DataRecord>)
  std::any payload;  // as triggers pass it (records as raw pointers of their type)
};

/// The values reached after each of the first `count` segments, starting at `root`.
std::vector<Step> Walk(const std::shared_ptr<DataRecord>& root, const std::vector<std::string>& segments, size_t count);

/// The value at the end of the path.
std::any Read(const std::shared_ptr<DataRecord>& root, const std::vector<std::string>& segments);

/// Stores `dataNew` in the last field of the path and returns the trigger payloads:
/// the containers reached after s1..s(n-1), then the stored value. Nothing is stored on error.
std::vector<std::any> Update(const std::shared_ptr<DataRecord>& root, const std::vector<std::string>& segments, const std::any& dataNew);

/// Path text of the first `count` segments ("info", "info/vibrate").
std::string Prefix(const std::vector<std::string>& segments, size_t count);

}  // namespace data_path_walk
