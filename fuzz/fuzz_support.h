#pragma once
// Helpers shared by the fuzz targets: a private scratch folder, a reporter that keeps the last
// message, a check that stops the run with a report when a property does not hold, and whether
// the saver sees a file's records as the loader does.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "scene/load_object.h"
#include "scene/t3g_scanner.h"

namespace kivo::fuzz {

// Fails the run like a sanitizer would: the input is kept by libFuzzer as a crash artifact.
#define KIVO_FUZZ_CHECK(condition)                                                            \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "property broken at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (0)

// One scratch folder per process, in memory where the system has /dev/shm; removed at exit.
class ScratchDir {
 public:
  static ScratchDir& Get() {
    static ScratchDir dir;
    return dir;
  }
  std::string File(std::string_view name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

  // Writes the bytes exactly as given and returns the file's path.
  std::string Write(std::string_view name, const std::uint8_t* data, std::size_t size) const {
    std::string file = File(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    KIVO_FUZZ_CHECK(out.good());
    return file;
  }

  // Names of the files now in the folder, sorted.
  std::string Listing() const {
    std::string names;
    std::error_code ignored;
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
      all.push_back(entry.path().filename().string());
    std::sort(all.begin(), all.end());
    for (const std::string& name : all) names += name + "\n";
    return names;
  }

 private:
  ScratchDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "kivo-fuzz-XXXXXX").string();
    KIVO_FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::filesystem::path path_;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts the load messages of one load and keeps the last.
class CountingReporter : public LoadReporter {
 public:
  void ShowLoadMessage(const LoadMessage& message) override {
    ++messages;
    last = message;
  }
  void SourceNotOpened(const std::string&, const std::string&) override { ++notOpened; }

  int messages = 0;
  int notOpened = 0;
  LoadMessage last;
};

// Whether the saver sees the same records as the reader: every type-2 record ends on the line
// on which its Count stands (the saver skips the rest of that line). False too when the input
// is damaged, or when a record lies beyond the reading limits.
inline bool PrimitivesStandOnOneLine(std::string_view bytes) {
  try {
    T3gScanner scanner(bytes);
    for (;;) {
      ScanLineKind kind = scanner.BeginScanLine();
      if (kind == ScanLineKind::End) return true;
      if (kind == ScanLineKind::Comment) continue;
      switch (scanner.ReadInteger()) {
        case 1: scanner.SkipLine(); break;
        case 2: {
          scanner.ReadInteger();
          scanner.ReadInteger();
          std::int32_t count = scanner.ReadInteger();
          if (count < 0 || count > MaxPrimitiveVertices) return false;
          std::int64_t line = scanner.LineNumber();
          for (std::int32_t i = 0; i < 3 * count; ++i) scanner.ReadReal();
          if (scanner.LineNumber() != line) return false;
          scanner.SkipLine();
          break;
        }
        case 3: {
          scanner.ReadInteger();
          for (int i = 0; i < 3; ++i) scanner.ReadReal();
          std::int32_t count = scanner.ReadInteger();
          if (count < 0 || count > MaxGroupVertexNumbers) return false;
          for (std::int32_t i = 0; i < count; ++i) scanner.ReadInteger();
          scanner.SkipLine();
          break;
        }
        default: break;
      }
    }
  } catch (const ScanError&) {
    return false;
  }
}

}  // namespace kivo::fuzz
