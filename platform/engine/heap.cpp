// Heap tuning; see the header.
#include "platform/engine/heap.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::heap {

void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
#endif
}

void ReturnFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine::heap
