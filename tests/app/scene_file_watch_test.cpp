// The main window with --watch under a display: each kind of change on disk shows in the
// picture, and what a reload keeps, says and follows.
#include "app/scene_file_watch.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <QDialog>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/file_menu.h"
#include "app/main_window.h"
#include "tests/app/window_probe.h"
#include "tests/support/scripted_user_interface.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::HasSubstr;

constexpr int Red = 12, Green = 10, Blue = 9;  // colours of the table

// A square across the middle of the view, in one colour; `half` is half its side.
std::string Square(int colour, int half = 500) {
  const std::string h = std::to_string(half), m = "-" + h;
  return " 2 4 " + std::to_string(colour) + " 4 " + m + " " + m + " 0 " + h + " " + m + " 0 " + h +
         " " + h + " 0 " + m + " " + h + " 0\r\n";
}
const std::string Damaged = " 2 4 9 4 -500 -500 0 500 -500 0 500 5x0 0 -500 500 0\r\n";

// The file's bytes replaced in place: the same file, truncated and written again.
void WriteInPlace(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class SceneFileWatchTest : public ::testing::Test {
 protected:
  SceneFileWatchTest() : model(dir.Write("model.t3g", Square(Red))) {}

  // The window as the program makes it with --watch and these arguments (the model alone when
  // none are given), shown.
  MainWindow& Start(std::vector<std::string> arguments = {}) {
    if (arguments.empty()) arguments = {model};
    window.reset();
    window = std::make_unique<MainWindow>(state, ui);
    ConnectFileCommands(*window);
    window->LoadStartupFile(arguments);
    plainTitle = window->windowTitle();  // the watch's notes are added to the title it found
    watch = new SceneFileWatch(*window, problems);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
  }
  // Starts over with a new window, scene and file.
  void Restart() {
    window.reset();
    state = AppState{};
    ui = test::ScriptedUserInterface{};
    problems.str("");
    WriteInPlace(model, Square(Red));
    Start();
  }

  int ColourOf(int object) { return state.Scene.Object(object).Primitives.at(0).Colour; }
  // The channel that stands out in the middle of a frame drawn now: 'r', 'g' or 'b'.
  char MiddleColour() {
    const QImage frame = window->CaptureView();
    const QColor c = frame.pixelColor(frame.width() / 2, frame.height() / 2);
    if (c.red() > 2 * std::max(c.green(), c.blue())) return 'r';
    if (c.green() > 2 * std::max(c.red(), c.blue())) return 'g';
    if (c.blue() > 2 * std::max(c.red(), c.green())) return 'b';
    return '?';
  }
  bool WaitForReloads(int count) {
    return QTest::qWaitFor([&] { return watch->ReloadCount() >= count; }, 5000);
  }
  bool WaitForTitle(const char* part) {
    return QTest::qWaitFor([&] { return Title().find(part) != std::string::npos; }, 5000);
  }
  // Long enough for the watch to act on anything still pending, several times over.
  static void LetTheWatchLook() { QTest::qWait(4 * (WatchQuietMs + WatchSettleMs)); }
  std::string Title() const { return window->windowTitle().toStdString(); }
  std::vector<std::string> ProblemLines() const {
    std::vector<std::string> lines;
    std::istringstream in(problems.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  test::TempDir dir;
  std::string model;
  AppState state;
  test::ScriptedUserInterface ui;
  std::ostringstream problems;
  std::unique_ptr<MainWindow> window;  // before the rest goes
  SceneFileWatch* watch = nullptr;     // a child of the window
  QString plainTitle;                  // the window's title without a note
};

TEST_F(SceneFileWatchTest, EachKindOfChangeShowsInThePicture) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path, const std::string& bytes)> change;
  };
  std::ifstream held;  // another program's hold on the file that was replaced
  auto replace = [](const std::string& path, const std::string& bytes) {
    WriteInPlace(path + ".new", bytes);
    std::filesystem::rename(path + ".new", path);
  };
  const Case cases[] = {
      {"a write in place", WriteInPlace},
      {"a replace by rename", replace},
      // The name leads to the new file, the old one lives on while it is open.
      {"a replace by rename with the old file held open, then a write in place",
       [&, replaced = false](const std::string& path, const std::string& bytes) mutable {
         if (replaced) return WriteInPlace(path, bytes);
         held.open(path);
         replace(path, bytes);
         replaced = true;
       }},
      {"a delete followed by a new file",
       [](const std::string& path, const std::string& bytes) {
         std::filesystem::remove(path);
         QTest::qWait(10);
         WriteInPlace(path, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    EXPECT_EQ(MiddleColour(), 'r');
    // A second change of the same kind shows too: the watch still holds the file afterwards.
    int reloads = 0;
    for (auto [colour, seen] : {std::pair{Blue, 'b'}, std::pair{Green, 'g'}}) {
      c.change(model, Square(colour));
      ASSERT_TRUE(WaitForReloads(++reloads));
      EXPECT_EQ(ColourOf(1), colour);
      EXPECT_EQ(MiddleColour(), seen);
    }
    LetTheWatchLook();
    EXPECT_EQ(watch->ReloadCount(), 2);
    EXPECT_EQ(problems.str(), "");
    EXPECT_TRUE(ui.informations.empty());
    EXPECT_EQ(window->windowTitle(), plainTitle);
  }
}

TEST_F(SceneFileWatchTest, ABurstOfTwentyWritesGivesOneReload) {
  Start();
  for (int i = 0; i < 20; ++i) {
    WriteInPlace(model, Square(i % 2 ? Blue : Green, 500 + i));
    QCoreApplication::processEvents();  // each write's notice reaches the watch
  }
  ASSERT_TRUE(WaitForReloads(1));
  LetTheWatchLook();
  EXPECT_EQ(watch->ReloadCount(), 1);
  EXPECT_EQ(state.Scene.Object(1).Primitives.at(0).Vertices.at(1).X, 519);
  EXPECT_EQ(MiddleColour(), 'b');
}

TEST_F(SceneFileWatchTest, AFileStillBeingWrittenIsReadOnceItStandsStill) {
  Start();
  // Cut inside numbers and records: read before the end, the file would be damaged.
  const std::string whole = Square(Blue) + Square(Green, 200) + " 3 1 0 0 5 2 1 2\r\n";
  std::ofstream out(model, std::ios::binary | std::ios::trunc);
  for (std::size_t at = 0; at < whole.size(); at += 23) {
    out << whole.substr(at, 23);
    out.flush();
    QTest::qWait(30);
  }
  out.close();
  ASSERT_TRUE(WaitForReloads(1));
  LetTheWatchLook();
  EXPECT_EQ(watch->ReloadCount(), 1);
  EXPECT_EQ(problems.str(), "");
  EXPECT_EQ(state.Scene.Object(1).PrimitiveCount(), 2);
  EXPECT_EQ(state.Scene.Object(1).MotionGroups.size(), 1u);
}

// A change that does not load keeps the scene and is said once, in the title and on standard
// error, without a box; the next good change loads without a click.
TEST_F(SceneFileWatchTest, AFailedChangeKeepsTheSceneUntilTheNextGoodOne) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> breakIt;
    std::string note;
    const char* line;
  };
  const Case cases[] = {
      {"a damaged write", [](const std::string& path) { WriteInPlace(path, Damaged); },
       "Ошибка при загрузке: model.t3g", "load error at scan line 1"},
      {"a deleted file, later made again",
       [](const std::string& path) { std::filesystem::remove(path); }, "Нет файла: model.t3g",
       "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const std::vector<Primitive> shown = state.Scene.Object(1).Primitives;
    c.breakIt(model);
    ASSERT_TRUE(WaitForTitle(c.note.c_str())) << Title();
    EXPECT_EQ(window->windowTitle(), plainTitle + " — " + QString::fromStdString(c.note));
    LetTheWatchLook();
    const std::vector<std::string> lines = ProblemLines();
    ASSERT_EQ(lines.size(), 1u) << problems.str();
    EXPECT_THAT(lines[0], HasSubstr(model));
    EXPECT_THAT(lines[0], HasSubstr(c.line));
    EXPECT_TRUE(ui.informations.empty());
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(watch->ReloadCount(), 0);
    EXPECT_EQ(state.Scene.Object(1).Primitives, shown);
    EXPECT_EQ(MiddleColour(), 'r');

    WriteInPlace(model, Square(Blue));
    ASSERT_TRUE(WaitForReloads(1));
    EXPECT_EQ(window->windowTitle(), plainTitle);
    EXPECT_EQ(MiddleColour(), 'b');
    EXPECT_EQ(ProblemLines().size(), 1u);
  }
}

TEST_F(SceneFileWatchTest, AReloadKeepsModeLightsMaterialWindowCurrentObjectAndPause) {
  const std::string second = dir.Write("second.t3g", Square(Green, 100));
  MainWindow& w = Start({model, "1"});
  ui.files = {second};
  w.MergeWithFile();
  ASSERT_EQ(watch->Files(), (std::vector<std::string>{model, second}));
  state.Scene.CurrentObject = 1;
  state.Scene.Object(1).Translation = {30, 40, -700};
  state.Lights.Light(3).Enabled = true;
  state.Lights.Light(1).Position[0] = 250;
  state.Material.DiffuseFactor = 0.9f;
  w.resize(600, 400);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == QSize(600, 400); }, 2000));
  QTest::keyClick(&w, Qt::Key_Space);  // paused
  ASSERT_FALSE(w.TimerControl().IsRunning());
  const ControlMode mode = state.Mode;
  const LightSource lights[] = {state.Lights.Light(1), state.Lights.Light(2),
                                state.Lights.Light(3)};
  const MaterialSettings material = state.Material;
  QTest::qWait(50);
  test::FrameCounter frames(w);

  WriteInPlace(second, Square(Blue, 100));
  ASSERT_TRUE(WaitForReloads(1));
  EXPECT_TRUE(QTest::qWaitFor([&] { return frames.Count() > 0; }, 2000)) << "shown while paused";
  EXPECT_EQ(state.Scene.LoadedCount, 2);
  EXPECT_EQ(ColourOf(2), Blue);
  EXPECT_EQ(state.Scene.CurrentObject, 1);
  EXPECT_EQ(state.Scene.Object(1).Translation, (Point3{0, 0, -800})) << "the file's again";
  EXPECT_EQ(state.Mode, mode);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(state.Lights.Light(i), lights[i - 1]) << i;
  EXPECT_EQ(state.Material, material);
  EXPECT_EQ(w.size(), QSize(600, 400));
  EXPECT_FALSE(w.TimerControl().IsRunning());
  EXPECT_EQ(ui.fileChoices.size(), 1u);  // the merge's dialog only
}

