// DataRecord: table-driven field look-up and JSON form of the stored records.
#include "core/data/data_record.hpp"

#include <cxxabi.h>

#include <cstdlib>

// Looks up, writes and reads record fields purely through the table that Fields() returns, so a
// new record type needs no code here. ToJson and FromJson handle a whole record, while MergeJson
// takes what fits and reports the rest. AnyTypeName supplies the type names for error messages.
const DataField* DataRecord::FindField(std::string_view name) const {
  for (const DataField& f : Fields())
    if (f.name == name) return &f;
  return nullptr;
}

nlohmann::ordered_json DataRecord::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const DataField& f : Fields()) j[f.name] = f.to_json(*this);
  return j;
}

void DataRecord::FromJson(const nlohmann::ordered_json& j) {
  if (!j.is_object()) throw DataFormatError(std::string(RecordName()) + " should be a JSON object, found " + j.type_name());
  for (const DataField& f : Fields()) {
    auto it = j.find(f.name);
    // A throw here leaves the earlier fields already replaced; RecordFromJsonText reads into a new
    // record, so the half-read one is dropped.
    f.from_json(*this, it == j.end() ? nullptr : &*it);
  }
}

void DataRecord::MergeJson(const nlohmann::ordered_json& j, std::vector<std::string>* rejected,
                           const std::string& prefix) {
  if (!j.is_object()) {
    // The prefix ends in a slash, which is cut off: "info/" is reported as "info".
    if (rejected) rejected->push_back(prefix.empty() ? std::string(RecordName()) : prefix.substr(0, prefix.size() - 1));
    return;
  }
  for (const DataField& f : Fields()) {
    auto it = j.find(f.name);
    if (it == j.end()) continue;
    const std::string path = prefix + f.name;
    std::any value = f.get(*this);
    // Going into the record keeps its good fields: {"info": {"vibrate": "yes"}} rejects only
    // "info/vibrate". With "info": 5 the test fails, from_json throws, and the present record
    // stays.
    if (auto* sub = std::any_cast<std::shared_ptr<DataRecord>>(&value); sub && *sub && it->is_object()) {
      (*sub)->MergeJson(*it, rejected, path + "/");
      continue;
    }
    try {
      f.from_json(*this, &*it);  // stores nothing when the value does not fit
    } catch (const DataFormatError&) {
      if (rejected) rejected->push_back(path);
    }
  }
}

std::string AnyTypeName(const std::any& value) {
  if (!value.has_value()) return "nothing";
  if (auto* r = std::any_cast<std::shared_ptr<DataRecord>>(&value)) return *r ? std::string((*r)->RecordName()) : "absent record";
  const std::type_info& t = value.type();
  if (t == typeid(bool)) return "bool";
  if (t == typeid(double)) return "double";
  if (t == typeid(int)) return "int";
  // Named by hand because the demangled name is the long basic_string template.
  if (t == typeid(std::string)) return "string";
  if (t == typeid(const char*)) return "const char*";
  int status = 0;
  char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : t.name();
  // __cxa_demangle allocates its result with malloc; on failure it is null, which free accepts.
  std::free(demangled);
  return name;
}
