// Damaged and hostile input: every file loads with the right message (or none), keeps what was
// read before the damage, never crashes and never needs memory in proportion to the file; the
// command-line tool reports each.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scene/load_object.h"
#include "tests/support/limited_process.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::HasSubstr;
using namespace std::string_literals;

enum class Outcome { Loaded, LoadError, NotOpened };

struct BadInputCase {
  const char* name;
  std::string bytes;
  Outcome outcome;
  std::vector<Primitive> primitives;  // what the object holds afterwards (Ids included)
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

Primitive Points(std::int32_t id, VertexList vertices, std::uint8_t kind = KindPoints) {
  Primitive p;
  p.Id = id;
  p.Kind = kind;
  p.Vertices = std::move(vertices);
  return p;
}

const std::string Good = " 2 1 0 1 1 2 3\r\n";

std::vector<BadInputCase> Cases() {
  return {
      // binary junk
      {"junk after a blank", " \x80\xff\x01\x02\x03", Outcome::LoadError, {}},
      {"junk after a good record",
       Good + " \x00\x01\x02\xfe\xfd\r\n"s + Good,
       Outcome::LoadError,
       {Points(1, {{1, 2, 3}})}},
      {"junk as a coordinate",
       Good + " 2 1 0 1 1 \xff\xfe 3\r\n",
       Outcome::LoadError,
       {Points(1, {{1, 2, 3}})}},
      {"NUL bytes make a comment line",
       "\0\0\0\r\n"s + Good,
       Outcome::Loaded,
       {Points(2, {{1, 2, 3}})}},
      // numbers of 10,000 digits: a run is cut at 32 (integer) or 64 (real) characters
      {"10,000-digit record type", ' ' + Repeat('9', 10000) + "\r\n", Outcome::LoadError, {}},
      {"10,000-digit coordinate",
       " 2 1 0 1 " + Repeat('1', 10000) + " 2 3\r\n",
       Outcome::LoadError,
       {}},
      {"10,000-digit zero coordinate",
       " 2 1 0 1 0." + Repeat('0', 9998) + " 2 3\r\n" + Good,
       Outcome::Loaded,
       {Points(1, {{0, 0, 0}}), Points(2, {{1, 2, 3}})}},
      {"10,000-digit count of zeros",
       " 2 1 0 " + Repeat('0', 9999) + "1 5 6 7\r\n" + Good,
       Outcome::Loaded,
       {Points(1, {}), Points(2, {{1, 2, 3}})}},
      {"10,000-digit exponent",
       " 2 1 0 1 1e" + Repeat('0', 9998) + "\r\n",
       Outcome::Loaded,
       {Points(1, {{1, 0, 0}})}},
      // counts and fields of 2^31 - 1 and beyond
      {"vertex count 2^31-1",
       Good + " 2 1 0 2147483647 1 2 3\r\n",
       Outcome::LoadError,
       {Points(1, {{1, 2, 3}})}},
      {"vertex number count 2^31-1",
       Good + " 3 1 0 0 5 2147483647 1 2\r\n",
       Outcome::LoadError,
       {Points(1, {{1, 2, 3}})}},
      {"group number 2^31-1", " 3 2147483647 0 0 5 1 1\r\n", Outcome::LoadError, {}},
      {"colour 2^31-1", " 2 1 2147483647 1 1 2 3\r\n", Outcome::LoadError, {}},
      {"count 2^31 does not fit", " 2 1 0 2147483648 1 2 3\r\n", Outcome::LoadError, {}},
      {"record type 2^31-1 is no record",
       " 2147483647 2 1 0 0\r\n",
       Outcome::Loaded,
       {Points(2, {})}},
      {"kind 2^31-1 keeps its low bits",
       " 2 2147483647 0 1 1 2 3\r\n",
       Outcome::Loaded,
       {Points(1, {{1, 2, 3}}, 255)}},
      {"kind -2^31 keeps its low bits",
       " 2 -2147483648 0 0\r\n",
       Outcome::Loaded,
       {Points(1, {}, 0)}},
      // Ctrl-Z ends the file, also in the middle of a number
      {"Ctrl-Z inside a coordinate",
       " 2 1 0 1 1.5\x1a"
       "7 2 3\r\n",
       Outcome::Loaded,
       {Points(1, {{1.5f, 0, 0}})}},
      {"Ctrl-Z inside an exponent",
       " 2 1 0 1 1e\x1a"
       "5 2 3\r\n",
       Outcome::LoadError,
       {}},
      {"Ctrl-Z inside a count",
       " 2 1 0 1\x1a"
       "2 1 2 3\r\n",
       Outcome::Loaded,
       {Points(1, {{0, 0, 0}})}},
      {"Ctrl-Z inside the record type",
       " 2\x1a"
       "3 1 0\r\n",
       Outcome::Loaded,
       {Points(1, {}, 0)}},
  };
}

void ExpectOutcome(const BadInputCase& c, const test::RecordingReporter& reporter,
                   const ObjectSlot& object) {
  switch (c.outcome) {
    case Outcome::Loaded:
      EXPECT_TRUE(reporter.messages.empty()) << reporter.messages.front().Reason;
      EXPECT_TRUE(reporter.notOpened.empty());
      break;
    case Outcome::LoadError:
      EXPECT_EQ(reporter.Texts(), std::vector<std::string>{LoadErrorMessage});
      EXPECT_TRUE(reporter.notOpened.empty());
      break;
    case Outcome::NotOpened:
      EXPECT_TRUE(reporter.messages.empty());
      EXPECT_EQ(reporter.notOpened.size(), 1u);
      break;
  }
  EXPECT_EQ(object.Primitives, c.primitives);
}

TEST(BadInput, EachDamagedFileLoadsWithItsMessage) {
  test::TempDir dir;
  for (const BadInputCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Scene scene;
    test::RecordingReporter reporter;
    ASSERT_EQ(AddObjectFromFile(scene, dir.Write("bad.t3g", c.bytes), reporter), 1);
    EXPECT_EQ(scene.LoadedCount, 1);
    ExpectOutcome(c, reporter, scene.Object(1));
  }
}

TEST(BadInput, T3gInfoReportsEachDamagedFile) {
  test::TempDir dir;
  for (const BadInputCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::string file = dir.Write("bad.t3g", c.bytes);
    test::ChildResult r = test::RunProgram({KIVO_T3G_TOOL, "info", file});
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, c.outcome == Outcome::Loaded ? 0 : 1) << r.err;
    if (c.outcome == Outcome::LoadError) {
      EXPECT_THAT(r.err, ::testing::ContainsRegex(file + ":[0-9]+: load error: "));
    } else {
      EXPECT_EQ(r.err, "");
    }
    EXPECT_THAT(r.out, HasSubstr("primitives: " + std::to_string(c.primitives.size()) + "\n"));
  }
}

