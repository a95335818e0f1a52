// Arbitrary bytes as a T3G file into the VRML converter. No crash, leak or sanitizer report; a
// failed conversion leaves the old target as it was and no temporary file behind; a finished
// one is the same document as the conversion in memory, every line ends with CR LF, and every
// line that is not a "###" comment is plain ASCII text (no source bytes outside comments).

#include <cstdint>
#include <string>
#include <string_view>

#include "export/vrml_document.h"
#include "fuzz/fuzz_support.h"
#include "scene/atomic_file.h"
#include "scene/t3g_scanner.h"

namespace kivo::fuzz {
namespace {

constexpr std::string_view OldTarget = "an earlier world\r\n";

void CheckLines(std::string_view document) {
  KIVO_FUZZ_CHECK(document.substr(0, 17) == "#VRML V2.0 utf8\r\n");
  while (!document.empty()) {
    std::size_t end = document.find("\r\n");
    KIVO_FUZZ_CHECK(end != std::string_view::npos);  // the last line ends too
    std::string_view line = document.substr(0, end);
    KIVO_FUZZ_CHECK(line.find('\r') == std::string_view::npos);
    if (line.substr(0, 3) != "###") {
      for (char c : line) KIVO_FUZZ_CHECK(c >= 0x20 && c <= 0x7E);
    }
    document.remove_prefix(end + 2);
  }
}

}  // namespace
}  // namespace kivo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kivo;
  using namespace kivo::fuzz;
  ScratchDir& dir = ScratchDir::Get();
  std::string source = dir.Write("source.t3g", data, size);
  std::string target = dir.Write(
      "target.wrl", reinterpret_cast<const std::uint8_t*>(OldTarget.data()), OldTarget.size());
  const std::string listingBefore = dir.Listing();
  const std::string date = CurrentVrmlDate();

  bool converted = true;
  try {
    ConvertT3GToVrml(source, target);
  } catch (const VrmlConvertError&) {
    converted = false;
  }
  KIVO_FUZZ_CHECK(dir.Listing() == listingBefore);
  std::string written = ReadWholeFile(target);

  // The same bytes converted in memory.
  std::string inMemory;
  bool convertedInMemory = true;
  try {
    T3gScanner scanner(std::string_view(reinterpret_cast<const char*>(data), size));
    WriteVrmlDocument(scanner, source, date, [&](std::string_view piece) { inMemory += piece; });
  } catch (const VrmlConvertError&) {
    convertedInMemory = false;
  }
  KIVO_FUZZ_CHECK(converted == convertedInMemory);
  if (!converted) {
    KIVO_FUZZ_CHECK(written == OldTarget);
    return 0;
  }
  // The date is read once per conversion; only a conversion across midnight could differ.
  if (CurrentVrmlDate() == date) KIVO_FUZZ_CHECK(written == inMemory);
  CheckLines(written);
  return 0;
}
