// The real main window under a display: start-up, menu, keys, mouse, timer, drops, closing.
#include "app/main_window.h"

#include <cmath>

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/help_window.h"
#include "app/program.h"
#include "app/scene_view.h"
#include "scene/turns.h"
#include "tests/app/drop_files.h"
#include "tests/app/window_probe.h"
#include "tests/support/scripted_user_interface.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// Tests pass this path both as a start-up argument and as the dropped file, so one file stands for
// each loaded object and a scene with two objects holds the cube twice.
const std::string Cube = test::ExamplePath("cube.t3g");

class MainWindowTest : public ::testing::Test {
 protected:
  // A window as the program makes it, started with these arguments.
  MainWindow& Start(const std::vector<std::string>& arguments) {
    window = std::make_unique<MainWindow>(state, ui);
    frames = std::make_unique<test::FrameCounter>(*window);
    window->LoadStartupFile(arguments);
    return *window;
  }
  MainWindow& StartShown(const std::vector<std::string>& arguments) {
    Start(arguments);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(50);
    return *window;
  }
  // One timer tick by hand while the view is paused, and the frame it asks for; the timer is
  // paused again before it could tick by itself.
  bool TickOneFrame(MainWindow& w) {
    const long before = frames->Count();
    w.Tick();
    w.TimerControl().Stop();
    return QTest::qWaitFor([&] { return frames->Count() > before; }, 2000);
  }
  // A key press as the platform reports it, with its native scan code.
  void PressPhysicalKey(int qtKey, quint32 scanCode, const QString& text,
                        Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(window.get(), &event);
  }

  AppState state;
  test::ScriptedUserInterface ui;
  // Declared before the window, so that it outlives the window's last paint.
  std::unique_ptr<test::FrameCounter> frames;  // of the window last started
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, CaptionMenuAndTimer) {
  MainWindow& w = Start({Cube});
  EXPECT_EQ(w.windowTitle(), QString("KIVO OpenGL  Версия 5.0 от 27.11.2002"));
  EXPECT_FALSE(w.windowIcon().isNull());
  QStringList top;
  for (QAction* a : w.menuBar()->actions()) top << a->text();
  EXPECT_EQ(top,
            (QStringList{"Файлы", "Свет", "Материал", "Управление", "Модификация", "О программе"}));
  QMenu* files = w.menuBar()->actions().first()->menu();
  ASSERT_NE(files, nullptr);
  QStringList items, names;
  for (QAction* a : files->actions()) {
    items << (a->isSeparator() ? "-" : a->text());
    names << a->objectName();
    EXPECT_TRUE(a->shortcut().isEmpty());
  }
  EXPECT_EQ(items, (QStringList{"Загрузить", "Слияние с ....", "-", "Запись", "-", "Экспорт WRML",
                                "-", "Печать", "-", "Выход"}));
  EXPECT_EQ(names,
            (QStringList{"N2", "N3", "N9", "N10", "N11", "N12", "N13", "N14", "N15", "N16"}));
  EXPECT_TRUE(w.TimerControl().IsRunning());
  EXPECT_EQ(test::TimerOf(w).interval(), 100);
}

TEST_F(MainWindowTest, CommandLineCases) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    ControlMode mode = StartControlMode;
    int errors;
  };
  const std::vector<Case> cases = {
      {"file alone", {Cube}, ControlMode::KeyboardRotate, 0},
      {"mode 1", {Cube, "1"}, ControlMode::MouseMove, 0},
      {"mode 2", {Cube, "2"}, ControlMode::MouseRotate, 0},
      {"mode 3", {Cube, "3"}, ControlMode::KeyboardMove, 0},
      {"mode 5 keeps the start mode", {Cube, "5"}, ControlMode::KeyboardRotate, 0},
      {"not an integer", {Cube, "x"}, ControlMode::KeyboardRotate, 1},
      {"three arguments: only the file", {Cube, "2", Cube}, ControlMode::KeyboardRotate, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    state = AppState{};
    ui = test::ScriptedUserInterface{};
    Start(c.arguments);
    EXPECT_EQ(state.Scene.LoadedCount, 1);
    EXPECT_EQ(state.Scene.CurrentObject, 1);
    EXPECT_EQ(state.Scene.Object(1).SourcePath, Cube);
    EXPECT_EQ(state.Scene.Object(1).Translation, (Point3{0, 0, -800}));
    const ControlMode expected = c.mode;
    EXPECT_EQ(state.Mode, expected);
    EXPECT_EQ(int(ui.errors.size()), c.errors);
    EXPECT_TRUE(ui.fileChoices.empty());
  }
}