// A random run of bytes: whatever it holds, the load ends with no message or the load error,
// and the object stays within the reading limits.
TEST(BadInput, RandomBytesStayWithinTheLimits) {
  test::TempDir dir;
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (int round = 0; round < 8; ++round) {
    std::string bytes(256 * 1024, '\0');
    for (char& b : bytes) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      b = static_cast<char>(state >> 56);
      // Every other file leans on the bytes that matter to the reader.
      if (round % 2 == 1 && (state >> 40) % 3 == 0) b = " 2\r"[(state >> 20) % 3];
    }
    Scene scene;
    test::RecordingReporter reporter;
    AddObjectFromFile(scene, dir.Write("junk.t3g", bytes), reporter);
    ASSERT_LE(reporter.messages.size(), 1u);
    if (!reporter.messages.empty()) {
      EXPECT_EQ(reporter.messages[0].Text, LoadErrorMessage);
    }
    for (const Primitive& p : scene.Object(1).Primitives) {
      EXPECT_LE(p.VertexCount(), MaxPrimitiveVertices);
      for (const Point3& v : p.Vertices)
        EXPECT_TRUE(std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z));
    }
  }
}

// Paths that cannot be opened: no message, an empty object that still counts as loaded; the
// tool says why.
TEST(BadInput, FilesThatCannotBeOpened) {
  test::TempDir dir;
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);  // others may look in
  std::string regular = dir.Write("model.t3g", Good);
  std::string locked = dir.Write("locked.t3g", Good);
  std::filesystem::permissions(locked, std::filesystem::perms::none);

  struct Case {
    const char* name;
    std::string path;
    bool needsUnprivilegedUser;  // root reads a file whatever its mode
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a file with no read permission", locked, true, "Permission denied"},
      {"a path through a file", regular + "/inner.t3g", false, "Not a directory"},
      {"a missing file", dir.File("missing.t3g"), false, "No such file or directory"},
      {"a name too long", dir.File(Repeat('n', 300) + ".t3g"), false, "File name too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ChildLimits limits;
    limits.dropPrivileges = c.needsUnprivilegedUser;
    // In a child, so that the load runs with the same rights as the tool below.
    test::ChildResult load = test::RunInChild(limits, [&] {
      Scene scene;
      test::RecordingReporter reporter;
      AddObjectFromFile(scene, c.path, reporter);
      bool ok = reporter.messages.empty() && reporter.notOpened.size() == 1 &&
                scene.LoadedCount == 1 && scene.Object(1).Primitives.empty() &&
                scene.Object(1).MotionState[1] == MotionAbsent;
      return ok ? 0 : 1;
    });
    EXPECT_EQ(load.status, 0);

    test::ChildResult r = test::RunProgram({KIVO_T3G_TOOL, "info", c.path}, limits);
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("cannot open " + c.path + ": " + c.reason));
    EXPECT_THAT(r.out, HasSubstr("primitives: 0\n"));
  }
}

