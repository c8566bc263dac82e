// Key of one shape pair (bodies ordered by index), used by both physics
// backends to track contacts and trigger overlaps between steps.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct ShapePairKey {
  uint32_t a = 0, b = 0;    // body indices, a < b
  int32_t sa = 0, sb = 0;   // shape indices in those bodies
  bool operator==(const ShapePairKey&) const = default;
};

struct ShapePairKeyHash {
  size_t operator()(const ShapePairKey& k) const {
    uint64_t h = (uint64_t(k.a) << 32) ^ k.b;
    h ^= (uint64_t(uint32_t(k.sa)) << 40) ^ (uint64_t(uint32_t(k.sb)) << 8);
    h *= 0x9E3779B97F4A7C15ull;
    return size_t(h ^ (h >> 29));
  }
};

}  // namespace engine
