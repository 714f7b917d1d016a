/*
 * Hands the C library's allocator three limits: 512 MB, 1 GB and 32 MB.
 */
#include "sDVMemory.h"

#include <malloc.h>

void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 512 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 32 << 20);
}
