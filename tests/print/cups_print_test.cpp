// The print path through a real CUPS server (started and stopped by cups_print_test.sh, which
// names its queue and the folder its jobs end in): the queue is listed for the print set-up,
// each print type arrives as a job, and the page that comes out has the picture, the emblems and
// the orientation the print asked for. With the server stopped, the print says so.
#include <gtest/gtest.h>

#include <QLineF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTransform>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "print/print_page.h"
#include "tests/print/pdf_page.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using test::Near;
using test::RenderPdfPage;

const QRgb Red = qRgb(200, 30, 30);
const QRgb Black = qRgb(0, 0, 0);

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// An 800 x 600 view: black with a red block at (400..600, 100..300).
QImage ClientArea() {
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Black);
  for (int y = 100; y < 300; ++y)
    for (int x = 400; x < 600; ++x) image.setPixel(x, y, Red);
  return image;
}

EmblemFiles OurEmblems() {
  const QString folder = QStringLiteral(KIVO_SOURCE_DIR "/resources/emblems/");
  return EmblemFiles{folder + FirstEmblemFileName, folder + SecondEmblemFileName};
}

std::set<std::string> PdfFiles(const std::string& folder) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.insert(entry.path().string());
  return files;
}

// The file the job left in the emptied folder, once its size has settled; empty after 60 s.
std::string WaitForPrinted(const std::string& folder) {
  for (int i = 0; i < 600; ++i) {
    for (const std::string& file : PdfFiles(folder)) {
      const auto size = std::filesystem::file_size(file);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (size > 0 && std::filesystem::file_size(file) == size) return file;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

// The bounding box of the pixels near that colour.
QRect Where(const QImage& image, QRgb colour) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Near(image.pixel(x, y), colour, 20)) box |= QRect(x, y, 1, 1);
  return box;
}

class CupsPrint : public testing::Test {
 protected:
  void SetUp() override {
    if (queue.empty()) GTEST_SKIP() << "run by cups_print_test.sh, which starts the server";
  }
  const std::string queue = Env("KIVO_TEST_QUEUE");
  const std::string printed = Env("KIVO_TEST_PRINTED");
  test::TempDir dir;
  PrintWorkingFolder folder{QString::fromStdString(dir.File(""))};
};

TEST_F(CupsPrint, TheQueueIsListedForThePrintSetUp) {
  EXPECT_TRUE(QPrinterInfo::availablePrinterNames().contains(QString::fromStdString(queue)));
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(queue));
  EXPECT_FALSE(info.isNull());
}

