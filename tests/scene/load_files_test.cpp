// Several files read side by side give what reading them one after another gives: the same
// scene and the same messages in the same order, whatever the number of threads.
#include "scene/load_files.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/model_fixtures.h"
#include "tests/support/refused_threads.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// Every call a load makes to its reporter, in order, with everything it says.
class CallLog : public LoadReporter {
 public:
  void ShowLoadMessage(const LoadMessage& m) override {
    calls.push_back("message " + m.Text + " | " + m.FileName + " | " + std::to_string(m.ScanLine) +
                    " | " + std::to_string(m.Line) + " | " + m.Reason);
  }
  void SourceNotOpened(const std::string& fileName, const std::string& reason) override {
    calls.push_back("not opened " + fileName + " | " + reason);
  }
  std::vector<std::string> calls;
};

void ExpectSameScene(const Scene& expected, const Scene& actual) {
  EXPECT_EQ(actual.LoadedCount, expected.LoadedCount);
  EXPECT_EQ(actual.CurrentObject, expected.CurrentObject);
  for (int n = 1; n <= MaxObjects; ++n) {
    SCOPED_TRACE("object " + std::to_string(n));
    const ObjectSlot& e = expected.Object(n);
    const ObjectSlot& a = actual.Object(n);
    EXPECT_EQ(actual.Object(n).SourcePath, expected.Object(n).SourcePath);
    EXPECT_EQ(a.Primitives, e.Primitives);
    EXPECT_EQ(a.MotionGroups, e.MotionGroups);
    EXPECT_TRUE(std::equal(a.MotionState.begin(), a.MotionState.end(), e.MotionState.begin()));
    EXPECT_EQ(a.StepCount, e.StepCount);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(a.Axes[r][c], e.Axes[r][c]);
    EXPECT_EQ(a.Translation, e.Translation);
  }
}

const std::string Good =
    " 1 2 0 0 0 0 0 0\r\n"
    " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n"
    " 2 2 15 2 0 0 0 0 0 10\r\n"
    " 3 1 0 0 5 2 5 4\r\n";
const std::string BadNumber =  // damaged in its second record: the first stays
    " 2 4 3 3 0 0 0 1 0 0 0 1 0\r\n"
    " 2 4 3 3 0 0 0 1,5 0 0 0 1 0\r\n";
const std::string BadGroup = " 2 1 7 1 1 2 3\r\n 3 101 0 0 1 1 1\r\n";  // group outside 1..100
const std::string Empty = "";

struct Case {
  const char* name;
  int preloaded;                   // objects in the scene before the files are added
  std::vector<std::string> files;  // names of files in the folder; "missing..." are not there
  std::size_t calls;               // reporter calls of the load one after another
};

std::vector<std::string> Many(int count) {
  std::vector<std::string> files;
  const char* kinds[] = {"good", "bad-number", "missing", "bad-group", "good", "empty"};
  for (int i = 0; i < count; ++i) files.push_back(kinds[i % 6] + std::to_string(i) + ".t3g");
  return files;
}

const Case Cases[] = {
    {"no file", 0, {}, 0},
    {"one good file", 0, {"good0.t3g"}, 0},
    {"good and damaged files",
     0,
     {"good0.t3g", "bad-number1.t3g", "good2.t3g", "bad-group3.t3g", "empty4.t3g"},
     2},
    {"missing files first, between and last",
     0,
     {"missing0.t3g", "good1.t3g", "missing2.t3g", "bad-number3.t3g", "missing4.t3g"},
     4},
    {"the same file twice", 0, {"good0.t3g", "good0.t3g"}, 0},
    {"exactly 100 files", 0, Many(100), 51},
    {"more than 100 files", 0, Many(107), 58},
    {"a scene with objects, filled past 100", 96, Many(9), 8},
    {"a full scene", 100, {"good0.t3g", "missing1.t3g"}, 2},
    {"the example models", 0, {}, 0},  // filled in from the examples folder
};

class LoadFilesTest : public ::testing::TestWithParam<Case> {
 protected:
  // The case's file list as paths, with the files written (all but the missing ones).
  std::vector<std::string> Files(const Case& c) {
    std::vector<std::string> paths;
    if (c.files.empty() && std::string(c.name) == "the example models") {
      for (const char* name : {"cube.t3g", "chest.t3g", "colours.t3g", "points.t3g", "scene.t3g",
                               "wireframe.t3g", "cube.t3g"})
        paths.push_back(test::ExamplePath(name));
      return paths;
    }
    for (const std::string& name : c.files) {
      const std::string kind = name.substr(0, name.find_first_of("0123456789"));
      if (kind == "missing") {
        paths.push_back(dir.File(name));
        continue;
      }
      const std::string& bytes = kind == "good"         ? Good
                                 : kind == "bad-number" ? BadNumber
                                 : kind == "bad-group"  ? BadGroup
                                                        : Empty;
      paths.push_back(dir.Write(name, bytes));
    }
    return paths;
  }

