#pragma once
// The bytes the program holds on the heap right now, from whichever allocator the build uses: the
// sanitizers' own under AddressSanitizer, the C library's otherwise.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace tolva {

inline std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;  // large blocks are mapped apart from the heap
#endif
}

}  // namespace tolva