// The sign of work (the wait cursor) covers the start-up load and a dropped file, not the open
// dialog before it nor the error box after it.
TEST_F(MainWindowTest, BusyAroundTheStartUpLoadAndADrop) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"file", {Cube}, {"busy 0", "end busy 1"}},
      {"mode not an integer", {Cube, "x"}, {"busy 0", "end busy 1", "error"}},
      {"asked for", {}, {"open dialog", "busy 0", "end busy 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.reset();
    state = AppState{};
    ui = test::ScriptedUserInterface{};
    ui.files = {Cube};
    ui.probe = [&] { return std::to_string(state.Scene.LoadedCount); };
    Start(c.arguments);
    EXPECT_EQ(ui.events, c.events);
    ui.events.clear();
    ASSERT_TRUE(test::DropFiles(*window, {Cube}));
    EXPECT_EQ(ui.events, (std::vector<std::string>{"busy 1", "end busy 2"}));
    ui.probe = nullptr;
  }
}

TEST_F(MainWindowTest, NoArgumentAsksForTheFileWithTheOpenDialog) {
  ui.files.push_back(std::nullopt);  // cancelled
  Start({});
  ASSERT_EQ(ui.fileChoices.size(), 1u);
  EXPECT_EQ(ui.fileChoices[0].InitialName, "*.t3g");
  ASSERT_EQ(ui.fileChoices[0].Filters.size(), 2u);
  EXPECT_EQ(ui.fileChoices[0].Filters[0].Pattern, "*.t3g");
  EXPECT_EQ(ui.fileChoices[0].Filters[1].Name, "Все");
  EXPECT_EQ(ui.fileChoices[0].Filters[1].Pattern, "*.*");
  EXPECT_EQ(state.Scene.LoadedCount, 0);
  EXPECT_EQ(state.Scene.CurrentObject, 1);

  window.reset();
  state = AppState{};
  ui.files.push_back(Cube);  // confirmed
  Start({});
  EXPECT_EQ(state.Scene.LoadedCount, 1);
  EXPECT_EQ(state.Scene.Object(1).SourcePath, Cube);
}

TEST_F(MainWindowTest, LoadMessagesGoToInformationBoxes) {
  test::TempDir dir;
  const std::string damaged = dir.Write("bad.t3g", " 2 4 1 3 0 0 0 1 x\r\n");
  Start({damaged});
  EXPECT_EQ(ui.informations, (std::vector<std::string>{"Ошибка при загрузке"}));
  EXPECT_EQ(state.Scene.LoadedCount, 1);
}

TEST_F(MainWindowTest, WindowHasItsOuterSizeAndKeepsTheFocus) {
  MainWindow& w = StartShown({Cube});
  EXPECT_EQ(w.frameGeometry().size(), QSize(795, 567));
  // Keys reach the window, not the view, once it is active (other test windows may share this
  // display, so its activation is not waited for here).
  EXPECT_EQ(w.focusWidget(), &w);
  EXPECT_EQ(test::ViewOf(w).focusPolicy(), Qt::NoFocus);
  EXPECT_GT(frames->Count(), 0);  // drawn once shown
}

