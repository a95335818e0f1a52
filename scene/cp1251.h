#pragma once
// File text is code page 1251; what is shown, and paths that are opened, are UTF-8.

#include <string>
#include <string_view>

namespace kivo {

// Bytes of code page 1251 as UTF-8 (the one undefined byte, 0x98, becomes U+FFFD).
std::string Cp1251ToUtf8(std::string_view bytes);
// UTF-8 as code page 1251; characters it does not have, and broken sequences, become "?".
std::string Utf8ToCp1251(std::string_view text);

// Appends one code point as UTF-8, in one to four bytes. A surrogate or a value beyond U+10FFFF,
// which UTF-8 cannot carry, becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace kivo
