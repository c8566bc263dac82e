// Process heap tuning. glibc raises its bound for blocks that get a mapping of their own each time such a
// block is freed, so after a few scene changes textures, atlases and sounds of megabytes land inside the
// heap, where a block freed later stays resident behind live neighbours. A fixed bound keeps every large
// block in its own mapping (freed at once); free pages left inside the heap go back after a scene change.
// Elsewhere than glibc both calls do nothing.
#pragma once

#include <cstddef>

namespace engine::heap {

/// Blocks of this size and more always get their own mapping.
inline constexpr size_t kOwnMappingBytes = 256 * 1024;

/// Fixes the own-mapping bound at kOwnMappingBytes (and with it the heap's trim bound). Call once, early.
void KeepLargeBlocksApart();
/// Hands free pages inside the heap back to the system; takes a few milliseconds (after a scene change).
void ReturnFreePages();

}  // namespace engine::heap
