#pragma once
// The page frame (page.html) and the page's script (page.js), built into the program as text.

#include <string_view>

namespace kivo {

extern const std::string_view PageFrame;
extern const std::string_view PageScript;

}  // namespace kivo
