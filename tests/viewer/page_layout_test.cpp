// Tests of the printed page's arithmetic: the capture's size, its fit, the emblems and lines.
#include "viewer/page_layout.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(CaptureSizeTest, OneColumnAndTwelveRowsFewerThanTheClientArea) {
  EXPECT_EQ(CaptureSizeForClient(800, 600), (CaptureSize{799, 588}));
  EXPECT_EQ(CaptureSizeForClient(1, 12), (CaptureSize{0, 0}));
}

struct FitCase {
  const char* name;
  CaptureSize capture;
  int pageWidth, pageHeight;
  double scale;
  int printedWidth, printedHeight;
  int emblemWidth, emblemHeight;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class FitTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitTest, PictureAndEmblemsScaleAlike) {
  const FitCase& c = GetParam();
  PageLayout layout = LayOutPage(c.capture, c.pageWidth, c.pageHeight);
  EXPECT_NEAR(layout.Fit.PageScale, c.scale, 1e-9);
  EXPECT_EQ(layout.Fit.PrintedWidth, c.printedWidth);
  EXPECT_EQ(layout.Fit.PrintedHeight, c.printedHeight);
  EXPECT_EQ(layout.Emblems.EmblemWidth, c.emblemWidth);
  EXPECT_EQ(layout.Emblems.EmblemHeight, c.emblemHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FitTest,
    testing::Values(
        // 800 x 600 client area on a portrait page: wider than the page, fitted to the width.
        FitCase{"Portrait", {799, 588}, 4800, 6600, 799.0 / 4800, 4800, 3532, 552, 246},
        // The same on a landscape page that is wider still: fitted to the height.
        FitCase{"Landscape", {799, 588}, 6600, 4800, 0.1225, 6522, 4800, 751, 334},
        // Equal ratios below 1: the full width (and, here exactly, the full height).
        FitCase{"EqualPortrait", {600, 800}, 4800, 6400, 0.125, 4800, 6400, 736, 328},
        // Equal ratios of 1 or more: fitted to the height, also the full page.
        FitCase{"EqualLandscape", {800, 600}, 6400, 4800, 0.125, 6400, 4800, 736, 328},
        FitCase{"EqualSquare", {500, 500}, 5000, 5000, 0.1, 5000, 5000, 920, 410},
        // A capture larger than the page is scaled down; the emblems shrink with it.
        FitCase{"SmallPage", {1000, 100}, 500, 700, 2.0, 500, 50, 46, 20}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(FitTest, EqualRatioUpToTruncation) {
  // 3 x 7 on 3000 x 7000 is the same ratio; the height comes from a division in double, so it
  // may lose at most the last pixel.
  PageFit fit = FitToPage({3, 7}, 3000, 7000);
  EXPECT_EQ(fit.PrintedWidth, 3000);
  EXPECT_GE(fit.PrintedHeight, 6999);
  EXPECT_LE(fit.PrintedHeight, 7000);
}

TEST(FitTest, EmptyCaptureOrPageIsAnErrorNotADivisionByZero) {
  struct Case {
    CaptureSize capture;
    int pageWidth, pageHeight;
  };
  for (Case c :
       {Case{{0, 588}, 4800, 6600}, Case{{799, 0}, 4800, 6600}, Case{{-1, -11}, 4800, 6600},
        Case{{799, 588}, 0, 6600}, Case{{799, 588}, 4800, 0}}) {
    EXPECT_THROW(FitToPage(c.capture, c.pageWidth, c.pageHeight), PageLayoutError)
        << c.capture.CaptureWidth << "x" << c.capture.CaptureHeight << " on " << c.pageWidth << "x"
        << c.pageHeight;
  }
}

TEST(FitTest, AHugeScaleUpIsRefusedRatherThanOverflowing) {
  // One captured pixel on a page of two billion pixels would need emblems no int can hold.
  PageLayout layout;
  EXPECT_THROW(layout = LayOutPage({1, 1}, 2000000000, 2000000000), PageLayoutError);
}

TEST(CreditLinesTest, BesideTheEmblemsOrAtElevenWithoutTheSecond) {
  EmblemBoxes boxes{552, 246};
  CreditLinePlaces beside = CreditLinePlacesFor(boxes, true);
  EXPECT_EQ(beside.Left, 562);
  EXPECT_EQ(beside.Tops, (std::array<int, 6>{10, 74, 136, 256, 320, 382}));

  CreditLinePlaces without = CreditLinePlacesFor(boxes, false);
  EXPECT_EQ(without.Left, 11);
  EXPECT_EQ(without.Tops, beside.Tops);
}

}  // namespace
}  // namespace kivo
