// With glibc, blocks above the mmap threshold are mapped on their own; the threshold otherwise
// grows after each such block is freed, and then pictures decoded later stay in the heap.
#include "MemoryPolicy.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepLargeBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
