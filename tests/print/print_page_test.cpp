// Prints a captured view to a PDF file through the real page code and looks at the page.
#include "print/print_page.h"

#include <gtest/gtest.h>
#include <QFile>

#include "tests/print/pdf_page.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using test::DarkPixels;
using test::IsDark;
using test::Near;
using test::RenderPdfPage;

const QRgb Red = qRgb(200, 30, 30);
const QRgb NearlyBlack = qRgb(1, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

// An 800 x 600 view: black, a red block and a block that is almost but not quite black.
QImage ClientArea() {
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Black);
  for (int y = 100; y < 300; ++y)
    for (int x = 400; x < 600; ++x) image.setPixel(x, y, Red);
  for (int y = 300; y < 400; ++y)
    for (int x = 100; x < 200; ++x) image.setPixel(x, y, NearlyBlack);
  return image;
}

// A PDF printer whose page is width x height printer pixels at 600 dpi, no margins.
void SetUpPdfPrinter(QPrinter& printer, const std::string& file, int width, int height) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file));
  printer.setResolution(600);
  printer.setPageSize(QPageSize(QSizeF(width / 600.0, height / 600.0), QPageSize::Inch));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

EmblemFiles OurEmblems() {
  const QString folder = QStringLiteral(KIVO_SOURCE_DIR "/resources/emblems/");
  return EmblemFiles{folder + FirstEmblemFileName, folder + SecondEmblemFileName};
}

class PrintPageTest : public testing::Test {
 protected:
  PrintedPage Print(PrintType type, const EmblemFiles& emblems, int width = 4800,
                    int height = 6600) {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, pdf, width, height);
    return PrintCapturedView(printer, CaptureView(ClientArea()), type, emblems, folder);
  }

  test::TempDir dir;
  std::string pdf = dir.File("page.pdf");
  PrintWorkingFolder folder{QString::fromStdString(dir.File(""))};
};

TEST_F(PrintPageTest, WhiteBackgroundPageHasPictureEmblemsLinesAndFrame) {
  PrintedPage page = Print(PrintType::WhiteBackground, OurEmblems());
  EXPECT_EQ(page.PageWidth, 4800);
  EXPECT_EQ(page.PageHeight, 6600);
  EXPECT_EQ(page.Layout.Fit.PrintedWidth, 4800);
  EXPECT_EQ(page.Layout.Fit.PrintedHeight, 3532);
  EXPECT_TRUE(page.FirstEmblemDrawn);
  EXPECT_TRUE(page.SecondEmblemDrawn);
  EXPECT_EQ(page.Lines.Left, 562);

  // One rendered pixel is ten printer pixels.
  QImage shown = RenderPdfPage(pdf, 60);
  ASSERT_EQ(shown.size(), QSize(480, 660));
  EXPECT_TRUE(Near(shown.pixel(300, 119), Red));         // the red block, scaled by 6
  EXPECT_TRUE(Near(shown.pixel(89, 210), NearlyBlack));  // (1, 0, 0) is not made white
  EXPECT_EQ(shown.pixel(180, 300), White);               // black became white
  EXPECT_EQ(DarkPixels(shown, QRect(220, 240, 250, 50)), 0);
  EXPECT_EQ(shown.pixel(240, 400), White);                         // paper below the picture
  EXPECT_TRUE(Near(shown.pixel(52, 22), qRgb(10, 30, 110), 12));   // first emblem's field
  EXPECT_TRUE(Near(shown.pixel(27, 46), qRgb(235, 120, 20), 12));  // second emblem's disc
  for (int top : page.Lines.Tops) {
    EXPECT_GT(DarkPixels(shown, QRect(57, top / 10 + 1, 400, 4)), 0) << "line at " << top;
  }

  // The frame, black and one printer pixel wide, seen at full resolution.
  struct Edge {
    const char* name;
    QRect crop;     // at 600 dpi
    int firstDark;  // where along the crop the line should be, give or take a pixel
  };
  for (Edge e :
       {Edge{"top", QRect(3000, 0, 1, 6), 1}, Edge{"bottom", QRect(2000, 3500, 1, 60), 32},
        Edge{"left", QRect(0, 2000, 10, 1), 1}, Edge{"right", QRect(4780, 2000, 20, 1), 19}}) {
    QImage strip = RenderPdfPage(pdf, 600, e.crop);
    ASSERT_FALSE(strip.isNull()) << e.name;
    int dark = 0, first = -1;
    const int length = std::max(strip.width(), strip.height());
    for (int i = 0; i < length; ++i) {
      QRgb p = strip.width() > 1 ? strip.pixel(i, 0) : strip.pixel(0, i);
      if (IsDark(p)) {
        ++dark;
        if (first < 0) first = i;
      }
    }
    EXPECT_GE(dark, 1) << e.name;
    EXPECT_LE(dark, 2) << e.name;
    EXPECT_NEAR(first, e.firstDark, 1) << e.name;
  }
}

