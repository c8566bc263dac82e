// Introspection of component state. A component lists its state fields once,
// beside the class:  PL_FIELDS(m_Distance_Check, isRotate, target)
// and the engine can then dump them (scene dump, debug inspector).
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/preprocessor.hpp"
#include "platform/scene/ref.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
struct AudioClip;

/// Name of the object a reference points at (for dumps); null when absent.
nlohmann::json RefToJson(const Object* obj);

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T, class = void> struct HasName : std::false_type {};
template <class T> struct HasName<T, std::void_t<decltype(std::declval<const T&>().name)>> : std::true_type {};
template <class T, class = void> struct HasFieldsJson : std::false_type {};
template <class T> struct HasFieldsJson<T, std::void_t<decltype(std::declval<const T&>().FieldsJson())>> : std::true_type {};
}  // namespace detail

/// Converts a field value to JSON for dumps. Unknown types dump as their kind.
/// A float as the shortest decimal that reads back as the same float (0.378f dumps as 0.378).
double ShortestDecimal(float v);

template <class T>
nlohmann::json FieldToJson(const T& v) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, float>) {
    return ShortestDecimal(v);
  } else if constexpr (std::is_same_v<D, bool> || std::is_arithmetic_v<D> || std::is_same_v<D, std::string>) {
    return v;
  } else if constexpr (std::is_enum_v<D>) {
    return static_cast<long long>(v);
  } else if constexpr (std::is_same_v<D, Vec2>) {
    return {ShortestDecimal(v.x), ShortestDecimal(v.y)};
  } else if constexpr (std::is_same_v<D, Vec3>) {
    return {ShortestDecimal(v.x), ShortestDecimal(v.y), ShortestDecimal(v.z)};
  } else if constexpr (std::is_same_v<D, Vec4>) {
    return {ShortestDecimal(v.x), ShortestDecimal(v.y), ShortestDecimal(v.z), ShortestDecimal(v.w)};
  } else if constexpr (std::is_same_v<D, Quat>) {
    Vec3 e = math::ToEuler(v);
    return {ShortestDecimal(e.x), ShortestDecimal(e.y), ShortestDecimal(e.z)};
  } else if constexpr (std::is_same_v<D, Color>) {
    return {ShortestDecimal(v.r), ShortestDecimal(v.g), ShortestDecimal(v.b), ShortestDecimal(v.a)};
  } else if constexpr (detail::IsRef<D>::value) {
    return RefToJson(v.object());
  } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>) {
    return RefToJson(v);
  } else if constexpr (detail::IsVector<D>::value) {
    // Long arrays (vertex data) dump as their length and first entries, keeping dumps readable.
    constexpr size_t kFull = 64, kHead = 8;
    nlohmann::json arr = nlohmann::json::array();
    for (size_t i = 0; i < v.size() && (v.size() <= kFull || i < kHead); ++i) arr.push_back(FieldToJson(v[i]));
    if (v.size() <= kFull) return arr;
    return {{"length", v.size()}, {"head", arr}};
  } else if constexpr (detail::IsOptional<D>::value) {
    return v ? FieldToJson(*v) : nlohmann::json();
  } else if constexpr (detail::IsMap<D>::value) {
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& [k, val] : v) arr.push_back({FieldToJson(k), FieldToJson(val)});
    return arr;
  } else if constexpr (detail::IsSharedPtr<D>::value) {
    using E = typename D::element_type;
    if (!v) return nullptr;
    if constexpr (detail::HasFieldsJson<E>::value) {
      return v->FieldsJson();
    } else if constexpr (detail::HasName<E>::value) {
      return v->name;
    } else {
      return "<object>";
    }
  } else if constexpr (detail::HasFieldsJson<D>::value) {
    return v.FieldsJson();
  } else {
    return "<opaque>";
  }
}

/// Receives the declared fields of a component.
class FieldVisitor {
 public:
  explicit FieldVisitor(nlohmann::json& out) : out_(out) {}
  template <class T>
  void Field(const char* name, const T& value) {
    out_[name] = FieldToJson(value);
  }

 private:
  nlohmann::json& out_;
};

}  // namespace engine

#define PL_FIELD_VISIT_(f) v_.Field(#f, f);
/// Declares the state fields of a component, in order, for dumps.
#define PL_FIELDS(...)                                              \
 public:                                                            \
  void VisitFields(::engine::FieldVisitor& v_) const override {     \
    PL_FOR_EACH(PL_FIELD_VISIT_, __VA_ARGS__)                       \
  }                                                                 \
                                                                    \
 private:

/// For plain records (not components): a FieldsJson() member listing fields.
#define PL_RECORD_FIELDS(...)                                       \
  nlohmann::json FieldsJson() const {                               \
    nlohmann::json j_ = nlohmann::json::object();                   \
    ::engine::FieldVisitor v_(j_);                                  \
    PL_FOR_EACH(PL_FIELD_VISIT_, __VA_ARGS__)                       \
    return j_;                                                      \
  }
