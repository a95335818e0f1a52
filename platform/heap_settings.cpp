// The C library's heap settings (mallopt, and madvise for large pages) for the programs.

#include "platform/heap_settings.h"

// Any header of the C library defines __GLIBC__; without one before the test below, it never
// holds and every setting here is left out.
#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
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

void BackHeapWithLargePages() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY) return;
  // The C library grows its main heap with brk, padded by M_TOP_PAD: one allocation larger
  // than the free top makes it take the whole stretch at once, which is then marked. (glibc's
  // own tunable for this, glibc.malloc.hugetlb, is read from the environment at start only.)
  constexpr std::size_t DefaultTopPad = 128 * 1024;
  constexpr std::size_t Probe = 1 << 20;
  mallopt(M_TOP_PAD, static_cast<int>(LargePageReach));
  void* probe = std::malloc(Probe);
  mallopt(M_TOP_PAD, static_cast<int>(DefaultTopPad));
  if (!probe) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(probe) / page * page;
  const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  // Only when the probe lies in the brk heap (not in a mapping of its own).
  if (end > start && end - start <= LargePageReach + 2 * Probe)
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
  std::free(probe);
#endif
}

void GiveBackFreeHeapTop() {
#if defined(__GLIBC__)
  malloc_trim(0);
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