// The folder of a file removed with it and made again: the file loads when it is back.
TEST_F(SceneFileWatchTest, AFileWhoseFolderWentLoadsWhenBothAreBack) {
  const std::filesystem::path folder = dir.Path() / "models";
  std::filesystem::create_directory(folder);
  const std::string inner = (folder / "inner.t3g").string();
  WriteInPlace(inner, Square(Red));
  Start({inner});
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(WaitForTitle(FileMissingNote));
  std::filesystem::create_directory(folder);
  WriteInPlace(inner, Square(Blue));
  ASSERT_TRUE(WaitForReloads(1));
  EXPECT_EQ(MiddleColour(), 'b');
  EXPECT_EQ(window->windowTitle(), plainTitle);
}

// A name that is not UTF-8 (code page 1251, as older tools write) cannot be handed to the
// system's notices through Qt; its writes in place are still followed.
TEST_F(SceneFileWatchTest, ANameInCodePage1251IsFollowedToo) {
  const std::string named = dir.Write("\xcc\xee\xe4\xe5\xeb\xfc.t3g", Square(Red));
  Start({named});
  ASSERT_EQ(watch->Files(), std::vector<std::string>{named});
  WriteInPlace(named, Square(Blue));
  ASSERT_TRUE(WaitForReloads(1));
  EXPECT_EQ(MiddleColour(), 'b');
  WriteInPlace(named, Damaged);
  ASSERT_TRUE(WaitForTitle(LoadErrorMessage));
  EXPECT_THAT(ProblemLines().at(0), HasSubstr(named));
}

