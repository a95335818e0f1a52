#pragma once
// A fixed array indexed from 1, so object and group numbers read as they do in the UI and in files.

#include <array>
#include <cassert>
#include <cstddef>

namespace kivo {

template <typename T, int N>
class OneBased {
 public:
  static constexpr int First = 1;
  static constexpr int Last = N;

  static constexpr bool Contains(int n) { return n >= First && n <= Last; }

  T& operator[](int n) {
    assert(Contains(n));
    return items_[static_cast<std::size_t>(n - 1)];
  }
  const T& operator[](int n) const {
    assert(Contains(n));
    return items_[static_cast<std::size_t>(n - 1)];
  }

  void Fill(const T& value) { items_.fill(value); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::array<T, N> items_{};
};

}  // namespace kivo
