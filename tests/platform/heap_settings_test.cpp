// The heap's settings: memory of a load after the large-page set-up lies in a mapping that asks
// for large pages.
#include "platform/heap_settings.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_TEST_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KIVO_TEST_UNDER_ADDRESS_SANITIZER 1
#endif

namespace kivo {
namespace {

// The VmFlags line of the mapping of /proc/self/smaps that holds `address`, or "" when none.
std::string FlagsOfMappingAt(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t low = 0, high = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> low >> dash >> high && dash == '-' &&
        line.find(' ') > line.find('-')) {
      inside = low <= at && at < high;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

TEST(HeapSettingsTest, AllocationsAfterTheSetUpAskForLargePages) {
#if defined(KIVO_TEST_UNDER_ADDRESS_SANITIZER)
  GTEST_SKIP() << "the address sanitizer's allocator is not the C library's heap";
#endif
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
    GTEST_SKIP() << "no transparent huge pages on this system";
  KeepFreedMemoryForReuse();
  BackHeapWithLargePages();
  // Pieces of a load: an object's primitive list, blocks of vertices.
  for (std::size_t bytes : {std::size_t{8} << 20, std::size_t{64} << 10, std::size_t{300} << 10}) {
    void* piece = std::malloc(bytes);
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(FlagsOfMappingAt(piece).find(" hg"), std::string::npos)
        << bytes << " bytes: " << FlagsOfMappingAt(piece);
    std::free(piece);
  }
}

}  // namespace
}  // namespace kivo
