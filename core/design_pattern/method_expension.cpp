// MethodExpension: key parsing with the checks of a strict Int32 parse
// (surrounding white space and one leading sign allowed).
#include "core/design_pattern/method_expension.hpp"

#include <cctype>
#include <cstdint>
#include <limits>

// Parses the text between the first two underscores by hand, so that bad format and out-of-range
// values raise different exceptions. "K_ -12 _x" is trimmed to "-12", loses its sign, accumulates
// 12 and returns -12.
int MethodExpension::FromKey(const std::string& obj) {
  size_t first = obj.find('_');
  if (first == std::string::npos)
    throw std::out_of_range("FromKey: \"" + obj + "\" has no '_' (index was outside the bounds of the array)");
  size_t second = obj.find('_', first + 1);
  // For "K_7_9", first is 1 and second is 3, so the length is 1 and the piece is "7".
  std::string_view piece = std::string_view(obj).substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);

  auto is_space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!piece.empty() && is_space(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && is_space(piece.back())) piece.remove_suffix(1);
  bool negative = false;
  if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
    negative = piece.front() == '-';
    piece.remove_prefix(1);
  }
  // Catches "K_" as well as a lone sign such as "K_-".
  if (piece.empty()) throw KeyFormatError("Input string was not in a correct format.");
  int64_t value = 0;
  bool overflow = false;
  for (char c : piece) {
    if (c < '0' || c > '9') throw KeyFormatError("Input string was not in a correct format.");
    if (!overflow) {
      value = value * 10 + (c - '0');
      // 2147483648 must pass here because it is the magnitude of the minimum; without a minus sign
      // the final check rejects it. Once the flag is set, accumulation stops, but the loop still
      // finds later non-digits.
      if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) overflow = true;
    }
  }
  if (negative) value = -value;
  if (overflow || value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
    throw std::overflow_error("Value was either too large or too small for an Int32.");
  return static_cast<int>(value);
}
