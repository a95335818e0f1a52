// Printing from the main window's menu, through Qt's own print dialog, to a PDF file.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "app/print_command.h"
#include "app/scene_view.h"
#include "tests/app/window_probe.h"
#include "tests/print/pdf_page.h"
#include "tests/support/scripted_user_interface.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// Answers the next print dialog as a user printing to a file would: types the file's name and
// presses Print. Gives up after a minute, closing whatever modal window is open, rather than
// hang the suite.
class PrintDialogDriver {
 public:
  explicit PrintDialogDriver(QString file) : file_(std::move(file)) {
    poll_.setInterval(50);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (dialog) {
        poll_.stop();
        sawDialog = true;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>("filename")) edit->setText(file_);
        dialog->accept();
      } else if (++polls_ > 1200) {
        poll_.stop();
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      }
    });
    poll_.start();
  }
  bool sawDialog = false;

 private:
  QString file_;
  QTimer poll_;
  int polls_ = 0;
};

// Qt's own print dialogs, offering a PDF file as the print-to-file choice, and noting the printer
// as the dialog left it: where the printed picture lies on the page follows from it.
class PdfOfferingDialogs : public QtPrintDialogs {
 public:
  bool ChoosePrinter(QPrinter& printer, QWidget* parent) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(offeredFile);
    const bool chosen = QtPrintDialogs::ChoosePrinter(printer, parent);
    resolution = printer.resolution();
    pageOrigin = printer.pageRect(QPrinter::DevicePixel).topLeft();
    pageSize = {printer.width(), printer.height()};
    return chosen;
  }
  QString offeredFile;
  int resolution = 0;
  QPointF pageOrigin;
  QSize pageSize;
};

class PrintMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(state, ui);
    frames = std::make_unique<test::FrameCounter>(*window);
    window->LoadStartupFile({test::ExamplePath("cube.t3g")});
    qtDialogs.offeredFile = QString::fromStdString(dir.File("offered.pdf"));
    printWindow = &CreatePrintWindow(*window, qtDialogs,
                                     {QStringLiteral(KIVO_SOURCE_DIR "/resources/emblems")});
    printWindow->WorkingFolder() = PrintWorkingFolder(QString::fromStdString(dir.File("")));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(300);  // a few frames drawn
  }
  void PrintMenuItem() { window->findChild<QAction*>("N14")->trigger(); }
  // The size of the capture the print window holds, read from the picture it wrote: one pixel
  // more each way than the captured view.
  CaptureSize CapturedSize() {
    const QImage written(QString::fromStdString(dir.File(CaptureFileName)));
    return CaptureSize{written.width() - 1, written.height() - 1};
  }

  test::TempDir dir;
  AppState state;
  test::ScriptedUserInterface ui;
  PdfOfferingDialogs qtDialogs;
  std::unique_ptr<test::FrameCounter> frames;  // declared first: it outlives the window
  std::unique_ptr<MainWindow> window;
  PrintWindow* printWindow = nullptr;
};

TEST_F(PrintMenuTest, MenuCapturesTheViewAndShowsThePrintWindowWhileTheViewRuns) {
  // The sign of work covers the capture and its bitmap, not the print window shown after it.
  const QString bitmap = QString::fromStdString(dir.File(CaptureFileName));
  ui.probe = [&] {
    return std::string(QFile::exists(bitmap) ? "written" : "absent") +
           (printWindow->isVisible() ? " shown" : " hidden");
  };
  ui.events.clear();  // those of the start-up load
  PrintMenuItem();
  EXPECT_EQ(ui.events, (std::vector<std::string>{"busy absent hidden", "end busy written hidden"}));
  ui.probe = nullptr;
  EXPECT_TRUE(ui.errors.empty());
  ASSERT_TRUE(printWindow->isVisible());
  EXPECT_TRUE(window->TimerControl().IsRunning());
  const QImage drawn = window->CaptureView();
  EXPECT_EQ(CapturedSize(), CaptureSizeForClient(drawn.width(), drawn.height()));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.File(CaptureFileName))));

  // Modeless: the main window goes on drawing behind it.
  const long framesBefore = frames->Count();
  QTest::qWait(400);
  EXPECT_GT(frames->Count(), framesBefore);

  // A resized window is captured at its new size by the next command.
  printWindow->close();
  window->resize(window->width() - 100, window->height() - 60);
  QTest::qWait(300);
  PrintMenuItem();
  const QImage resized = window->CaptureView();
  EXPECT_EQ(CapturedSize(), CaptureSizeForClient(resized.width(), resized.height()));
  EXPECT_LT(CapturedSize().CaptureWidth, drawn.width() - 1);
}

