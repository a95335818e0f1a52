#pragma once
// KIVO_TEST_UNDER_ASAN is 1 in a build with AddressSanitizer (GCC or clang), whose shadow memory
// makes address-space bounds meaningless: the tests that set such bounds skip themselves there.

#if defined(__SANITIZE_ADDRESS__)
#define KIVO_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_TEST_UNDER_ASAN 1
#endif
#endif

#include <cstdlib>
#include <string>

namespace kivo::test {

// LeakSanitizer looks for leaks from a thread of its own at exit, which a child without threads
// cannot start: it would add its own fatal error to the child's messages. Tests whose children
// run without threads call this first (it changes nothing outside a sanitizer build).
inline void NoLeakCheckInChildren() {
  if (const char* asan = std::getenv("ASAN_OPTIONS"))
    setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
}

}  // namespace kivo::test
