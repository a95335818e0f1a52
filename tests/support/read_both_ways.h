#pragma once
// Reads one group of numbers two ways, many at a time and one by one, for tests and the fuzz
// target that compare the two.

#include <cstddef>
#include <type_traits>
#include <vector>

#include "scene/t3g_scanner.h"

namespace kivo::test {

template <typename Value>
struct GroupReadBothWays {
  std::vector<Value> Together;  // ReadReals / ReadIntegers
  std::vector<Value> OneByOne;  // ReadReal / ReadInteger, as far as they got
  bool TogetherFailed = false;  // threw ScanError
  bool OneByOneFailed = false;
};

// `size` floats or 32-bit integers from each scanner.
template <typename Value>
GroupReadBothWays<Value> ReadGroupBothWays(T3gScanner& together, T3gScanner& oneByOne,
                                           std::size_t size) {
  static_assert(std::is_same_v<Value, float> || std::is_same_v<Value, std::int32_t>);
  GroupReadBothWays<Value> read;
  read.Together.resize(size);
  try {
    for (std::size_t i = 0; i < size; ++i) {
      if constexpr (std::is_same_v<Value, float>) {
        read.OneByOne.push_back(oneByOne.ReadReal());
      } else {
        read.OneByOne.push_back(oneByOne.ReadInteger());
      }
    }
  } catch (const ScanError&) {
    read.OneByOneFailed = true;
  }
  try {
    if constexpr (std::is_same_v<Value, float>) {
      together.ReadReals(read.Together.data(), size);
    } else {
      together.ReadIntegers(read.Together.data(), size);
    }
  } catch (const ScanError&) {
    read.TogetherFailed = true;
  }
  return read;
}

}  // namespace kivo::test