TEST_F(MainWindowTest, FirstFrameShowsTheModelOnBlack) {
  MainWindow& w = StartShown({Cube});
  const QImage frame = w.CaptureView();
  ASSERT_FALSE(frame.isNull());
  const QColor middle = frame.pixelColor(frame.width() / 2, frame.height() / 2);
  // The sum of the three channels is used because the shade of the lit cube is not fixed; 30 out
  // of 765 is enough to tell it from the black background near the corner.
  EXPECT_GT(middle.red() + middle.green() + middle.blue(), 30) << "the cube stands in the middle";
  EXPECT_EQ(frame.pixelColor(3, 3), QColor(Qt::black));
}

// A run long enough to go from the view's vertex arrays inside Qt's own context: a disc of 40
// vertices (38 triangles) of one colour in front of the cube shows in the middle of the view.
TEST_F(MainWindowTest, TheViewDrawsLongRunsFromItsArrays) {
  MainWindow& w = StartShown({Cube});
  QTest::keyClick(&w, Qt::Key_Space);  // the view paused: nothing moves between the captures
  const QImage cube = w.CaptureView();
  Primitive disc;
  disc.Kind = KindPolygon;
  disc.Colour = 10;
  for (int i = 0; i < 40; ++i) {
    const double a = 6.283185307179586 * i / 40;
    disc.Vertices.push_back(
        {static_cast<float>(60 * std::cos(a)), static_cast<float>(60 * std::sin(a)), 300.0f});
  }
  state.Scene.Object(1).Primitives.push_back(disc);
  const QImage withDisc = w.CaptureView();
  ASSERT_FALSE(withDisc.isNull());
  const QPoint middle(withDisc.width() / 2, withDisc.height() / 2);
  const QColor seen = withDisc.pixelColor(middle);
  EXPECT_GT(seen.red() + seen.green() + seen.blue(), 30);
  EXPECT_NE(seen, cube.pixelColor(middle)) << "the disc stands before the cube";
  EXPECT_EQ(w.CaptureView(), withDisc);
  state.Scene.Object(1).Primitives.pop_back();
  EXPECT_EQ(w.CaptureView(), cube) << "the disc gone again";
}

// The projection's aspect (outer width / outer height) read back from the view's GL state.
double ProjectionAspect(MainWindow& w) {
  test::ViewOf(w).makeCurrent();
  float m[16] = {};
  constexpr unsigned ProjectionMatrix = 0x0BA7;  // GL_PROJECTION_MATRIX
  QOpenGLContext::currentContext()->functions()->glGetFloatv(ProjectionMatrix, m);
  test::ViewOf(w).doneCurrent();
  return double(m[5]) / m[0];  // (2n / (t - b)) / (2n / (r - l)) with r - l = 2, t - b = 2 / a
}

TEST_F(MainWindowTest, ProjectionFollowsEverySizeChangeByTheOuterSize) {
  MainWindow& w = StartShown({Cube});
  EXPECT_NEAR(ProjectionAspect(w), 795.0 / 567.0, 1e-4);
  w.resize(600, 400);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return test::ViewOf(w).height() == 400 - w.menuBar()->height(); }, 2000));
  QTest::qWait(50);
  w.CaptureView();  // the view takes its new size when it draws
  EXPECT_NEAR(ProjectionAspect(w), 600.0 / 400.0, 1e-4) << "outer size, not the client's";
}

TEST_F(MainWindowTest, BackspaceAndDigitStartMotionsThatTenFramesComplete) {
  // The cube's lid (vertices 21..24, the first of the sixth primitive) rises by 120 in group 1.
  for (int key : {int(Qt::Key_Backspace), int(Qt::Key_1)}) {
    SCOPED_TRACE(key);
    window.reset();
    state = AppState{};
    MainWindow& w = StartShown({Cube});
    QTest::keyClick(&w, Qt::Key_Space);  // only the frames of the ticks here step the motion
    QTest::qWait(50);
    const float lidY = state.Scene.Object(1).Primitives.at(5).Vertices.at(0).Y;
    QTest::keyClick(&w, Qt::Key(key));
    for (int frame = 1; frame <= 10; ++frame) {
      EXPECT_GT(state.Scene.Object(1).MotionState[1], MotionAtRest) << "before frame " << frame;
      ASSERT_TRUE(TickOneFrame(w)) << "frame " << frame;
    }
    EXPECT_EQ(state.Scene.Object(1).MotionState[1], MotionAtRest);
    EXPECT_NEAR(state.Scene.Object(1).Primitives.at(5).Vertices.at(0).Y, lidY + 120, 1e-3);
  }
}

