// An allocator that fails as a full heap would, below the program: preloaded (LD_PRELOAD) into
// the built program by the tests, it makes malloc and its kin return null with ENOMEM for every
// request of TOLVA_FAIL_FROM_BYTES bytes or more (default 1024) once it is armed. It arms on
// SIGUSR1, so a test can let the program start and then pull the memory from under it; or, with
// TOLVA_FAIL_FROM_ALLOCATION=N, at the N-th request (counted from 1 as the process starts), so
// that memory runs out at any chosen moment of the start.

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

volatile sig_atomic_t armed = 0;
std::size_t failFrom = 1024;
// Requests until the allocator arms itself; 0: only SIGUSR1 arms it. Counted without a lock: the
// count is exact while one thread allocates, as the start does.
unsigned long long requestsToArming = 0;

extern "C" void arm(int) {
  armed = 1;
}

__attribute__((constructor)) void setUp() {
  if (const char* bytes = std::getenv("TOLVA_FAIL_FROM_BYTES")) {
    failFrom = std::strtoull(bytes, nullptr, 10);
  }
  if (const char* request = std::getenv("TOLVA_FAIL_FROM_ALLOCATION")) {
    requestsToArming = std::strtoull(request, nullptr, 10);
  }
  signal(SIGUSR1, arm);
}

bool refused(std::size_t size) {
  if (requestsToArming != 0 && --requestsToArming == 0) {
    armed = 1;
  }
  if (armed != 0 && size >= failFrom) {
    errno = ENOMEM;
    return true;
  }
  return false;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  return refused(size) ? nullptr : __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  return refused(count * size) ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
  return refused(size) ? nullptr : __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
  return refused(size) ? nullptr : __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  void* result = memalign(alignment, size);
  if (result == nullptr) {
    return ENOMEM;
  }
  *block = result;
  return 0;
}

}  // extern "C"