// A folder opens on this system and would fail at its first read; it is a file that cannot be
// opened: an empty object, named with its reason.
TEST(BadInput, FolderCannotBeOpened) {
  test::TempDir dir;
  std::string folder = dir.File("folder.t3g");
  std::filesystem::create_directory(folder);
  Scene scene;
  test::RecordingReporter reporter;
  AddObjectFromFile(scene, folder, reporter);
  EXPECT_TRUE(reporter.Texts().empty());
  EXPECT_EQ(reporter.notOpened, std::vector<std::string>{folder});
  EXPECT_EQ(scene.LoadedCount, 1);
  EXPECT_TRUE(scene.Object(1).Primitives.empty());

  test::ChildResult r = test::RunProgram({KIVO_T3G_TOOL, "info", folder});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("cannot open " + folder + ": Is a directory"));
  EXPECT_THAT(r.out, HasSubstr("primitives: 0\n"));
}

// A device that never ends and a pipe nobody writes are refused at their first read: the load
// error, no hang.
TEST(BadInput, DevicesAndPipesAreLoadErrors) {
  test::TempDir dir;
  std::string pipe = dir.File("pipe.t3g");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), pipe}) {
    SCOPED_TRACE(path);
    Scene scene;
    test::RecordingReporter reporter;
    AddObjectFromFile(scene, path, reporter);
    EXPECT_EQ(reporter.Texts(), std::vector<std::string>{LoadErrorMessage});
    EXPECT_TRUE(scene.Object(1).Primitives.empty());

    test::ChildResult r = test::RunProgram({KIVO_T3G_TOOL, "info", path});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr(path + ": load error: \"" + LoadErrorMessage + "\""));
    EXPECT_THAT(r.err, HasSubstr("not a regular file"));
  }
}