  void Preload(Scene& scene, int count) {
    const std::string file = dir.Write("preloaded.t3g", Good);
    CallLog ignored;
    for (int i = 0; i < count; ++i) AddObjectFromFile(scene, file, ignored);
  }

  test::TempDir dir;
};

TEST_P(LoadFilesTest, SideBySideGivesWhatOneAfterAnotherGives) {
  const Case& c = GetParam();
  const std::vector<std::string> files = Files(c);

  Scene serial;
  Preload(serial, c.preloaded);
  CallLog serialLog;
  int serialLast = 0;
  for (const std::string& file : files)
    if (int n = AddObjectFromFile(serial, file, serialLog)) serialLast = n;
  ASSERT_EQ(serialLog.calls.size(), c.calls) << "the fixture's messages";

  for (unsigned threads : {1u, 2u, 3u, 8u, 0u}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    Scene parallel;
    Preload(parallel, c.preloaded);
    CallLog parallelLog;
    EXPECT_EQ(AddObjectsFromFiles(parallel, files, parallelLog, threads), serialLast);
    EXPECT_EQ(parallelLog.calls, serialLog.calls);
    ExpectSameScene(serial, parallel);
  }
  // The system refusing threads, at once or after one.
  for (int allowed : {0, 1}) {
    SCOPED_TRACE("threads refused after " + std::to_string(allowed));
    Scene refused;
    Preload(refused, c.preloaded);
    CallLog refusedLog;
    EXPECT_EQ(AddObjectsFromFiles(refused, files, refusedLog, 8, test::RefuseThreadsAfter(allowed)),
              serialLast);
    EXPECT_EQ(refusedLog.calls, serialLog.calls);
    ExpectSameScene(serial, refused);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadFilesTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (char ch : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// A file read in the background and added later gives what loading it then gives.
TEST_P(LoadFilesTest, ABackgroundLoadAddsWhatTheLoadWould) {
  const Case& c = GetParam();
  for (const std::string& file : Files(c)) {
    SCOPED_TRACE(file);
    Scene direct;
    Preload(direct, c.preloaded);
    CallLog directLog;
    const int n = AddObjectFromFile(direct, file, directLog);

    // On a thread of its own, and where no thread can be started.
    for (const ThreadStart& start : {ThreadStart{}, test::RefuseThreadsAfter(0)}) {
      SCOPED_TRACE(start ? "threads refused" : "on a thread");
      Scene expected;
      Preload(expected, c.preloaded);
      CallLog expectedLog;
      EXPECT_EQ(AddObjectFromFile(expected, file, expectedLog), n);
      Scene later;
      Preload(later, c.preloaded);
      CallLog laterLog;
      BackgroundLoad read(file, start);
      EXPECT_EQ(read.FileName(), file);
      EXPECT_EQ(read.AddTo(later, laterLog), n);
      EXPECT_EQ(laterLog.calls, directLog.calls);
      ExpectSameScene(expected, later);

      // Taken once: a second AddTo loads the file again, as a second load would.
      const int again = AddObjectFromFile(expected, file, expectedLog);
      EXPECT_EQ(read.AddTo(later, laterLog), again);
      EXPECT_EQ(laterLog.calls, expectedLog.calls);
      ExpectSameScene(expected, later);
    }
  }
}

// How many of this process's descriptors have the file open.
int DescriptorsOpenOn(const std::string& file) {
  const std::filesystem::path target = std::filesystem::canonical(file);
  int open = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    std::filesystem::path named = std::filesystem::read_symlink(entry.path(), error);
    if (!error && named == target) ++open;
  }
  return open;
}

TEST(LoadFilesTest, ABackgroundLoadNeverAddedIsWaitedFor) {
  test::TempDir dir;
  const std::string file = dir.Write("model.t3g", test::BigModel());
  { BackgroundLoad read(file); }  // destroyed without AddTo
  // Its read ended with it: nothing of this process still has the file open.
  EXPECT_EQ(DescriptorsOpenOn(file), 0);
}

TEST(LoadFilesThreadsTest, AtMostOnePerFileAndPerHardwareThread) {
  EXPECT_EQ(LoadThreadCount(0, 8), 0u);
  EXPECT_EQ(LoadThreadCount(3, 8), 3u);
  EXPECT_EQ(LoadThreadCount(100, 8), 8u);
  EXPECT_EQ(LoadThreadCount(100, 1), 1u);
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  EXPECT_EQ(LoadThreadCount(1000, 0), hardware);
}

}  // namespace
}  // namespace kivo
