// The file commands without Qt: dialogs, questions, boxes and the timer around them.
#include "viewer/file_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene/cp1251.h"
#include "scene/save_scene.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/scripted_user_interface.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs the open, merge, save and export commands against a scripted user interface, a fake timer
// and a temporary folder. A test queues the chosen files and the answers in the user interface,
// calls a command with the shared context, and then checks the scene, the bytes on disk and what
// the user was shown. These model bytes fill the source files and are compared whole to tell an
// untouched file from a rewritten one.
const std::string Model = " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n 3 1 0 0 5 1 1\r\n";

class FileCommandsTest : public ::testing::Test {
 protected:
  // The user interface gets the timer so that it can note, at a file choice, whether the timer was
  // running; the tests read these notes from timerRunningAtChoice.
  FileCommandsTest() { ui.timer = &timer; }

  std::string Write(const std::string& name, const std::string& bytes = Model) {
    return dir.Write(name, bytes);
  }
  // File names count from 0 and objects from 1, so in an empty scene m0.t3g becomes object 1.
  void LoadObjects(int count) {
    for (int i = 0; i < count; ++i)
      AddObjectFromFile(scene, Write('m' + std::to_string(i) + ".t3g"), reporter);
  }

  test::TempDir dir;
  Scene scene;
  test::ScriptedUserInterface ui;
  test::FakeTimer timer;
  test::RecordingReporter reporter;
  // Declared last because members are initialized in the order of their declaration and this one
  // is built from those above.
  FileCommandContext context{scene, ui, timer, reporter};
};

TEST_F(FileCommandsTest, DialogSettings) {
  // Three empty choices cancel the three dialogs, so nothing is read or written and only the
  // settings they were opened with are left to check.
  ui.files = {std::nullopt, std::nullopt, std::nullopt};
  OpenCommand(context);
  SaveCommand(context);
  ExportCommand(context, ExportStart::FromMenu);
  ASSERT_EQ(ui.fileChoices.size(), 3u);
  // The case of the letters is part of the check: small letters for opening, capitals for saving
  // and exporting.
  EXPECT_EQ(ui.fileChoices[0].InitialName, "*.t3g");
  EXPECT_EQ(ui.fileChoices[0].Filters[1].Name, "Все");
  EXPECT_EQ(ui.fileChoices[0].Filters[1].Pattern, "*.*");
  EXPECT_EQ(ui.fileChoices[1].InitialName, "*.T3G");
  EXPECT_EQ(ui.fileChoices[2].InitialName, "*.WRL");
  EXPECT_EQ(ui.fileChoices[2].Filters[0].Pattern, "*.WRL");
}

// Every command runs with the timer off and leaves it running, also when the user cancels and
// when it was paused before (the Space key).
TEST_F(FileCommandsTest, TimerIsOffDuringCommandsAndRunsAfter) {
  using Command = void (*)(FileCommandContext&);
  // A lambda without captures converts to a plain function pointer, which gives the export the
  // same one-argument form as the other commands.
  const Command commands[] = {OpenCommand, MergeCommand, SaveCommand, [](FileCommandContext& c) {
                                ExportCommand(c, ExportStart::FromMenu);
                              }};
  for (Command command : commands) {
    // Starting from a paused timer shows that a command does not put the earlier state back: it
    // leaves the timer running even if it was stopped before.
    timer.running = false;
    ui.timerRunningAtChoice.clear();
    command(context);  // cancelled: no file queued
    // Exactly one entry, so each command opened one file dialog and the timer was off at that
    // moment.
    EXPECT_THAT(ui.timerRunningAtChoice, ElementsAre(false));
    EXPECT_TRUE(timer.running);
  }
  EXPECT_EQ(scene.LoadedCount, 0);
  EXPECT_TRUE(ui.errors.empty());
}

