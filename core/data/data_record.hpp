// DataRecord: base of the records of the stored document (PlayerData,
// PlayerInfo, AppInfor). Each record lists its public fields once in a small
// reflection table (name, getter and setter on std::any, JSON reader and
// writer), which gives the data store its walk by field name and the JSON
// form of the document.
//
// Values on std::any:
//   bool, double, int (32-bit), std::string     plain fields (a setter also takes const char*)
//   std::shared_ptr<DataRecord>                 a record field as the getter returns it
//   std::map<std::string, V>*                   a map field: the live map
// Setters of record fields accept std::shared_ptr<R>, std::shared_ptr<DataRecord>,
// R* or DataRecord* (of a record owned by a shared_ptr) and nullptr.
// Trigger payloads carry records as raw pointers of their own type (PlayerInfo*).
//
// JSON: keys in field order; a key naming no field is ignored; a missing key
// gives the zero value (false, 0, "", a record with zero fields, an empty map);
// a value of the wrong JSON type raises DataFormatError.
#pragma once

#include "platform/prefs/json_limits.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

class DataRecord;

/// A path segment names no field, or the walk reaches an absent object.
class DataPathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A value of the wrong type for a field or for the type asked for (an invalid cast).
class DataCastError : public std::bad_any_cast {
 public:
  explicit DataCastError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

/// Stored JSON whose shape or value types do not fit the records.
class DataFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One public field of a record.
struct DataField {
  std::string name;
  std::string type_name;  // for messages: "bool", "double", "int", "string", "PlayerInfo", "map"
  std::function<std::any(DataRecord&)> get;
  /// The value as data triggers pass it on: records as raw pointers of their type (maybe null).
  std::function<std::any(DataRecord&)> payload;
  /// Throws DataCastError for a value of another type; stores nothing then.
  std::function<void(DataRecord&, const std::any&)> set;
  std::function<nlohmann::ordered_json(const DataRecord&)> to_json;
  /// Sets the field from JSON; a null `j` pointer means "key missing" (zero value).
  std::function<void(DataRecord&, const nlohmann::ordered_json* j)> from_json;
};

using DataFieldTable = std::vector<DataField>;

class DataRecord : public std::enable_shared_from_this<DataRecord> {
 public:
  virtual ~DataRecord() = default;

  /// Simple type name ("PlayerInfo").
  virtual std::string_view RecordName() const = 0;
  /// The public fields in declaration order.
  virtual const DataFieldTable& Fields() const = 0;
  /// This record as a raw pointer of its own type, e.g. std::any(PlayerInfo*).
  virtual std::any SelfPointer() = 0;