TEST_F(MainWindowTest, AMotionStepBeyondTheRangeStopsItAndIsShownOnce) {
  test::TempDir dir;
  // Group 1 would carry vertex 1 past the largest float at its first step; group 2 is fine.
  std::string file = dir.Write(
      "edge.t3g", " 2 2 15 2 3.4e38 0 0 0 0 10\r\n 3 1 1e38 0 0 1 1\r\n 3 2 0 0 10 1 2\r\n");
  MainWindow& w = StartShown({file});
  QTest::keyClick(&w, Qt::Key_Space);  // only the frames of the ticks here step the motions
  QTest::qWait(50);
  QTest::keyClick(&w, Qt::Key_1);
  QTest::keyClick(&w, Qt::Key_2);
  const long drawn = frames->Count();
  for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(TickOneFrame(w)) << "frame " << frame;
  QTest::qWait(50);
  EXPECT_EQ(frames->Count(), drawn + 5);  // every frame was drawn and shown
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_NE(ui.errors[0].find("motion group 1 of object 1"), std::string::npos) << ui.errors[0];
  const ObjectSlot& object = state.Scene.Object(1);
  EXPECT_EQ(object.MotionState[1], MotionAtRest);
  EXPECT_EQ(object.Primitives[0].Vertices[0].X, 3.4e38f);
  EXPECT_EQ(object.MotionState[2], 5);
  EXPECT_NEAR(object.Primitives[0].Vertices[1].Z, 15.0f, 1e-4f);
}

// Only a timer tick moves the motions. With the view paused and the lid's motion under way,
// the repaints of ten size changes and the captures draw the scene as it stands: back at its
// first size the window shows the same picture, and every vertex and motion is where it was.
TEST_F(MainWindowTest, RepaintsWithoutATickMoveNothing) {
  MainWindow& w = StartShown({Cube});
  QTest::keyClick(&w, Qt::Key_Space);
  QTest::qWait(50);
  QTest::keyClick(&w, Qt::Key_1);
  const ObjectSlot before = state.Scene.Object(1);
  ASSERT_GT(before.MotionState[1], MotionAtRest);
  const QSize size = w.size();
  const QImage picture = w.CaptureView();
  auto resizeAndWait = [&](QSize to) {
    const long drawn = frames->Count();
    w.resize(to);
    return QTest::qWaitFor([&] { return frames->Count() > drawn; }, 2000);
  };
  for (int i = 1; i <= 10; ++i) {
    ASSERT_TRUE(resizeAndWait(size - QSize(12 * i, 7 * i))) << "resize " << i;
  }
  ASSERT_TRUE(resizeAndWait(size));
  QTest::qWait(50);
  EXPECT_EQ(w.CaptureView(), picture);
  const ObjectSlot& after = state.Scene.Object(1);
  EXPECT_EQ(after.Primitives, before.Primitives);
  for (int g = 1; g <= MaxGroupNumber; ++g) EXPECT_EQ(after.MotionState[g], before.MotionState[g]);
  EXPECT_FALSE(w.TimerControl().IsRunning());
}

TEST_F(MainWindowTest, UpInKeyboardRotateTurnsEveryObjectByFiveDegrees) {
  MainWindow& w = StartShown({Cube});
  ASSERT_TRUE(test::DropFiles(w, {Cube}));
  ASSERT_EQ(state.Scene.LoadedCount, 2);
  Scene expected = state.Scene;
  for (int n = 1; n <= 2; ++n) RotateObjectX(expected, n, 5 * std::numbers::pi / 180);
  QTest::keyClick(&w, Qt::Key_Up);
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(state.Scene.Object(n).Primitives, expected.Object(n).Primitives) << n;
  }
}