TEST_F(PrintPageTest, WhiteBackgroundWritesTheChangedCaptureAndKeepsTheHeldOne) {
  CapturedView view = CaptureView(ClientArea());
  QPrinter printer(QPrinter::HighResolution);
  SetUpPdfPrinter(printer, pdf, 4800, 6600);
  PrintCapturedView(printer, view, PrintType::WhiteBackground, {}, folder);

  QImage written(QString::fromStdString(dir.File(WhiteCaptureFileName)));
  ASSERT_EQ(written.size(), QSize(800, 589));
  EXPECT_EQ(written.pixel(300, 500) & 0xFFFFFF, White & 0xFFFFFF);
  EXPECT_EQ(written.pixel(150, 350) & 0xFFFFFF, NearlyBlack & 0xFFFFFF);
  EXPECT_EQ(written.pixel(0, 0) & 0xFFFFFF, Black & 0xFFFFFF);  // row 0 is not part of the view
  EXPECT_EQ(view.Picture.pixel(300, 500), Black);
}

TEST_F(PrintPageTest, AsIsPrintsTheViewUnchangedWithWhiteLinesAndFrame) {
  PrintedPage page = Print(PrintType::AsIs, {});
  EXPECT_FALSE(page.FirstEmblemDrawn);
  EXPECT_FALSE(page.SecondEmblemDrawn);
  EXPECT_EQ(page.Lines.Left, 11);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.File(WhiteCaptureFileName))));

  QImage shown = RenderPdfPage(pdf, 60);
  ASSERT_EQ(shown.size(), QSize(480, 660));
  EXPECT_EQ(shown.pixel(180, 300), Black);
  EXPECT_TRUE(Near(shown.pixel(300, 119), Red));
  EXPECT_EQ(shown.pixel(240, 400), White);
  // White text over the black top of the picture, where the emblems would have been.
  for (int top : page.Lines.Tops) {
    QRect band(2, top / 10 + 1, 400, 4);
    EXPECT_LT(DarkPixels(shown, band), band.width() * band.height()) << "line at " << top;
  }
  // The right edge of the frame lies on the picture: a white line on black.
  QImage strip = RenderPdfPage(pdf, 600, QRect(4780, 2000, 20, 1));
  ASSERT_EQ(strip.width(), 20);
  EXPECT_EQ(strip.pixel(10, 0), Black);
  EXPECT_TRUE(strip.pixel(18, 0) == White || strip.pixel(19, 0) == White);
}

TEST_F(PrintPageTest, LandscapePageIsFittedToTheHeight) {
  PrintedPage page = Print(PrintType::AsIs, OurEmblems(), 6600, 4800);
  EXPECT_EQ(page.Layout.Fit.PrintedWidth, 6522);
  EXPECT_EQ(page.Layout.Fit.PrintedHeight, 4800);
  EXPECT_EQ(page.Layout.Emblems.EmblemWidth, 751);
  EXPECT_EQ(page.Layout.Emblems.EmblemHeight, 334);

  QImage shown = RenderPdfPage(pdf, 60);
  ASSERT_EQ(shown.size(), QSize(660, 480));
  EXPECT_EQ(shown.pixel(640, 300), Black);  // the picture reaches x = 6522
  EXPECT_EQ(shown.pixel(656, 300), White);  // paper beyond it
}

TEST_F(PrintPageTest, MissingOrUnreadableEmblemsAreSkippedAndMoveTheLines) {
  const EmblemFiles ours = OurEmblems();
  const QString broken = QString::fromStdString(dir.Write("broken.bmp", "BM not a picture"));
  const QString missing = QString::fromStdString(dir.File("missing.bmp"));
  struct Case {
    const char* name;
    EmblemFiles emblems;
    bool first, second;
    int left;
  };
  for (const Case& c : {Case{"both", ours, true, true, 562},
                        Case{"no second", {ours.First, missing}, true, false, 11},
                        Case{"no first", {missing, ours.Second}, false, true, 562},
                        Case{"unreadable", {broken, broken}, false, false, 11},
                        Case{"not named", {}, false, false, 11}}) {
    PrintedPage page = Print(PrintType::WhiteBackground, c.emblems);
    EXPECT_EQ(page.FirstEmblemDrawn, c.first) << c.name;
    EXPECT_EQ(page.SecondEmblemDrawn, c.second) << c.name;
    EXPECT_EQ(page.Lines.Left, c.left) << c.name;
    EXPECT_EQ(page.Lines.Tops[3], 256) << c.name;  // placed as if the emblems were there
  }
}

TEST_F(PrintPageTest, FailuresPrintNothing) {
  // A window too small to leave a picture.
  {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, pdf, 4800, 6600);
    QImage tiny(1, 12, QImage::Format_RGB32);
    EXPECT_THROW(
        PrintCapturedView(printer, CaptureView(tiny), PrintType::WhiteBackground, {}, folder),
        PageLayoutError);
  }
  // A printer that cannot begin the job (an output file that cannot be made).
  {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, dir.File("no such folder/page.pdf"), 4800, 6600);
    EXPECT_THROW(PrintCapturedView(printer, CaptureView(ClientArea()), PrintType::AsIs, {}, folder),
                 PrintJobError);
  }
  // "temp.bmp" that cannot be written stops the print before the job begins.
  {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, pdf, 4800, 6600);
    PrintWorkingFolder nowhere(QString::fromStdString(dir.File("no such folder")));
    EXPECT_THROW(PrintCapturedView(printer, CaptureView(ClientArea()), PrintType::WhiteBackground,
                                   {}, nowhere),
                 BitmapWriteError);
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

}  // namespace
}  // namespace kivo
