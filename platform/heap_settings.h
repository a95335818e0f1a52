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
