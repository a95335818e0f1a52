// Tests of the print window: its controls, the print command's capture, and prints to PDF
// files read back through pdftoppm.
#include "print/print_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "tests/print/pdf_page.h"
#include "tests/support/scripted_user_interface.h"
#include "tests/support/temp_dir.h"
#include "viewer/view_timer.h"

namespace kivo {
namespace {

// Stands in for the user at the two printer dialogs.
class ScriptedDialogs : public PrintDialogs {
 public:
  // With no script set, the dialog counts as cancelled. The counter rises either way, so a test
  // can tell a cancelled dialog from one that was not opened.
  bool ChoosePrinter(QPrinter& printer, QWidget*) override {
    ++printDialogs;
    return choose ? choose(printer) : false;
  }
  void SetUpPrinter(QPrinter& printer, QWidget*) override {
    ++setUpDialogs;
    if (setUp) setUp(printer);
  }
  std::function<bool(QPrinter&)> choose;
  std::function<void(QPrinter&)> setUp;
  int printDialogs = 0, setUpDialogs = 0;
};

// QImage leaves new pixels uninitialised, so the fill is what makes the view black.
QImage BlackView(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

class PrintWindowTest : public testing::Test {
 protected:
  PrintWindowTest() {
    window.WorkingFolder() = PrintWorkingFolder(QString::fromStdString(dir.File("")));
  }
  // The print dialog's choice: a PDF file of 4800 x 6600 printer pixels.
  std::function<bool(QPrinter&)> PrintTo(const std::string& file) {
    return [file](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(file));
      printer.setResolution(600);
      printer.setPageSize(QPageSize(QSizeF(8, 11), QPageSize::Inch));
      printer.setPageMargins(QMarginsF(0, 0, 0, 0));
      return true;
    };
  }
  bool Exists(const std::string& name) {
    return QFile::exists(QString::fromStdString(dir.File(name)));
  }

  test::TempDir dir;
  test::ScriptedUserInterface ui;
  test::FakeTimer timer;
  ScriptedDialogs dialogs;
  PrintWindow window{ui, dialogs, {QStringLiteral(KIVO_SOURCE_DIR "/resources/emblems")}};
};

TEST_F(PrintWindowTest, ControlsAsLaidOut) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Печать"));
  EXPECT_FALSE(window.isVisible());
  struct Control {
    QWidget* widget;
    QString caption;
    QRect place;
  };
  for (const Control& c : {Control{window.SetUpButton, "Настройка", {24, 16, 75, 25}},
                           Control{window.PrintTypeGroup, "Тип печати", {8, 56, 105, 73}},
                           Control{window.AsIsButton, "Как есть", {24, 72, 73, 17}},
                           Control{window.WhiteBackgroundButton, "Белый фон", {24, 96, 81, 17}},
                           Control{window.PrintButton, "Печать", {24, 144, 75, 25}}}) {
    EXPECT_EQ(c.widget->geometry(), c.place) << c.caption.toStdString();
    QString caption = c.widget == window.PrintTypeGroup
                          ? window.PrintTypeGroup->title()
                          : static_cast<QAbstractButton*>(c.widget)->text();
    EXPECT_EQ(caption, c.caption);
  }
  EXPECT_TRUE(window.WhiteBackgroundButton->isChecked());
  EXPECT_EQ(window.SelectedPrintType(), PrintType::WhiteBackground);
  window.AsIsButton->click();
  EXPECT_FALSE(window.WhiteBackgroundButton->isChecked());  // one group across the frame
  EXPECT_EQ(window.SelectedPrintType(), PrintType::AsIs);
}

TEST_F(PrintWindowTest, PrintCommandCapturesWritesTheCaptureAndShowsTheWindow) {
  PrintView(timer, BlackView(800, 600), window, ui);
  EXPECT_EQ(timer.log, "stop start ");
  EXPECT_TRUE(ui.errors.empty());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.CaptureImage->pixmap().size(), QSize(800, 589));  // the capture held
  EXPECT_TRUE(window.CaptureImage->isHidden());
  QImage written(QString::fromStdString(dir.File(CaptureFileName)));
  EXPECT_EQ(written.size(), QSize(800, 589));

  // Another command after a resize captures the new size.
  window.close();
  PrintView(timer, BlackView(500, 400), window, ui);
  EXPECT_EQ(window.CaptureImage->pixmap().size(), QSize(500, 389));
  EXPECT_EQ(QImage(QString::fromStdString(dir.File(CaptureFileName))).size(), QSize(500, 389));
}

TEST_F(PrintWindowTest, PrintCommandThatCannotWriteTheCaptureShowsAnErrorAndNoWindow) {
  // The folder does not exist, so the capture's bitmap cannot be created there.
  window.WorkingFolder() = PrintWorkingFolder(QString::fromStdString(dir.File("no such folder")));
  PrintView(timer, BlackView(800, 600), window, ui);
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_NE(ui.errors[0].find(CaptureFileName), std::string::npos) << ui.errors[0];
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(timer.running);  // the view goes on running
}

