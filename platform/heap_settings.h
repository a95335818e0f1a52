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

}  // namespace kivo