TEST_F(MainWindowTest, PageDownAndRightButtonFollowTheCurrentObject) {
  MainWindow& w = StartShown({Cube});
  ASSERT_TRUE(test::DropFiles(w, {Cube}));
  state.Scene.Object(2).Translation.Z = -900;
  state.Scene.CurrentObject = 1;
  QTest::keyClick(&w, Qt::Key_PageDown);
  EXPECT_EQ(state.Scene.Object(1).Translation.Z, -795);
  EXPECT_EQ(state.Scene.Object(2).Translation.Z, -790);

  state.Scene.Object(1).Translation.Z = -800;
  state.Scene.Object(2).Translation.Z = -900;
  state.Scene.CurrentObject = 2;
  QTest::mouseClick(&test::ViewOf(w), Qt::RightButton, Qt::ShiftModifier, QPoint(100, 100));
  EXPECT_EQ(state.Scene.Object(1).Translation.Z, -400);
  EXPECT_EQ(state.Scene.Object(2).Translation.Z, -400);
  QTest::mouseClick(&test::ViewOf(w), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  EXPECT_EQ(state.Scene.Object(1).Translation.Z, -450);
}

TEST_F(MainWindowTest, SpaceStopsAndRestartsTheTimer) {
  MainWindow& w = StartShown({Cube});
  QTest::keyClick(&w, Qt::Key_Space);
  EXPECT_FALSE(w.TimerControl().IsRunning());
  QTest::qWait(50);  // a repaint the last tick asked for may still come
  const long drawn = frames->Count();
  QTest::qWait(350);
  EXPECT_EQ(frames->Count(), drawn);  // no tick, no frame
  QTest::keyClick(&w, Qt::Key_Space);
  EXPECT_TRUE(w.TimerControl().IsRunning());
  EXPECT_TRUE(QTest::qWaitFor([&] { return frames->Count() > drawn; }, 2000));
}

TEST_F(MainWindowTest, PointerMovesSetTheRatesFromTheOuterSize) {
  MainWindow& w = StartShown({Cube, "1"});
  // The pointer at the left edge, halfway down the outer height.
  QMouseEvent move(QEvent::MouseMove, QPointF(0, 283), test::ViewOf(w).mapToGlobal(QPointF(0, 283)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&test::ViewOf(w), &move);
  EXPECT_DOUBLE_EQ(state.View.HorizontalRate, std::numbers::pi / 20);
  EXPECT_DOUBLE_EQ(state.View.VerticalRate, 0.0);
  w.Tick();
  EXPECT_NEAR(state.Scene.Object(1).Translation.X, -15.708, 1e-3);
  EXPECT_TRUE(w.TimerControl().IsRunning());
}

TEST_F(MainWindowTest, LettersAndDigitsByThePhysicalKeyInAnyLayoutAndCase) {
  MainWindow& w = StartShown({Cube});
  int exports = 0, modifications = 0;
  w.ExportKey = [&] { ++exports; };
  w.ModificationKey = [&] { ++modifications; };
  PressPhysicalKey(0x0446, 25, "ц");                     // W with the Russian layout
  PressPhysicalKey(0x0426, 25, "Ц", Qt::ShiftModifier);  // and upper case
  PressPhysicalKey(Qt::Key_W, 25, "w");
  PressPhysicalKey(0x044c, 58, "ь");                  // M with the Russian layout
  QTest::keyClick(&w, Qt::Key_M, Qt::ShiftModifier);  // no scan code: by Qt's key
  EXPECT_EQ(exports, 3);
  EXPECT_EQ(modifications, 2);
  // Shift+1 gives "!" in the layout, yet it is the key 1: the lid's group 1 starts.
  PressPhysicalKey(Qt::Key_Exclam, 10, "!", Qt::ShiftModifier);
  EXPECT_GT(state.Scene.Object(1).MotionState[1], MotionAtRest);
  // The number pad's 1 is not the key 1.
  state.Scene.Object(1).MotionState[1] = MotionAtRest;
  PressPhysicalKey(Qt::Key_1, 87, "1", Qt::KeypadModifier);
  EXPECT_EQ(state.Scene.Object(1).MotionState[1], MotionAtRest);
}

TEST_F(MainWindowTest, F1ShowsTheHelpWindow) {
  MainWindow& w = StartShown({Cube});
  QTest::keyClick(&w, Qt::Key_F1);
  // Found among the window's children, so the help window must be created with the main window as
  // its parent.
  HelpWindow* help = w.findChild<HelpWindow*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  const QString text = HelpWindow::HelpText();
  for (const char* topic :
       {"Backspace", "Page Down", "Повороты от клавиатуры", "Слияние с ....", "T3G", "Shift"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
  }
}

TEST_F(MainWindowTest, DroppedFilesAreMergedWithTheTimerRunningAfter) {
  MainWindow& w = StartShown({Cube});
  QTest::keyClick(&w, Qt::Key_Space);  // paused: the merge starts it again
  state.Scene.Object(1).Translation.X = 42;
  QMimeData data;
  data.setUrls(
      {QUrl::fromLocalFile(QString::fromStdString(Cube)), QUrl("https://example.invalid/x.t3g")});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drop);
  EXPECT_EQ(state.Scene.LoadedCount, 2);
  EXPECT_EQ(state.Scene.CurrentObject, 2);
  EXPECT_EQ(state.Scene.Object(2).Translation, (Point3{0, 0, -800}));
  EXPECT_EQ(state.Scene.Object(1).Translation.X, 42);
  EXPECT_TRUE(w.TimerControl().IsRunning());

  // With the scene full, a drop is refused with the object-number message and changes nothing.
  state.Scene.LoadedCount = MaxObjects;
  state.Scene.CurrentObject = 7;
  QDragEnterEvent enterAgain(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &enterAgain);
  QDropEvent dropOnFull(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &dropOnFull);
  EXPECT_EQ(ui.informations, (std::vector<std::string>{"Ошибка в номере обьекта"}));
  EXPECT_EQ(state.Scene.LoadedCount, MaxObjects);
  EXPECT_EQ(state.Scene.CurrentObject, 7);
}

TEST_F(MainWindowTest, EscAndExitCloseTheWindowWithTheSceneCleared) {
  for (bool byMenu : {false, true}) {
    SCOPED_TRACE(byMenu ? "Выход" : "Esc");
    window.reset();
    state = AppState{};
    MainWindow& w = StartShown({Cube});
    bool closed = false;
    w.Closed = [&] { closed = true; };
    if (byMenu) {
      w.findChild<QAction*>("N16")->trigger();
    } else {
      QTest::keyClick(&w, Qt::Key_Escape);
    }
    EXPECT_TRUE(closed);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.TimerControl().IsRunning());
    EXPECT_EQ(state.Scene.LoadedCount, 0);
  }
}

TEST_F(MainWindowTest, ErrorsOfACommandAreShownAndTheWindowGoesOn) {
  MainWindow& w = StartShown({Cube});
  // The exception is thrown inside a menu action. The window has to catch it and pass its text to
  // ShowError, because it must not travel on through Qt's event handling.
  w.AboutDialogCommand = [] { throw std::runtime_error("Нет такого окна"); };
  w.findChild<QAction*>("N8")->trigger();
  EXPECT_EQ(ui.errors, (std::vector<std::string>{"Нет такого окна"}));
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST(QtTextsTest, StandardButtonsAndFileDialogsSpeakRussian) {
  // Comes before the box is made, so that its buttons are created with the Russian texts.
  UseRussianQtTexts();
  QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
  // The button text may hold "&" to mark a shortcut letter; it is removed so that only the word is
  // compared.
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Отмена"));
  EXPECT_EQ(box.button(QDialogButtonBox::Open)->text().remove('&'), QString("Открыть"));
}

}  // namespace
}  // namespace kivo
