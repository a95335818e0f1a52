// The C library's heap settings (mallopt) for the programs.

#include "platform/heap_settings.h"

#include <sys/resource.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kivo {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Pieces up to 64 MiB come from the heap, not from a mapping of their own that is unmapped
  // when freed; up to 256 MiB free at the heap's top stays there. (Setting either turns off the
  // library's own moving of the mapping threshold.)
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

void UseOneHeapArena() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

void UseOneHeapArenaWhereAddressSpaceIsBounded() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) UseOneHeapArena();
}

}  // namespace kivo