// The capture for printing draws the view as it stands: a motion under way in the paused view
// has taken no step when the print window shows it.
TEST_F(PrintMenuTest, TheCaptureMovesNoVertex) {
  QTest::keyClick(window.get(), Qt::Key_Space);
  QTest::qWait(50);
  QTest::keyClick(window.get(), Qt::Key_1);  // the cube's lid starts to rise
  const ObjectSlot before = state.Scene.Object(1);
  ASSERT_GT(before.MotionState[1], MotionAtRest);
  PrintMenuItem();
  ASSERT_TRUE(printWindow->isVisible());
  EXPECT_EQ(state.Scene.Object(1).Primitives, before.Primitives);
  EXPECT_EQ(state.Scene.Object(1).MotionState[1], before.MotionState[1]);
}

TEST_F(PrintMenuTest, PrintsTheViewToAFileThroughQtsPrintDialog) {
  PrintMenuItem();
  ASSERT_TRUE(printWindow->isVisible());
  const QString pdf = QString::fromStdString(dir.File("view.pdf"));

  PrintDialogDriver driver(pdf);
  // The print dialog is answered before the sign of work; the page is printed within it.
  ui.events.clear();
  ui.probe = [&] {
    return std::string(QApplication::activeModalWidget() ? "dialog" : "no dialog") +
           (QFile::exists(pdf) ? " printed" : "");
  };
  QTest::mouseClick(printWindow->PrintButton, Qt::LeftButton);
  ui.probe = nullptr;
  EXPECT_EQ(ui.events, (std::vector<std::string>{"busy no dialog", "end busy no dialog printed"}));
  EXPECT_TRUE(driver.sawDialog);
  EXPECT_TRUE(ui.errors.empty()) << (ui.errors.empty() ? "" : ui.errors[0]);
  EXPECT_FALSE(printWindow->isVisible());
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.File(WhiteCaptureFileName))));

  // On a white background the cube is what is left of the view: something not white in the
  // middle of the printed picture, and white around it.
  const PageFit fit =
      LayOutPage(CapturedSize(), qtDialogs.pageSize.width(), qtDialogs.pageSize.height()).Fit;
  QImage shown = test::RenderPdfPage(pdf.toStdString(), 36);
  ASSERT_FALSE(shown.isNull());
  const double toShown = 36.0 / qtDialogs.resolution;
  // The page's origin is the corner of its printable area, inside the paper's margins.
  const QPointF origin = qtDialogs.pageOrigin * toShown;
  const QRect picture(origin.toPoint(),
                      QSize(int(fit.PrintedWidth * toShown), int(fit.PrintedHeight * toShown)));
  const QRect middle(picture.x() + picture.width() / 4, picture.y() + picture.height() / 4,
                     picture.width() / 2, picture.height() / 2);
  int drawnPixels = 0;
  for (int y = middle.top(); y <= middle.bottom(); ++y)
    for (int x = middle.left(); x <= middle.right(); ++x)
      drawnPixels += !test::Near(shown.pixel(x, y), qRgb(255, 255, 255), 2);
  EXPECT_GT(drawnPixels, 20);
  // (The renderer may scale a large picture's white to 254.)
  EXPECT_TRUE(
      test::Near(shown.pixel(picture.right() - 4, picture.bottom() - 4), qRgb(255, 255, 255), 2));
}

}  // namespace
}  // namespace kivo
