// The wait cursor of the real program while a file loads: over every window during the work,
// the ordinary one over a box or dialog, none left behind.
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "tests/app/drop_files.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// The application's cursor as a widget sees it: -1 when none is set over the program's own.
int OverrideCursor() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor ? int(cursor->shape()) : -1;
}

// The program's own user interface, with the boxes and the open dialog replaced by a note of
// the cursor at the moment they would appear.
class ObservedUserInterface : public QtUserInterface {
 public:
  void ShowInformation(const std::string&) override { atBox.push_back(OverrideCursor()); }
  std::optional<std::string> ChooseOpenFile(const FileChoice&) override {
    atDialog.push_back(OverrideCursor());
    return file;
  }
  std::vector<int> atBox, atDialog;
  std::string file;
};

const std::string Damaged = " 2 4 1 3 0 0 0 1 x\r\n";  // loads with a message

TEST(WaitCursorTest, ShownWhileTheStartUpFileAndADroppedFileLoad) {
  test::TempDir dir;
  const std::string file = dir.Write("bad.t3g", Damaged);
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<int> atDialog;
  };
  const Case cases[] = {{"from the command line", {file}, {}}, {"asked for", {}, {-1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState state;
    ObservedUserInterface ui;
    ui.file = file;
    MainWindow window(state, ui);
    window.LoadStartupFile(c.arguments);
    EXPECT_EQ(ui.atDialog, c.atDialog);
    EXPECT_EQ(ui.atBox, std::vector<int>{Qt::WaitCursor}) << "the load's message comes mid-load";
    EXPECT_EQ(OverrideCursor(), -1);
    ASSERT_TRUE(test::DropFiles(window, {file}));
    EXPECT_EQ(ui.atBox, (std::vector<int>{Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(OverrideCursor(), -1);
    EXPECT_EQ(state.Scene.LoadedCount, 2);
  }
}

// A real box shown while a command works has the ordinary cursor; the wait cursor returns when
// it closes and goes when the last sign of work ends.
TEST(WaitCursorTest, BoxesShownMeanwhileHaveTheOrdinaryCursor) {
  QtUserInterface ui;
  ui.ShowBusy();
  ui.ShowBusy();  // nested
  EXPECT_EQ(OverrideCursor(), Qt::WaitCursor);
  int atQuestion = -2, atError = -2;
  QTimer::singleShot(0, [&] {
    atQuestion = OverrideCursor();
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->done(QMessageBox::No);
  });
  EXPECT_FALSE(ui.AskYesNo("?"));
  QTimer::singleShot(0, [&] {
    atError = OverrideCursor();
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  ui.ShowError("!");
  EXPECT_EQ(atQuestion, Qt::ArrowCursor);
  EXPECT_EQ(atError, Qt::ArrowCursor);
  EXPECT_EQ(OverrideCursor(), Qt::WaitCursor);
  ui.EndBusy();
  EXPECT_EQ(OverrideCursor(), Qt::WaitCursor);
  ui.EndBusy();
  EXPECT_EQ(OverrideCursor(), -1);
  ui.EndBusy();  // one too many changes nothing
  EXPECT_EQ(OverrideCursor(), -1);
}

}  // namespace
}  // namespace kivo
