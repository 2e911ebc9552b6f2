#include "platform/system/memory.h"

#include <malloc.h>

void KeepLargeBlocksApart() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);  // a fixed threshold: the allocator no longer raises it
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}

void ReturnFreeMemory() { malloc_trim(0); }
