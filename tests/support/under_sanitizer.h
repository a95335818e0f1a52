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