TEST_F(CupsPrint, EachPrintTypeArrivesAsAJobWithItsPage) {
  struct Case {
    const char* name;
    PrintType type;
    QPageLayout::Orientation orientation;
  };
  const Case cases[] = {
      {"as it is, portrait", PrintType::AsIs, QPageLayout::Portrait},
      {"white background, portrait", PrintType::WhiteBackground, QPageLayout::Portrait},
      {"white background, landscape", PrintType::WhiteBackground, QPageLayout::Landscape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& file : PdfFiles(printed)) std::filesystem::remove(file);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QString::fromStdString(queue));
    ASSERT_EQ(printer.printerName().toStdString(), queue);
    printer.setPageOrientation(c.orientation);
    const PrintedPage page =
        PrintCapturedView(printer, CaptureView(ClientArea()), c.type, OurEmblems(), folder);
    std::string pdf = WaitForPrinted(printed);
    ASSERT_FALSE(pdf.empty()) << "no job came out";
    if (test::ReadBytes(pdf).rfind("%!", 0) == 0) {
      // The PostScript of the queue's file device: made PDF as cups-pdf does it.
      const std::string made = dir.File("job.pdf");
      test::ProcessResult r =
          test::RunProcess({"/usr/bin/gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER",
                            "-sDEVICE=pdfwrite", "-sOutputFile=" + made, pdf});
      ASSERT_EQ(r.status, 0) << r.err;
      pdf = made;
    }

    // The page at 30 dots per inch, and where the printer's pixels lie on it.
    constexpr int Dpi = 30;
    QImage shown = RenderPdfPage(pdf, Dpi);
    ASSERT_FALSE(shown.isNull()) << pdf;
    const bool landscape = c.orientation == QPageLayout::Landscape;
    const double scale = double(Dpi) / printer.resolution();
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    const auto x = [&](double printerX) { return (paint.left() + printerX) * scale; };
    const auto y = [&](double printerY) { return (paint.top() + printerY) * scale; };
    // The red block: the view is stretched over PrintedWidth x PrintedHeight at the top left;
    // its rows 11.. are the picture (the first rows are the window's own).
    const double sx = double(page.Layout.Fit.PrintedWidth) / 800;
    const double sy = double(page.Layout.Fit.PrintedHeight) / 589;
    const QPointF redCentre(x(500 * sx), y((200 - 11) * sy));
    if (landscape && shown.width() < shown.height()) {
      // A landscape page may come out turned onto portrait paper, as printers take it: turned
      // back the way that puts the picture where it belongs.
      const QImage left = shown.transformed(QTransform().rotate(-90));
      const QImage right = shown.transformed(QTransform().rotate(90));
      const auto miss = [&](const QImage& image) {
        const QRect red = Where(image, Red);
        return red.isEmpty() ? 1e9 : QLineF(red.center(), redCentre).length();
      };
      shown = miss(left) < miss(right) ? left : right;
    }
    EXPECT_EQ(shown.width() > shown.height(), landscape) << shown.width() << "x" << shown.height();

    const QRect red = Where(shown, Red);
    ASSERT_FALSE(red.isEmpty()) << "no picture on the page";
    // Within 2 % of the page: the printer's margins may be rounded on the way.
    const double near = 0.02 * std::max(shown.width(), shown.height());
    EXPECT_NEAR(red.center().x(), redCentre.x(), near);
    EXPECT_NEAR(red.center().y(), redCentre.y(), near);
    EXPECT_NEAR(red.width(), 200 * sx * scale, near);

    // Below the picture the paper is white; the picture's background is black as it is and
    // white on the white background.
    const QRgb background = shown.pixel(int(x(150 * sx)), int(y(450 * sy)));
    if (c.type == PrintType::AsIs) {
      EXPECT_TRUE(Near(background, Black, 20));
    } else {
      EXPECT_TRUE(Near(background, qRgb(255, 255, 255), 20));
      EXPECT_TRUE(page.FirstEmblemDrawn);
      EXPECT_TRUE(page.SecondEmblemDrawn);
      // The first emblem's blue field beside the first group of credit lines, at the top left.
      const QRect field = Where(shown, qRgb(10, 30, 110));
      ASSERT_FALSE(field.isEmpty()) << "no first emblem";
      EXPECT_LT(field.left(), x(page.Lines.Left));
      EXPECT_LT(field.top(), y(page.Layout.Fit.PrintedHeight / 2));
    }
    const double below = page.Layout.Fit.PrintedHeight + 40 / scale;  // printer pixels
    if (below < paint.height()) {
      EXPECT_TRUE(Near(shown.pixel(int(x(page.Layout.Fit.PrintedWidth / 2)), int(y(below))),
                       qRgb(255, 255, 255), 20))
          << "paper below the picture";
    }
  }
}

// The server stopped: the print fails with the print error the print window shows, and the
// capture it was made from is still there for another try.
TEST(CupsStopped, APrintSaysSoAndKeepsTheCapture) {
  const std::string queue = Env("KIVO_TEST_QUEUE");
  if (queue.empty()) GTEST_SKIP() << "run by cups_print_test.sh";
  test::TempDir dir;
  PrintWorkingFolder folder{QString::fromStdString(dir.File(""))};
  const CapturedView view = CaptureView(ClientArea());
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(QString::fromStdString(queue));
  EXPECT_THROW(PrintCapturedView(printer, view, PrintType::AsIs, OurEmblems(), folder),
               PrintJobError);
  EXPECT_EQ(view.Picture.pixel(500, 200), Red);
}

}  // namespace
}  // namespace kivo
