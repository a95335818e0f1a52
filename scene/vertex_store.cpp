// The blocks of the vertex stores, and the blocks cleared stores gave back, kept for the next.

#include "scene/vertex_store.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace kivo {

// Sits in front of the data of every block; its alignment is that of the data's start.
struct alignas(std::max_align_t) VertexStore::BlockHeader {
  BlockHeader* Previous;
  std::size_t DataBytes;
};

namespace {

using BlockHeader = VertexStore::BlockHeader;

void FreeBlock(BlockHeader* block) noexcept { ::operator delete(block); }

// Blocks of the growing sizes that cleared stores gave back, kept for the stores to come: a
// scene loaded after clearing one would otherwise have its memory go back to the system and be
// faulted in again page by page, which costs more than the heap calls the store saves. Up to
// KeptBytesLimit is kept; the rest goes back to the heap.
class SpareBlocks {
 public:
  static constexpr std::size_t KeptBytesLimit = std::size_t{64} << 20;

  constexpr SpareBlocks() = default;
  ~SpareBlocks() {
    for (BlockHeader*& list : lists_) {
      while (list) {
        BlockHeader* next = list->Previous;
        FreeBlock(list);
        list = next;
      }
    }
  }

  // A kept block of exactly dataBytes bytes, or nullptr.
  BlockHeader* Take(std::size_t dataBytes) noexcept {
    BlockHeader*& list = lists_[SizeClass(dataBytes)];
    BlockHeader* block = list;
    if (block) {
      list = block->Previous;
      keptBytes_ -= dataBytes;
    }
    return block;
  }

  // Keeps the block when there is room, else frees it.
  void Give(BlockHeader* block) noexcept {
    if (!IsGrowingSize(block->DataBytes) || keptBytes_ + block->DataBytes > KeptBytesLimit) {
      FreeBlock(block);
      return;
    }
    BlockHeader*& list = lists_[SizeClass(block->DataBytes)];
    block->Previous = list;
    list = block;
    keptBytes_ += block->DataBytes;
  }

  static bool IsGrowingSize(std::size_t dataBytes) {
    for (std::size_t size = VertexStore::FirstBlockBytes; size <= VertexStore::LargestBlockBytes;
         size *= 2)
      if (size == dataBytes) return true;
    return false;
  }

 private:
  static std::size_t SizeClass(std::size_t dataBytes) {
    std::size_t k = 0;
    while ((VertexStore::FirstBlockBytes << k) < dataBytes) ++k;
    return k;
  }

  static constexpr std::size_t SizeClassCount = 3;  // 16 KiB, 32 KiB, 64 KiB
  static_assert((VertexStore::FirstBlockBytes << (SizeClassCount - 1)) ==
                VertexStore::LargestBlockBytes);
  BlockHeader* lists_[SizeClassCount] = {};
  std::size_t keptBytes_ = 0;
};

// One set for the process, shared under a lock: a load's workers fill stores that the thread
// clearing the scene gives back later. Not one set per thread: a thread_local with a destructor
// is registered on a thread's first use of it, and glibc ends the program when that
// registration finds no memory ("failed to register TLS destructor"). A store destroyed after the
// set, at exit, frees its blocks directly.
struct ProcessSpareBlocks : SpareBlocks {
  ~ProcessSpareBlocks() {
    std::lock_guard lock(Mutex);
    Gone = true;
  }
  std::mutex Mutex;
  bool Gone = false;
};
ProcessSpareBlocks spareBlocks;

}  // namespace

VertexStore::~VertexStore() {
  std::lock_guard lock(spareBlocks.Mutex);
  while (blocks_) {
    BlockHeader* previous = blocks_->Previous;
    if (spareBlocks.Gone) {
      FreeBlock(blocks_);
    } else {
      spareBlocks.Give(blocks_);
    }
    blocks_ = previous;
  }
}

void VertexStore::Destroy(VertexStore* store) noexcept { delete store; }

std::byte* VertexStore::AddBlock(std::size_t dataBytes) {
  if (dataBytes > static_cast<std::size_t>(-1) - sizeof(BlockHeader)) throw std::bad_alloc();
  BlockHeader* block = nullptr;
  if (SpareBlocks::IsGrowingSize(dataBytes)) {
    std::lock_guard lock(spareBlocks.Mutex);
    if (!spareBlocks.Gone) block = spareBlocks.Take(dataBytes);
  }
  if (!block) block = static_cast<BlockHeader*>(::operator new(sizeof(BlockHeader) + dataBytes));
  block->Previous = blocks_;
  block->DataBytes = dataBytes;
  blocks_ = block;
  ++blockCount_;
  return reinterpret_cast<std::byte*>(block + 1);
}

namespace {

std::byte* AlignUp(std::byte* p, std::size_t alignment) {
  auto address = reinterpret_cast<std::uintptr_t>(p);
  return p + (alignment - address % alignment) % alignment;
}

}  // namespace

void* VertexStore::AllocateInNewBlock(std::size_t bytes, std::size_t alignment) {
  // A fresh block's data start is aligned for any ordinary type; a stricter alignment needs
  // room to move the start up.
  std::size_t slack = alignment > alignof(BlockHeader) ? alignment - 1 : 0;
  if (bytes > static_cast<std::size_t>(-1) - slack) throw std::bad_alloc();
  std::size_t needed = bytes + slack;
  if (needed > LargestBlockBytes) {
    // A block of its own; the block being filled stays in use for the requests to come.
    return AlignUp(AddBlock(needed), alignment);
  }
  std::size_t blockBytes = nextBlockBytes_;
  while (blockBytes < needed) blockBytes *= 2;
  std::byte* data = AddBlock(blockBytes);
  nextBlockBytes_ = std::min(blockBytes * 2, LargestBlockBytes);
  std::byte* start = AlignUp(data, alignment);
  next_ = start + bytes;
  end_ = data + blockBytes;
  return start;
}

}  // namespace kivo