TEST_F(FileCommandsTest, OpenReplacesTheScene) {
  LoadObjects(3);
  // Moves the first object away from its starting place, so that the check of the translation
  // below would notice an old placement carried over to the new object 1.
  scene.Object(1).Translation = {5, 5, 5};
  std::string file = Write("new.t3g");
  ui.files = {file};
  OpenCommand(context);
  EXPECT_EQ(scene.LoadedCount, 1);
  EXPECT_EQ(scene.CurrentObject, 1);
  EXPECT_EQ(scene.Object(1).SourcePath, file);
  EXPECT_EQ(scene.Object(1).Translation, (Point3{0, 0, -800}));
}

TEST_F(FileCommandsTest, MergeAddsTheNextObject) {
  LoadObjects(2);
  scene.Object(1).Translation = {1, 2, 3};
  ui.files = {Write("third.t3g")};
  MergeCommand(context);
  EXPECT_EQ(scene.LoadedCount, 3);
  EXPECT_EQ(scene.CurrentObject, 3);
  EXPECT_EQ(scene.Object(3).Translation, (Point3{0, 0, -800}));
  // The merged object gets the starting place while an object moved earlier keeps its own.
  EXPECT_EQ(scene.Object(1).Translation, (Point3{1, 2, 3}));
}

TEST_F(FileCommandsTest, MergeIntoAFullSceneIsRefused) {
  std::string file = Write("a.t3g");
  // The same file fills the whole scene, so loading a file that is already loaded is allowed and
  // takes a new number each time.
  for (int i = 0; i < MaxObjects; ++i) AddObjectFromFile(scene, file, reporter);
  ui.files = {file};
  MergeCommand(context);
  // The refusal goes through the reporter, not through the error box that the save and export
  // refusals below use.
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{ObjectNumberMessage});
  EXPECT_EQ(scene.LoadedCount, 100);
}

TEST_F(FileCommandsTest, SaveOntoALoadedSourceIsRefusedUnderAnySpelling) {
  std::string source = Write("source.t3g");
  AddObjectFromFile(scene, source, reporter);
  // The link is a different name for the same file, so comparing path texts alone would not find
  // the match.
  std::filesystem::create_symlink(source, dir.File("link.t3g"));
  std::filesystem::path previous = std::filesystem::current_path();
  // The relative spellings name the source only from inside its folder. The current directory
  // belongs to the whole process, so it is put back after the loop for the tests that follow.
  std::filesystem::current_path(dir.Path());
  for (std::string spelling :
       {source, std::string("source.t3g"), std::string("./source.t3g"), dir.File("link.t3g")}) {
    // Errors add up in the user interface; clearing them lets ElementsAre see those of this
    // spelling alone.
    ui.errors.clear();
    ui.files = {spelling};
    SaveCommand(context);
    EXPECT_THAT(ui.errors, ElementsAre(LoadedNameMessage)) << spelling;
    // The target exists, yet no overwrite question is asked: the check against the loaded names
    // comes first.
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(test::ReadBytes(source), Model) << spelling;
  }
  std::filesystem::current_path(previous);
}

TEST_F(FileCommandsTest, SaveAsksBeforeReplacingAnExistingFile) {
  LoadObjects(1);
  std::string target = Write("target.t3g", "old contents");
  ui.files = {target};
  ui.answers = {false};
  SaveCommand(context);
  EXPECT_THAT(ui.questions, ElementsAre(OverwriteQuestion));
  EXPECT_EQ(test::ReadBytes(target), "old contents");

  ui.files = {target};
  ui.answers = {true};
  SaveCommand(context);
  // The saved line has a space before its line end and the model's line has none, so the match
  // shows text written by the save and not bytes copied from the source.
  EXPECT_THAT(test::ReadBytes(target), HasSubstr(" 2 4 12 3 0 0 0 10 0 0 0 10 0 \r\n"));
}

