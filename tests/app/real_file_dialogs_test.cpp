// The file commands with the real message boxes and file dialogs, answered by the test.
#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/file_menu.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "scene/save_scene.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/scripted_user_interface.h"
#include "tests/support/temp_dir.h"
#include "viewer/file_commands.h"

namespace kivo {
namespace {

// Acts on the next modal window of the given kind as soon as it is shown.
template <typename Window>
void WhenModalShows(std::function<void(Window*)> act) {
  // A modal dialog keeps its caller waiting in an event loop of its own, so the answer has to be
  // arranged before the command starts. This timer fires inside that loop and looks for the window
  // every 20 ms.
  auto* poll = new QTimer;
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* modal = qobject_cast<Window*>(QApplication::activeModalWidget());
    // A modal window of another type gives null here, so the poll goes on until its own kind is
    // up.
    if (!modal || !modal->isVisible()) return;
    // Stopped before acting, because act may lead to a further event loop in which the timer would
    // fire again. deleteLater is used because the timer is still emitting its signal.
    poll->stop();
    poll->deleteLater();
    act(modal);
  });
  poll->start();
}

class RealFileDialogsTest : public ::testing::Test {
 protected:
  RealFileDialogsTest() { AddObjectFromFile(scene, test::ExamplePath("cube.t3g"), reporter); }

  test::TempDir dir;
  Scene scene;
  QtUserInterface ui;
  test::FakeTimer timer;
  test::RecordingReporter reporter;
  // Built from the members above, so it must stay declared after them.
  FileCommandContext context{scene, ui, timer, reporter};
};

TEST_F(RealFileDialogsTest, SaveThroughTheSaveDialogAndTheQuestion) {
  // The file must exist already, or the command would have nothing to ask about overwriting.
  std::string target = dir.Write("scene.t3g", "old");
  QString question;
  WhenModalShows<QFileDialog>([&](QFileDialog* dialog) {
    dialog->selectFile(QString::fromStdString(target));
    // Armed before the dialog is accepted, so that the question finds its answer waiting.
    WhenModalShows<QMessageBox>([&](QMessageBox* box) {
      question = box->text();
      box->button(QMessageBox::Yes)->click();
    });
    // QFileDialog makes accept() protected. The call through QDialog is allowed and, being
    // virtual, still runs the file dialog's version.
    static_cast<QDialog*>(dialog)->accept();
  });
  SaveCommand(context);
  EXPECT_EQ(question, QString::fromUtf8(OverwriteQuestion));
  EXPECT_THAT(test::ReadBytes(target), ::testing::HasSubstr(" 2 4 12 4 "));
  EXPECT_TRUE(timer.running);
}

TEST_F(RealFileDialogsTest, RefusedSaveShowsTheErrorBox) {
  QString shown;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  WhenModalShows<QFileDialog>([&](QFileDialog* dialog) {
    // Picks the very file that the fixture loaded, which the command refuses as a target.
    dialog->selectFile(QString::fromStdString(test::ExamplePath("cube.t3g")));
    WhenModalShows<QMessageBox>([&](QMessageBox* box) {
      shown = box->text();
      icon = box->icon();
      box->accept();
    });
    static_cast<QDialog*>(dialog)->accept();
  });
  SaveCommand(context);
  EXPECT_EQ(shown, QString::fromUtf8(LoadedNameMessage));
  EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST_F(RealFileDialogsTest, CancelledOpenChangesNothing) {
  WhenModalShows<QFileDialog>([](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->reject(); });
  // Starts from a stopped timer, so the check at the end shows that the command starts it even
  // when cancelled.
  timer.running = false;
  OpenCommand(context);
  EXPECT_EQ(scene.LoadedCount, 1);
  EXPECT_TRUE(timer.running);
}

// The W key exports with the timer left running; "Экспорт WRML" stops it while its dialog is open.
TEST(FileMenuTest, ExportFromTheKeyAndFromTheMenu) {
  test::TempDir dir;
  AppState state;
  test::ScriptedUserInterface ui;
  MainWindow window(state, ui);
  window.LoadStartupFile({test::ExamplePath("cube.t3g")});
  ConnectFileCommands(window);
  // Lets the scripted interface note at each file choice whether the window's timer is running.
  ui.timer = &window.TimerControl();
  // Handed out in order: the key's export takes the first name, the menu's the second.
  ui.files = {dir.File("key.wrl"), dir.File("menu.wrl")};
  window.PressKey(NavKey::W, false);
  window.ExportVrml();
  EXPECT_EQ(ui.timerRunningAtChoice, (std::vector<bool>{true, false}));
  EXPECT_TRUE(window.TimerControl().IsRunning());
  EXPECT_THAT(test::ReadBytes(dir.File("key.wrl")), ::testing::StartsWith("#VRML V2.0 utf8"));
  EXPECT_THAT(test::ReadBytes(dir.File("menu.wrl")), ::testing::StartsWith("#VRML V2.0 utf8"));
}

}  // namespace
}  // namespace kivo