// A file that changed just before a merge is loaded still: the merge loaded only its own file.
TEST_F(SceneFileWatchTest, AChangeNotLoadedYetOutlivesAMerge) {
  const std::string second = dir.Write("second.t3g", Square(Green, 100));
  MainWindow& w = Start();
  WriteInPlace(model, Square(Blue));
  ui.files = {second};
  w.MergeWithFile();  // before the watch looked at the change
  ASSERT_EQ(watch->ReloadCount(), 0);
  ASSERT_TRUE(WaitForReloads(1));
  EXPECT_EQ(state.Scene.LoadedCount, 2);
  EXPECT_EQ(ColourOf(1), Blue);
  EXPECT_EQ(ColourOf(2), Green);
}

// A modal box runs its own event loop, perhaps in the middle of a command's load: the scene is
// replaced only once it is closed.
TEST_F(SceneFileWatchTest, NoReloadWhileABoxIsOpen) {
  MainWindow& w = Start();
  QDialog box(&w);
  box.setModal(true);
  int reloadsWhileOpen = -1;
  QTimer::singleShot(0, &box, [&] {
    WriteInPlace(model, Square(Blue));
    LetTheWatchLook();
    reloadsWhileOpen = watch->ReloadCount();
    box.accept();
  });
  box.exec();
  EXPECT_EQ(reloadsWhileOpen, 0);
  ASSERT_TRUE(WaitForReloads(1));
  EXPECT_EQ(ColourOf(1), Blue);
}

