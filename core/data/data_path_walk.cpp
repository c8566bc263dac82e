// Path walk over the record tables.
#include "core/data/data_path_walk.hpp"

namespace data_path_walk {
namespace {

// The record `value` must hold to step further along `path`.
DataRecord& Container(const std::any& value, const std::vector<std::string>& segments, size_t index) {
  // Index 0 means that nothing has been walked yet, so the container is the root and has no path
  // to print.
  const std::string at = index == 0 ? std::string("the document") : "\"" + Prefix(segments, index) + "\"";
  if (auto* r = std::any_cast<std::shared_ptr<DataRecord>>(&value)) {
    if (!*r) throw DataPathError("data path \"" + Prefix(segments, segments.size()) + "\": " + at + " is absent");
    return **r;
  }
  // Only records can be stepped into. With "info/vibrate/x" the value at index 2 is a bool, so "x"
  // is reported as naming no field of bool at "info/vibrate". Maps end up here too; their entries
  // are reached through the dictionary methods of DataBaseModel.
  throw DataPathError("data path \"" + Prefix(segments, segments.size()) + "\": segment \"" + segments[index] +
                      "\" names no field of " + AnyTypeName(value) + " at " + at);
}

const DataField& FieldOf(DataRecord& rec, const std::vector<std::string>& segments, size_t index) {
  const DataField* f = rec.FindField(segments[index]);
  if (!f)
    throw DataPathError("data path \"" + Prefix(segments, segments.size()) + "\": segment \"" + segments[index] +
                        "\" names no field of " + std::string(rec.RecordName()));
  // Refers into the record type's static table, so it stays valid after the walk.
  return *f;
}

}  // namespace

// The result has at least one segment, which Read and Update rely on. "info/vibrate" is cut at 4
// into "info", then the rest from 5 gives "vibrate"; "info/" gives "info" and an empty segment.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    out.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

std::string Prefix(const std::vector<std::string>& segments, size_t count) {
  std::string p;
  for (size_t i = 0; i < count && i < segments.size(); ++i) {
    if (i) p += '/';
    p += segments[i];
  }
  return p;
}

std::vector<Step> Walk(const std::shared_ptr<DataRecord>& root, const std::vector<std::string>& segments, size_t count) {
  std::vector<Step> steps;
  std::any current = root;
  for (size_t i = 0; i < count; ++i) {
    DataRecord& rec = Container(current, segments, i);
    const DataField& f = FieldOf(rec, segments, i);
    // The getter returns records as shared_ptr<DataRecord>, the form Container needs in the next
    // round.
    current = f.get(rec);
    steps.push_back({current, f.payload(rec)});
  }
  return steps;
}

std::any Read(const std::shared_ptr<DataRecord>& root, const std::vector<std::string>& segments) {
  auto steps = Walk(root, segments, segments.size());
  return steps.back().value;
}

std::vector<std::any> Update(const std::shared_ptr<DataRecord>& root, const std::vector<std::string>& segments, const std::any& dataNew) {
  const size_t n = segments.size();
  // Stops one segment short, because the last field is to be set and its container is what
  // matters.
  auto steps = Walk(root, segments, n - 1);
  // With a single segment there are no steps, so back() would be invalid and the root itself is
  // the container.
  DataRecord& last = Container(n == 1 ? std::any(root) : steps.back().value, segments, n - 1);
  const DataField& f = FieldOf(last, segments, n - 1);
  f.set(last, dataNew);
  std::vector<std::any> lsDataChange;
  for (auto& s : steps) lsDataChange.push_back(std::move(s.payload));
  // Read back after the set, so listeners get the field's own type: a const char* stored in
  // "appinfor/product" arrives as std::string.
  lsDataChange.push_back(f.payload(last));
  return lsDataChange;
}

}  // namespace data_path_walk