TEST_F(PrintWindowTest, CancelledPrintDialogPrintsNothingAndClosesTheWindow) {
  PrintView(timer, BlackView(800, 600), window, ui);
  int resolution = 0;
  dialogs.choose = [&](QPrinter& printer) {
    resolution = printer.resolution();
    return false;
  };
  window.PrintButton->click();
  EXPECT_EQ(dialogs.printDialogs, 1);
  // The page is laid out in the printer's own pixels, not the screen's.
  EXPECT_EQ(resolution, QPrinter(QPrinter::HighResolution).resolution());
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(Exists(WhiteCaptureFileName));
  EXPECT_TRUE(ui.errors.empty());
}

TEST_F(PrintWindowTest, PrintGoesToThePrinterAndClosesTheWindow) {
  PrintView(timer, BlackView(800, 600), window, ui);
  const std::string pdf = dir.File("printed.pdf");
  dialogs.choose = PrintTo(pdf);
  window.PrintButton->click();
  EXPECT_TRUE(ui.errors.empty());
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(Exists(WhiteCaptureFileName));
  // The black view printed on a white background.
  QImage shown = test::RenderPdfPage(pdf, 60);
  ASSERT_EQ(shown.size(), QSize(480, 660));
  EXPECT_EQ(shown.pixel(240, 300), qRgb(255, 255, 255));
  // The picture's frame, in ink, ends on its last row: 3532 printer pixels down the page.
  EXPECT_EQ(test::LastDarkPixel(test::RenderPdfPage(pdf, 600, QRect(2400, 0, 1, 6600))), 3532);
  // The second emblem fills its box below the first.
  const EmblemBoxes box = LayOutPage(CaptureSize{799, 588}, 4800, 6600).Emblems;
  EXPECT_GT(test::DarkPixels(test::RenderPdfPage(pdf, 600,
                                                 QRect(1, box.EmblemHeight + 1, box.EmblemWidth,
                                                       box.EmblemHeight - 1)),
                             QRect(0, 0, box.EmblemWidth, box.EmblemHeight)),
            0);
}

TEST_F(PrintWindowTest, FailedPrintShowsTheErrorAndKeepsTheWindowOpen) {
  PrintView(timer, BlackView(800, 600), window, ui);
  // Here the dialog is accepted and the job itself fails, which leaves the window open, unlike a
  // cancelled dialog.
  dialogs.choose = PrintTo(dir.File("no such folder/printed.pdf"));
  window.PrintButton->click();
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_TRUE(window.isVisible());
}

TEST_F(PrintWindowTest, PrinterSetUpAppliesToTheNextPrint) {
  PrintView(timer, BlackView(800, 600), window, ui);
  const std::string pdf = dir.File("printed.pdf");
  dialogs.setUp = [](QPrinter& printer) { printer.setPageOrientation(QPageLayout::Landscape); };
  dialogs.choose = PrintTo(pdf);  // keeps the orientation the set-up chose
  window.SetUpButton->click();
  EXPECT_EQ(dialogs.setUpDialogs, 1);
  EXPECT_TRUE(window.isVisible());  // the set-up keeps the window open
  window.PrintButton->click();
  ASSERT_TRUE(ui.errors.empty());
  // A landscape page of 6600 x 4800 printer pixels; the picture's frame, in ink, ends on its last
  // column, 6522 printer pixels across.
  EXPECT_EQ(test::RenderPdfPage(pdf, 60).size(), QSize(660, 480));
  EXPECT_EQ(test::LastDarkPixel(test::RenderPdfPage(pdf, 600, QRect(0, 2400, 6600, 1))) + 1, 6522);
}

// Qt's own print dialog, driven as a user would: print to a file of the user's choice.
TEST_F(PrintWindowTest, QtPrintDialogPrintsToTheChosenFile) {
  // The dialog offers printing to a file when the printer is one already (no printer is set up
  // on a test machine).
  struct PdfOfferingDialogs : QtPrintDialogs {
    bool ChoosePrinter(QPrinter& printer, QWidget* parent) override {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(firstChoice);
      return QtPrintDialogs::ChoosePrinter(printer, parent);
    }
    QString firstChoice;
  } qtDialogs;
  qtDialogs.firstChoice = QString::fromStdString(dir.File("first-choice.pdf"));
  PrintWindow real(ui, qtDialogs, EmblemFolders());
  real.WorkingFolder() = PrintWorkingFolder(QString::fromStdString(dir.File("")));
  PrintView(timer, BlackView(800, 600), real, ui);
  const QString chosen = QString::fromStdString(dir.File("chosen.pdf"));

  bool sawDialog = false;
  QTimer driver;
  driver.setInterval(50);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    sawDialog = true;
    driver.stop();
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>("filename")) edit->setText(chosen);
    dialog->accept();
  });
  driver.start();
  QTimer::singleShot(20000, [&] {  // never hang the suite on a dialog that did not appear
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  real.PrintButton->click();
  EXPECT_TRUE(sawDialog);
  EXPECT_TRUE(ui.errors.empty());
  EXPECT_FALSE(real.isVisible());
  EXPECT_TRUE(QFile::exists(chosen));
}

}  // namespace
}  // namespace kivo