TEST_F(FileCommandsTest, SaveToANewFileAsksNothing) {
  LoadObjects(1);
  std::string target = dir.File("fresh.t3g");
  ui.files = {target};
  SaveCommand(context);
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_TRUE(ui.errors.empty());
  // The saved file is in code page 1251, so the Russian words are converted before the search; the
  // path is expected byte for byte as the object holds it.
  EXPECT_THAT(test::ReadBytes(target),
              HasSubstr(Utf8ToCp1251(".  ФАЙЛ - ") + scene.Object(1).SourcePath));
}

TEST_F(FileCommandsTest, SaveWithNoObjectWritesOnlyTheFirstLine) {
  std::string target = dir.File("empty.t3g");
  ui.files = {target};
  SaveCommand(context);
  std::string bytes = test::ReadBytes(target);
  EXPECT_THAT(bytes, StartsWith(". "));
  // find gives the first line end. With it in the last two bytes, the file has exactly one line.
  EXPECT_EQ(bytes.find("\r\n"), bytes.size() - 2);
}

TEST_F(FileCommandsTest, SaveFailureShowsTheErrorAndRestartsTheTimer) {
  LoadObjects(1);
  ui.files = {dir.File("no-such-folder/x.t3g")};
  // With the timer paused beforehand, finding it running at the end shows that the failed save
  // itself started it again.
  timer.running = false;
  SaveCommand(context);
  ASSERT_EQ(ui.errors.size(), 1u);
  // Only the presence of a text is checked, since its words are not pinned here.
  EXPECT_FALSE(ui.errors[0].empty());
  EXPECT_TRUE(timer.running);
}

TEST_F(FileCommandsTest, ExportWritesAWorldAndAsksBeforeReplacing) {
  LoadObjects(1);
  std::string target = dir.File("world");  // no extension is added
  ui.files = {target};
  ExportCommand(context, ExportStart::FromMenu);
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_TRUE(ui.errors.empty());
  EXPECT_THAT(test::ReadBytes(target), StartsWith("#VRML V2.0 utf8\r\n"));

  std::string before = test::ReadBytes(target);
  // Puts known bytes in place of the exported world, so the answer "no" below can be seen to leave
  // them alone.
  Write("world", "keep me");
  ui.files = {target};
  ui.answers = {false};
  ExportCommand(context, ExportStart::FromMenu);
  EXPECT_THAT(ui.questions, ElementsAre(OverwriteQuestion));
  EXPECT_EQ(test::ReadBytes(target), "keep me");
}

TEST_F(FileCommandsTest, ExportOntoALoadedModelIsRefusedBeforeAnyQuestion) {
  LoadObjects(1);
  std::string source = scene.Object(1).SourcePath;
  ui.files = {source};
  ExportCommand(context, ExportStart::FromMenu);
  // The chosen file exists, so a question here would mean that the overwrite check ran ahead of
  // the check against the loaded names.
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_THAT(ui.errors, ElementsAre(LoadedNameMessage));
  EXPECT_EQ(test::ReadBytes(source), Model);
}

// The W key exports with the timer left running (motions go on behind the dialogs); the menu
// command stops it.
TEST_F(FileCommandsTest, ExportFromTheKeyLeavesTheTimerRunning) {
  LoadObjects(1);
  // Both targets are new, so neither export has an overwrite question to ask.
  ui.files = {dir.File("a.wrl"), dir.File("b.wrl")};
  ExportCommand(context, ExportStart::FromKey);
  ExportCommand(context, ExportStart::FromMenu);
  EXPECT_THAT(ui.timerRunningAtChoice, ElementsAre(true, false));
  // Two exports but one stop, the one made by the menu command.
  EXPECT_EQ(timer.stops, 1);
  EXPECT_TRUE(timer.running);
  EXPECT_TRUE(std::filesystem::exists(dir.File("a.wrl")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("b.wrl")));
}

