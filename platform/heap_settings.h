#pragma once
// The C library's heap as the programs want it: memory given back is kept for the next load.

namespace kivo {

// Called once at program start, before anything is loaded. A load takes tens of megabytes in
// pieces of up to a few megabytes (a file's bytes, an object's primitive list); by default the
// C library hands pieces that large straight back to the system when freed and trims the top of
// its heap, so the next load (after a clear, or the next file) has every page faulted in and
// cleared again. Here they stay in the heap for reuse. Does nothing where the C library is not
// glibc.
void KeepFreedMemoryForReuse();

// The heap's next stretch of address space (up to LargePageReach) asks the system for large
// pages, where it gives them on request (Linux's transparent huge pages in "madvise" mode): a
// first load fills tens of megabytes of fresh heap, and faulting them in 4 KiB at a time was
// most of what made the first load of a process slower than the ones after it. Call once at
// program start, on the main thread, before anything is loaded. Nothing is done where the
// process's address space is limited (the stretch is reserved up front), nor where the C
// library is not glibc or the system has no such pages.
inline constexpr unsigned long LargePageReach = 128ul << 20;
void BackHeapWithLargePages();

// Gives the free space at the heap's top back to the system, so that a bound on the address
// space set next counts only memory in use.
void GiveBackFreeHeapTop();

// One heap arena for all threads, where a process must stay within a small address space: each
// further arena reserves tens of megabytes up front. Does nothing where the C library is not
// glibc.
void UseOneHeapArena();

// UseOneHeapArena where the process's address space is bounded (RLIMIT_AS, `ulimit -v`): there
// the arenas of a few worker threads would take most of it, and a worker that cannot have one
// gets each piece of memory as a mapping of its own, so that a load or an export side by side
// would run out where one thread alone does not.
void UseOneHeapArenaWhereAddressSpaceIsBounded();

}  // namespace kivo
