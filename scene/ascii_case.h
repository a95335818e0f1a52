#pragma once
// Comparing text with ASCII letters in either case, for file name extensions and HTML tags.
// Only A to Z are folded: the letters of code page 1251 are compared as they are.

#include <cstddef>
#include <string_view>

namespace kivo {

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether `text` begins with `lowered` (lower-case ASCII) in any case.
inline bool StartsWithIgnoringCase(std::string_view text, std::string_view lowered) {
  if (text.size() < lowered.size()) return false;
  for (std::size_t i = 0; i < lowered.size(); ++i)
    if (LowerAscii(text[i]) != lowered[i]) return false;
  return true;
}

// Whether `text` ends with `lowered` (lower-case ASCII) in any case: "CUBE.T3G" ends with ".t3g".
inline bool EndsWithIgnoringCase(std::string_view text, std::string_view lowered) {
  return text.size() >= lowered.size() &&
         StartsWithIgnoringCase(text.substr(text.size() - lowered.size()), lowered);
}

}  // namespace kivo