  /// The field called `name` (exact, case-sensitive), or nullptr.
  const DataField* FindField(std::string_view name) const;
  /// JSON object, keys in field order.
  nlohmann::ordered_json ToJson() const;
  /// Replaces every field from a JSON object; throws DataFormatError when it does not fit.
  void FromJson(const nlohmann::ordered_json& j);
  /// Salvage read: sets each field whose key holds a value of the right type, going into record
  /// fields that are present; a missing key or a value that does not fit leaves the field as it
  /// was. Appends the path of every value that did not fit (`prefix` + key) to `rejected`.
  void MergeJson(const nlohmann::ordered_json& j, std::vector<std::string>* rejected, const std::string& prefix = "");
  /// Compact JSON text.
  std::string ToJsonText() const { return ToJson().dump(); }
};

/// Reads a record of type R from an std::any in any of the accepted forms (see the banner).
/// An empty std::any or a null pointer gives nullptr; anything else throws DataCastError.
template <class R>
std::shared_ptr<R> AsRecord(const std::any& value);

/// Parses compact or pretty JSON text into a new R; throws DataFormatError.
template <class R>
std::shared_ptr<R> RecordFromJsonText(const std::string& text) {
  std::string why;
  if (!engine::CheckJsonBounds(text, engine::kMaxDataFileBytes, engine::kMaxJsonDepth, &why))
    throw DataFormatError("refused: " + why);
  nlohmann::ordered_json j;
  try {
    j = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw DataFormatError(std::string("not JSON: ") + e.what());
  }
  auto r = std::make_shared<R>();
  r->FromJson(j);
  return r;
}

/// Readable name of the type an std::any holds (for messages).
std::string AnyTypeName(const std::any& value);

// --- field table helpers -----------------------------------------------------

namespace data_detail {

template <class T> struct IsSharedRecord : std::false_type {};
template <class T> struct IsSharedRecord<std::shared_ptr<T>> : std::is_base_of<DataRecord, T> {};
template <class T> struct IsStringMap : std::false_type {};
template <class V> struct IsStringMap<std::map<std::string, V>> : std::true_type {};

template <class V> const char* ScalarName() {
  if constexpr (std::is_same_v<V, bool>) return "bool";
  else if constexpr (std::is_same_v<V, double>) return "double";
  else if constexpr (std::is_same_v<V, int>) return "int";
  else return "string";
}

/// Plain value out of an std::any for a field of type V; throws DataCastError.
template <class V>
V ScalarFromAny(const std::any& value, const std::string& field) {
  if (const V* v = std::any_cast<V>(&value)) return *v;
  if constexpr (std::is_same_v<V, std::string>) {
    if (const char* const* s = std::any_cast<const char*>(&value)) return *s ? std::string(*s) : std::string();
  }
  throw DataCastError("field '" + field + "' is " + ScalarName<V>() + ", got " + AnyTypeName(value));
}

/// Plain value out of JSON; throws DataFormatError on a JSON type that does not fit V.
template <class V>
V ScalarFromJson(const nlohmann::ordered_json& j, const std::string& field) {
  auto fail = [&] {
    return DataFormatError("key \"" + field + "\" should be a JSON " + (std::is_same_v<V, bool> ? "boolean" : std::is_same_v<V, std::string> ? "string" : "number") +
                           ", found " + j.type_name());
  };
  if constexpr (std::is_same_v<V, bool>) {
    if (!j.is_boolean()) throw fail();
    return j.get<bool>();
  } else if constexpr (std::is_same_v<V, double>) {
    if (!j.is_number()) throw fail();
    return j.get<double>();
  } else if constexpr (std::is_same_v<V, int>) {
    if (j.is_number_integer()) {
      auto v = j.get<int64_t>();
      if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    } else if (j.is_number_float()) {
      double d = j.get<double>();
      // Range first: converting an out-of-range double to an integer is undefined.
      if (d >= INT32_MIN && d <= INT32_MAX && d == std::trunc(d)) return static_cast<int>(d);
    }
    throw DataFormatError("key \"" + field + "\" should be a 32-bit integer, found " + j.dump());
  } else {
    if (!j.is_string()) throw fail();
    return j.get<std::string>();
  }
}

}  // namespace data_detail

/// Table entry for member `member` of record R called `name`. Members may be bool, double, int,
/// std::string, std::shared_ptr<Record> or std::map<std::string, bool|double|int|std::string>.
template <class R, class V>
DataField MakeDataField(const char* name, V R::*member) {
  DataField f;
  f.name = name;
  std::string field = name;
  if constexpr (data_detail::IsSharedRecord<V>::value) {
    using Sub = typename V::element_type;
    f.type_name = std::string(Sub().RecordName());
    f.get = [member](DataRecord& r) -> std::any {
      return std::static_pointer_cast<DataRecord>(static_cast<R&>(r).*member);
    };
    f.payload = [member](DataRecord& r) -> std::any { return static_cast<Sub*>((static_cast<R&>(r).*member).get()); };
    f.set = [member](DataRecord& r, const std::any& v) { static_cast<R&>(r).*member = AsRecord<Sub>(v); };
    f.to_json = [member](const DataRecord& r) -> nlohmann::ordered_json {
      const V& sub = static_cast<const R&>(r).*member;
      return sub ? sub->ToJson() : nlohmann::ordered_json(nullptr);
    };
    f.from_json = [member, field](DataRecord& r, const nlohmann::ordered_json* j) {
      auto sub = std::make_shared<Sub>();
      if (j) {
        if (!j->is_object()) throw DataFormatError("key \"" + field + "\" should be a JSON object, found " + j->type_name());
        sub->FromJson(*j);
      }
      static_cast<R&>(r).*member = std::move(sub);
    };
  } else if constexpr (data_detail::IsStringMap<V>::value) {
    using E = typename V::mapped_type;
    f.type_name = "map";
    f.get = [member](DataRecord& r) -> std::any { return &(static_cast<R&>(r).*member); };
    f.payload = f.get;
    f.set = [member, field](DataRecord& r, const std::any& v) {
      if (const V* m = std::any_cast<V>(&v)) {
        static_cast<R&>(r).*member = *m;
      } else if (V* const* p = std::any_cast<V*>(&v); p && *p) {
        if (*p != &(static_cast<R&>(r).*member)) static_cast<R&>(r).*member = **p;
      } else {
        throw DataCastError("field '" + field + "' is a map, got " + AnyTypeName(v));
      }
    };
    f.to_json = [member](const DataRecord& r) -> nlohmann::ordered_json {
      nlohmann::ordered_json out = nlohmann::ordered_json::object();
      for (const auto& [k, e] : static_cast<const R&>(r).*member) out[k] = e;
      return out;
    };
    f.from_json = [member, field](DataRecord& r, const nlohmann::ordered_json* j) {
      V m;
      if (j) {
        if (!j->is_object()) throw DataFormatError("key \"" + field + "\" should be a JSON object, found " + j->type_name());
        for (const auto& [k, e] : j->items()) m[k] = data_detail::ScalarFromJson<E>(e, field + "/" + k);
      }
      static_cast<R&>(r).*member = std::move(m);
    };
  } else {
    static_assert(std::is_same_v<V, bool> || std::is_same_v<V, double> || std::is_same_v<V, int> || std::is_same_v<V, std::string>,
                  "record fields are bool, double, int, std::string, records or string maps");
    f.type_name = data_detail::ScalarName<V>();
    f.get = [member](DataRecord& r) -> std::any { return static_cast<R&>(r).*member; };
    f.payload = f.get;
    f.set = [member, field](DataRecord& r, const std::any& v) {
      static_cast<R&>(r).*member = data_detail::ScalarFromAny<V>(v, field);
    };
    f.to_json = [member](const DataRecord& r) -> nlohmann::ordered_json { return static_cast<const R&>(r).*member; };
    f.from_json = [member, field](DataRecord& r, const nlohmann::ordered_json* j) {
      static_cast<R&>(r).*member = j ? data_detail::ScalarFromJson<V>(*j, field) : V{};
    };
  }
  return f;
}

/// Boilerplate of a concrete record: name, table and self pointer. The table is built by
/// `static DataFieldTable MakeFields()` defined by the record.
#define PL_DATA_RECORD(T)                                                       \
 public:                                                                        \
  std::string_view RecordName() const override { return #T; }                   \
  const DataFieldTable& Fields() const override {                               \
    static const DataFieldTable table = MakeFields();                           \
    return table;                                                               \
  }                                                                             \
  std::any SelfPointer() override { return this; }                              \
                                                                                \
 private:

template <class R>
std::shared_ptr<R> AsRecord(const std::any& value) {
  static_assert(std::is_base_of_v<DataRecord, R>, "AsRecord reads records");
  if (!value.has_value()) return nullptr;
  auto from_base = [&](const std::shared_ptr<DataRecord>& base) -> std::shared_ptr<R> {
    if (!base) return nullptr;
    auto r = std::dynamic_pointer_cast<R>(base);
    if (!r) throw DataCastError("expected " + std::string(R().RecordName()) + ", got " + std::string(base->RecordName()));
    return r;
  };
  auto from_raw = [&](DataRecord* raw) -> std::shared_ptr<R> {
    if (!raw) return nullptr;
    std::shared_ptr<DataRecord> owned = raw->weak_from_this().lock();
    if (!owned) throw DataCastError(std::string(raw->RecordName()) + " record is not owned by a shared_ptr");
    return from_base(owned);
  };
  if (auto* p = std::any_cast<std::shared_ptr<R>>(&value)) return *p;
  if (auto* p = std::any_cast<std::shared_ptr<DataRecord>>(&value)) return from_base(*p);
  if (auto* p = std::any_cast<R*>(&value)) return from_raw(*p);
  if (auto* p = std::any_cast<DataRecord*>(&value)) return from_raw(*p);
  if (std::any_cast<std::nullptr_t>(&value)) return nullptr;
  throw DataCastError("expected " + std::string(R().RecordName()) + ", got " + AnyTypeName(value));
}