TEST_F(SceneFileWatchTest, MergesAndDropsAddWatchedFilesAndAnOpenReplacesThem) {
  const std::string second = dir.Write("second.t3g", Square(Green, 100));
  const std::string third = dir.Write("third.t3g", Square(Green, 50));
  const std::string opened = dir.Write("opened.t3g", Square(Green));
  MainWindow& w = Start();
  ui.files = {second};
  w.MergeWithFile();
  w.MergeWithFile();  // cancelled: nothing changes
  EXPECT_EQ(watch->Files(), (std::vector<std::string>{model, second}));

  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(third))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drop);
  QCoreApplication::processEvents();
  EXPECT_EQ(watch->Files(), (std::vector<std::string>{model, second, third}));
  WriteInPlace(third, Square(Blue, 50));
  ASSERT_TRUE(WaitForReloads(1));
  EXPECT_EQ(state.Scene.LoadedCount, 3);
  EXPECT_EQ(ColourOf(3), Blue);
  EXPECT_EQ(state.Scene.CurrentObject, 3);

  ui.files = {opened};
  w.OpenFile();
  EXPECT_EQ(watch->Files(), (std::vector<std::string>{opened}));
  WriteInPlace(model, Square(Blue));
  WriteInPlace(second, Square(Blue));
  LetTheWatchLook();
  EXPECT_EQ(watch->ReloadCount(), 1) << "files no longer in the scene";
  EXPECT_EQ(MiddleColour(), 'g');
  WriteInPlace(opened, Square(Blue));
  ASSERT_TRUE(WaitForReloads(2));
  EXPECT_EQ(state.Scene.LoadedCount, 1);
  EXPECT_EQ(MiddleColour(), 'b');
}

TEST_F(SceneFileWatchTest, WithoutTheWatchAChangeShowsNothing) {
  window = std::make_unique<MainWindow>(state, ui);
  window->LoadStartupFile({model});
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QString title = window->windowTitle();
  WriteInPlace(model, Damaged);
  LetTheWatchLook();
  EXPECT_EQ(ColourOf(1), Red);
  EXPECT_EQ(MiddleColour(), 'r');
  EXPECT_EQ(window->windowTitle(), title);
  EXPECT_EQ(problems.str(), "");
}

}  // namespace
}  // namespace kivo
