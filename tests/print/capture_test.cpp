// Tests of the print capture's picture and of the white background print type.
#include "print/capture.h"

#include <gtest/gtest.h>

#include "print/white_background.h"

namespace kivo {
namespace {

// Every pixel of the client area tells where it came from.
QImage NumberedClientArea(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 7));
  return image;
}

TEST(CaptureViewTest, CopiesTheInnerRectangleOneToOne) {
  CapturedView view = CaptureView(NumberedClientArea(800, 600));
  EXPECT_EQ(view.Size, (CaptureSize{799, 588}));
  ASSERT_EQ(view.Picture.size(), QSize(800, 589));

  struct Pixel {
    int x, y;
    bool copied;
  };
  for (Pixel p : {Pixel{1, 1, true}, Pixel{798, 587, true}, Pixel{400, 300, true},
                  Pixel{0, 0, false}, Pixel{0, 5, false}, Pixel{5, 0, false}, Pixel{799, 5, false},
                  Pixel{5, 588, false}, Pixel{799, 588, false}}) {
    QRgb expected = p.copied ? qRgb(p.x % 256, p.y % 256, 7) : qRgb(0, 0, 0);
    EXPECT_EQ(view.Picture.pixel(p.x, p.y), expected) << p.x << "," << p.y;
  }
}

TEST(CaptureViewTest, ClientAreasTooSmallToHoldAPicture) {
  struct Case {
    int width, height;
    CaptureSize size;
    QSize picture;
  };
  for (Case c : {Case{1, 12, {0, 0}, {1, 1}}, Case{2, 13, {1, 1}, {2, 2}},
                 Case{0, 0, {-1, -12}, {1, 1}}, Case{3, 5, {2, -7}, {3, 1}}}) {
    CapturedView view = CaptureView(c.width ? NumberedClientArea(c.width, c.height) : QImage());
    EXPECT_EQ(view.Size, c.size) << c.width << "x" << c.height;
    EXPECT_EQ(view.Picture.size(), c.picture) << c.width << "x" << c.height;
    // Nothing of the client area is in it: a picture only of the black it starts with.
    for (int y = 0; y < view.Picture.height(); ++y)
      for (int x = 0; x < view.Picture.width(); ++x)
        EXPECT_EQ(view.Picture.pixel(x, y), qRgb(0, 0, 0));
  }
}

TEST(WhiteBackgroundTest, OnlyExactBlackInsideTheCaptureBecomesWhite) {
  // A 4 x 3 picture of a 3 x 2 capture: rows 1..2 and columns 1..3 are looked at, row 0 and
  // column 0 are not.
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::black);
  picture.setPixel(1, 1, qRgb(1, 0, 0));
  picture.setPixel(2, 1, qRgb(0, 0, 1));
  picture.setPixel(3, 1, qRgb(0, 1, 0));
  picture.setPixel(1, 2, qRgb(200, 10, 10));

  QImage white = WithWhiteBackground(picture, {3, 2});
  struct Pixel {
    int x, y;
    QRgb colour;
  };
  for (Pixel p :
       {Pixel{1, 1, qRgb(1, 0, 0)}, Pixel{2, 1, qRgb(0, 0, 1)}, Pixel{3, 1, qRgb(0, 1, 0)},
        Pixel{1, 2, qRgb(200, 10, 10)}, Pixel{2, 2, qRgb(255, 255, 255)},
        Pixel{3, 2, qRgb(255, 255, 255)}, Pixel{0, 0, qRgb(0, 0, 0)}, Pixel{3, 0, qRgb(0, 0, 0)},
        Pixel{0, 2, qRgb(0, 0, 0)}}) {
    EXPECT_EQ(white.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
  // The picture handed in is left as it was.
  EXPECT_EQ(picture.pixel(2, 2), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace kivo
