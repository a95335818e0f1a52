#pragma once
// One block of memory for the vertex lists of one loaded object.
//
// A model holds hundreds of thousands of short vertex lists (mostly four vertices). Taking each
// from the general heap and giving each back one by one costs a good part of a load; a
// `VertexStore` hands out memory by moving a pointer through a chain of blocks and gives the whole
// chain back at once, when the last list using it goes. Given-back blocks (up to 64 MiB in
// the process) are kept for the next stores, so loading a scene after clearing one reuses the
// memory instead of having the system clear fresh pages for it.
//
// Lists reach a store through `VertexAllocator`, which counts its users: every vector allocated
// from a store keeps the store alive by itself, so a list moved into another object or scene
// stays valid after its source object was cleared. The count is a plain integer, not an atomic:
// the scene and everything in it is used from one thread only.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace kivo {

class VertexStore {
 public:
  // Blocks grow geometrically from the first size to the largest; a request larger than the
  // largest block gets a block of its own. The largest stays small so the C library's heap can
  // reuse the space between them, and an object's last, partly filled block wastes little: with
  // 1 MiB blocks the peak memory of loading a 100-file scene of 50 MB went from 57 to 80 MiB,
  // with 64 KiB it is 61 MiB. (A load's vertex lists hold at most 6,000 bytes each.)
  static constexpr std::size_t FirstBlockBytes = 16 * 1024;
  static constexpr std::size_t LargestBlockBytes = 64 * 1024;

  VertexStore(const VertexStore&) = delete;
  VertexStore& operator=(const VertexStore&) = delete;

  // `bytes` bytes at an address that is a multiple of `alignment` (a power of two).
  // Throws std::bad_alloc when the memory cannot be had.
  void* Allocate(std::size_t bytes, std::size_t alignment) {
    // The common case, in line: the block being filled has room.
    std::size_t padding =
        (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment;
    std::size_t left = static_cast<std::size_t>(end_ - next_);
    if (next_ && padding <= left && bytes <= left - padding) {
      std::byte* start = next_ + padding;
      next_ = start + bytes;
      return start;
    }
    return AllocateInNewBlock(bytes, alignment);
  }

  // The store's accounting. Only the tests read it: the store's purpose (a few shared blocks,
  // handed back with the last user) shows nowhere else, not even in the process's memory.
  std::size_t BlockCount() const noexcept { return blockCount_; }
  std::size_t UserCount() const noexcept { return users_; }

  struct BlockHeader;

 private:
  template <class>
  friend class VertexAllocator;

  // Only allocators make stores, always on the heap, and the last user deletes it.
  VertexStore() = default;
  ~VertexStore();
  static VertexStore* Create() { return new VertexStore; }
  void AddUser() noexcept { ++users_; }
  void DropUser() noexcept {
    if (--users_ == 0) Destroy(this);
  }
  // Out of line, so the compiler never sees a caller touch a store after its deletion.
  static void Destroy(VertexStore* store) noexcept;

  void* AllocateInNewBlock(std::size_t bytes, std::size_t alignment);
  std::byte* AddBlock(std::size_t dataBytes);

  BlockHeader* blocks_ = nullptr;  // the newest block first
  std::byte* next_ = nullptr;      // the free part of the block being filled
  std::byte* end_ = nullptr;
  std::size_t nextBlockBytes_ = FirstBlockBytes;
  std::size_t blockCount_ = 0;
  std::size_t users_ = 0;
};

// A standard allocator over a `VertexStore`. A default-constructed allocator has no store and
// uses the general heap, so a list built without one behaves like any std::vector.
template <class T>
class VertexAllocator {
 public:
  using value_type = T;
  // A list that takes another's contents takes its store too, which keeps that store alive.
  using propagate_on_container_copy_assignment = std::true_type;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  VertexAllocator() noexcept = default;

  // An allocator on a new, empty store.
  static VertexAllocator WithNewStore() { return VertexAllocator(VertexStore::Create()); }

  VertexAllocator(const VertexAllocator& other) noexcept : VertexAllocator(other.store_) {}
  template <class U>
  VertexAllocator(const VertexAllocator<U>& other) noexcept : VertexAllocator(other.store_) {}

  VertexAllocator& operator=(const VertexAllocator& other) noexcept {
    if (other.store_) other.store_->AddUser();
    if (store_) store_->DropUser();
    store_ = other.store_;
    return *this;
  }

  ~VertexAllocator() {
    if (store_) store_->DropUser();
  }

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    if (store_) return static_cast<T*>(store_->Allocate(n * sizeof(T), alignof(T)));
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    } else {
      return static_cast<T*>(::operator new(n * sizeof(T)));
    }
  }

  // Memory of a store goes back only with the whole store.
  // (The unsized delete: clang builds without sized deallocation unless asked.)
  void deallocate(T* p, std::size_t) noexcept {
    if (store_) return;
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      ::operator delete(p, std::align_val_t(alignof(T)));
    } else {
      ::operator delete(p);
    }
  }

  // A copied list is independent of the original's store.
  VertexAllocator select_on_container_copy_construction() const noexcept { return {}; }

  VertexStore* Store() const noexcept { return store_; }

  template <class U>
  bool operator==(const VertexAllocator<U>& other) const noexcept {
    return store_ == other.Store();
  }

 private:
  template <class>
  friend class VertexAllocator;

  explicit VertexAllocator(VertexStore* store) noexcept : store_(store) {
    if (store_) store_->AddUser();
  }

  VertexStore* store_ = nullptr;
};

}  // namespace kivo
