// MethodExpension: two string helpers for keys of the form "K_<value>".
// ToKey(7) is "K_7"; FromKey("K_7") is 7. Numbers are read and written in
// the invariant format (ASCII digits, '.' as decimal point).
#pragma once

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

/// FromKey of a text whose second piece is not a decimal integer.
class KeyFormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class MethodExpension {
 public:
  /// "K_" followed by the text form of `obj` (integers in decimal, floats shortest round-trip,
  /// booleans "True"/"False", strings as they are, anything else through operator<<).
  template <class T>
  static std::string ToKey(const T& obj) {
    return "K_" + TextOf(obj);
  }

  /// Parses the second "_"-separated piece of `obj` as a signed 32-bit integer (a third piece is ignored).
  /// Throws std::out_of_range when there is no "_", KeyFormatError when the piece is not an integer,
  /// std::overflow_error ("Value was either too large or too small for an Int32.") outside the range.
  static int FromKey(const std::string& obj);

 private:
  template <class T>
  static std::string TextOf(const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
      return v ? "True" : "False";
    } else if constexpr (std::is_same_v<D, char>) {
      return std::string(1, v);
    } else if constexpr (std::is_integral_v<D>) {
      return std::to_string(v);
    } else if constexpr (std::is_floating_point_v<D>) {
      char buf[64];
      auto res = std::to_chars(buf, buf + sizeof buf, v);
      return std::string(buf, res.ptr);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(v));
    } else {
      std::ostringstream out;
      out << v;
      return out.str();
    }
  }
};