// A file swapped for a pipe, a device or a folder after the loader looked at it and before it
// opens it: the opening is held back (strace delays the system's open of that path) while the
// test swaps the file, and the load must end as for the replacement given directly (the load
// error, or a file that cannot be opened) rather than wait for ever.
TEST(BadInput, AFileSwappedBeforeItsOpeningGivesWhatItsReplacementGives) {
  if (!std::filesystem::exists("/usr/bin/strace")) GTEST_SKIP() << "no strace to hold the open";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;  // makes the replacement at the path given
    std::string said;                              // on standard error, after the path
  };
  const Case cases[] = {
      {"a pipe nobody writes", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       ": load error: \""s + LoadErrorMessage + "\""},
      {"a link to a device that never ends",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       ": load error: \""s + LoadErrorMessage + "\""},
      // As a folder given directly: a file that cannot be opened.
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       ": Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string model = dir.Write("model.t3g", Good);
    const std::string trace = dir.File("trace");
    test::ChildLimits bounded;
    bounded.timeoutSeconds = 20;
    test::ChildResult r;
    std::thread load([&] {
      // Under a sanitizer build LeakSanitizer cannot work in a traced t3g: it runs without it.
      r = test::RunProgram({"/usr/bin/strace", "-E", "ASAN_OPTIONS=detect_leaks=0", "-qq", "-o",
                            trace, "-P", model, "-e", "trace=open,openat", "-e",
                            "inject=open,openat:delay_enter=1500000", KIVO_T3G_TOOL, "info", model},
                           bounded);
    });
    // The trace names the opening as it starts, before the delay.
    for (int i = 0; i < 1000 && test::ReadBytes(trace).find("open") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string replacement = dir.File("replacement");
    c.make(replacement);
    std::filesystem::remove(model);  // a folder cannot be renamed over a file
    std::filesystem::rename(replacement, model);
    load.join();
    EXPECT_FALSE(r.timedOut) << "the load waited on what it opened";
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_THAT(r.err, HasSubstr(model + c.said));
    if (c.said.starts_with(": load error")) {
      EXPECT_THAT(r.err, HasSubstr("not a regular file"));
    }
    EXPECT_THAT(r.out, HasSubstr("primitives: 0\n"));
  }
}

// Files of 100 MB on one line: read with bounded memory, and the records in them still count.
TEST(BadInput, HundredMegabytesOnOneLine) {
  constexpr std::size_t Size = 100u << 20;
  test::TempDir dir;
  struct Case {
    const char* name;
    std::string head;      // written first
    std::string repeated;  // then repeated up to Size bytes
    std::string tail;      // then written last
    std::size_t primitives;
    std::int32_t lastId;  // Id of the last primitive
  };
  const std::vector<Case> cases = {
      {"a comment line", "comment", "x", "", 0, 0},
      {"text after a record", Good.substr(0, Good.size() - 2) + " ", "x", "\r\n" + Good, 2, 2},
      // Every " 7" is a record of another type, so the scan goes on after it: 50 million scan
      // lines on one line, then a primitive.
      {"record types other than 1, 2 and 3", "", " 7", Good, 1,
       static_cast<std::int32_t>(Size / 2 + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = dir.File("long.t3g");
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << c.head;
      std::string block;
      while (block.size() < (1u << 20)) block += c.repeated;
      block.resize((1u << 20) / c.repeated.size() * c.repeated.size());
      std::size_t written = c.head.size();
      while (written + block.size() <= Size) {
        out << block;
        written += block.size();
      }
      out << c.tail;
    }
    test::ChildResult r = test::RunProgram({KIVO_T3G_TOOL, "info", file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("primitives: " + std::to_string(c.primitives) + "\n"));
    // The tool never holds the file: well under its 100 MB even with the sanitizers' overhead.
    EXPECT_LT(r.peakMemoryKiB, 64 * 1024) << "peak memory in KiB";

    Scene scene;
    test::RecordingReporter reporter;
    AddObjectFromFile(scene, file, reporter);
    EXPECT_TRUE(reporter.messages.empty());
    ASSERT_EQ(scene.Object(1).Primitives.size(), c.primitives);
    if (c.primitives > 0) {
      EXPECT_EQ(scene.Object(1).Primitives.back().Id, c.lastId);
    }
  }
}

}  // namespace
}  // namespace kivo
