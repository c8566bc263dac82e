// An allocator for large sample buffers: blocks of a megabyte and more are
// mapped straight from the system and unmapped when freed, so that the memory
// of a long render or of a closed toy's loops goes back to the system whatever
// thread made or freed it (the general heap keeps such blocks in per-thread
// arenas). Smaller blocks use the general heap.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <new>

namespace engine {

template <class T>
struct PageAllocator {
  using value_type = T;
  static constexpr std::size_t kMappedBytes = std::size_t{1} << 20;

  PageAllocator() = default;
  template <class U>
  PageAllocator(const PageAllocator<U>&) {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kMappedBytes) return static_cast<T*>(::operator new(bytes));
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kMappedBytes)
      ::operator delete(p);
    else
      munmap(p, bytes);
  }
  template <class U>
  bool operator==(const PageAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
