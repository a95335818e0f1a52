// Arbitrary bytes read as numbers two ways: many at a time (ReadReals, ReadIntegers) and one by
// one, each taking the bytes into its buffer in pieces of another size, so the buffer's end
// stands anywhere. Both must give the same values bit for bit, the same errors, and stand at the
// same place with the same line count after every group, whatever the bytes.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "scene/t3g_scanner.h"
#include "tests/support/read_both_ways.h"

namespace kivo::fuzz {
namespace {

// Reads `size` numbers both ways; false once both ways have thrown.
template <typename Value>
bool ReadGroup(T3gScanner& together, T3gScanner& oneByOne, std::size_t size) {
  test::GroupReadBothWays<Value> group = test::ReadGroupBothWays<Value>(together, oneByOne, size);
  KIVO_FUZZ_CHECK(group.OneByOneFailed == group.TogetherFailed);
  if (group.OneByOneFailed) return false;
  KIVO_FUZZ_CHECK(std::memcmp(group.Together.data(), group.OneByOne.data(), size * sizeof(Value)) ==
                  0);
  KIVO_FUZZ_CHECK(together.LineNumber() == oneByOne.LineNumber());
  return true;
}

}  // namespace
}  // namespace kivo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kivo;
  using namespace kivo::fuzz;
  if (size < 3) return 0;
  // The first byte chooses the group sizes and whether integers are read between the reals; the
  // second the pieces of the group reading (1 to 128 bytes, or 64 KiB for a 0).
  std::size_t groupSize = data[0] % 40 + 1;
  bool integersToo = (data[0] & 0x80) != 0;
  std::size_t pieceBytes = data[1] == 0 ? T3gScanner::PieceBytes : data[1] % 128 + 1;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  T3gScanner together(bytes, pieceBytes), oneByOne(bytes);
  for (int round = 0; round < 200; ++round) {
    if (together.BeginScanLine() != oneByOne.BeginScanLine()) KIVO_FUZZ_CHECK(false);
    if (!ReadGroup<float>(together, oneByOne, groupSize)) break;
    if (integersToo && !ReadGroup<std::int32_t>(together, oneByOne, 2)) break;
    std::string restTogether, restOneByOne;
    together.SkipLine(&restTogether);
    oneByOne.SkipLine(&restOneByOne);
    KIVO_FUZZ_CHECK(restTogether == restOneByOne);
  }
  return 0;
}