// The sign of work (the viewer's wait cursor) covers the load, the save and the export
// themselves, never a file dialog, a question or the error box after a failure. The probe shows
// the work inside it: the objects loaded and the target's state at each sign.
TEST_F(FileCommandsTest, BusyOnlyAroundTheWork) {
  // Old means that the test writes the model's bytes to the target first. Absent means that it
  // writes nothing there, though a source of the scene may already have that name, as m0.t3g does.
  enum class Target { Absent, Old };
  struct Case {
    const char* name;
    void (*command)(FileCommandContext&);
    const char* target;  // the file chosen, in the test's folder ("" cancels the dialog)
    Target before;
    std::deque<bool> answers;
    // What the user interface logs, in order. The signs of work carry the probe's text: "busy 2
    // old" means two objects loaded and a target that still holds the model's bytes when the work
    // starts.
    std::vector<std::string> events;
  };
  // Two objects are loaded before each command, so opening ends at 1 and merging at 3, while
  // saving and exporting stay at 2. A load leaves its file "old"; a successful save or export
  // makes it "new".
  const Case cases[] = {
      {"open",
       OpenCommand,
       "m.t3g",
       Target::Old,
       {},
       {"open dialog", "busy 2 old", "end busy 1 old"}},
      {"open cancelled", OpenCommand, "", Target::Absent, {}, {"open dialog"}},
      {"merge",
       MergeCommand,
       "m.t3g",
       Target::Old,
       {},
       {"open dialog", "busy 2 old", "end busy 3 old"}},
      {"save new",
       SaveCommand,
       "s.t3g",
       Target::Absent,
       {},
       {"save dialog", "busy 2 absent", "end busy 2 new"}},
      {"save over, yes",
       SaveCommand,
       "s.t3g",
       Target::Old,
       {true},
       {"save dialog", "question", "busy 2 old", "end busy 2 new"}},
      {"save over, no", SaveCommand, "s.t3g", Target::Old, {false}, {"save dialog", "question"}},
      {"save onto a source", SaveCommand, "m0.t3g", Target::Absent, {}, {"save dialog", "error"}},
      {"save fails",
       SaveCommand,
       "no-such-folder/s.t3g",
       Target::Absent,
       {},
       {"save dialog", "busy 2 absent", "end busy 2 absent", "error"}},
      {"export new",
       [](FileCommandContext& c) { ExportCommand(c, ExportStart::FromMenu); },
       "w.wrl",
       Target::Absent,
       {},
       {"save dialog", "busy 2 absent", "end busy 2 new"}},
      {"export from the key, over",
       [](FileCommandContext& c) { ExportCommand(c, ExportStart::FromKey); },
       "w.wrl",
       Target::Old,
       {true},
       {"save dialog", "question", "busy 2 old", "end busy 2 new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case keeps a target saved by an earlier case from turning an
    // "absent" into an overwrite question.
    test::TempDir folder;
    ClearScene(scene);
    for (int i = 0; i < 2; ++i)
      AddObjectFromFile(scene, folder.Write('m' + std::to_string(i) + ".t3g", Model), reporter);
    const std::string target = folder.File(c.target);
    if (c.before == Target::Old) folder.Write(c.target, Model);
    // The probe refers to this round's target and reads the disk when called, so it has to be set
    // anew in each round.
    ui.probe = [&] {
      const std::string state = !std::filesystem::exists(target)   ? "absent"
                                : test::ReadBytes(target) == Model ? "old"
                                                                   : "new";
      return std::to_string(scene.LoadedCount) + " " + state;
    };
    ui.events.clear();
    // An empty name becomes an empty choice, which the command takes as a cancelled dialog.
    ui.files = {std::string(c.target).empty() ? std::nullopt : std::optional(target)};
    ui.answers = c.answers;
    c.command(context);
    EXPECT_EQ(ui.events, c.events);
    // Back at zero, so each start of the sign was matched by an end, also after the failed save.
    EXPECT_EQ(ui.busy, 0);
  }
  // The user interface outlives the loop while the target named by the probe does not, so the
  // probe is dropped.
  ui.probe = nullptr;
}

}  // namespace
}  // namespace kivo
