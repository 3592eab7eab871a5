#pragma once
// The bytes the program holds on the heap right now, from whichever allocator the build uses: the
// sanitizers' own under AddressSanitizer, the C library's otherwise.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace tolva {

inline std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace tolva
