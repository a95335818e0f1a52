#pragma once
// Compares two byte strings and, when they differ, says where: the lengths, the first offset that
// differs and a little of each side from there. gtest's own report of two long strings of many
// lines is a line diff whose table grows with the product of their line counts; a save or an
// export of some thousand lines that differs would take gigabytes to report.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace kivo::test {

// A little of `text` from `offset`, with bytes outside printable ASCII as \xNN.
inline std::string Excerpt(std::string_view text, std::size_t offset) {
  std::string out;
  static constexpr char Hex[] = "0123456789abcdef";
  for (std::size_t i = offset; i < std::min(text.size(), offset + 80); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += Hex[c >> 4];
      out += Hex[c & 15];
    }
  }
  return out;
}

inline ::testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const std::size_t common = std::min(actual.size(), expected.size());
  const std::size_t at = static_cast<std::size_t>(
      std::mismatch(actual.begin(), actual.begin() + common, expected.begin()).first -
      actual.begin());
  return ::testing::AssertionFailure()
         << actual.size() << " bytes against " << expected.size() << ", first difference at byte "
         << at << ":\n  got      \"" << Excerpt(actual, at) << "\"\n  expected \""
         << Excerpt(expected, at) << "\"";
}

}  // namespace kivo::test
