// With glibc, blocks above the mmap threshold are mapped on their own; the threshold otherwise
// grows after each such block is freed, and then pictures decoded later stay in the heap. Free
// memory inside the heaps stays with the process until malloc_trim hands its pages back.
#include "MemoryPolicy.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#include "nest/render/TextureCache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void applyMemoryPolicy() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // A quiet moment: the pictures asked for are uploaded and their decoding buffers freed.
    nest::TextureCache::getInstance().setWhenAllIn([] { malloc_trim(0); });
#endif
}
