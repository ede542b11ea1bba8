#include "platform/memory.h"

// Any C library header defines __GLIBC__ when it is glibc; without one first the checks below would
// quietly compile to nothing.
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tessera {

void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void KeepAllocatorLean() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace tessera
