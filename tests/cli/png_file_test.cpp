// The PNG writer of t3g render, checked with an independent reader (Qt's).

#include "cli/png_file.h"

#include <gtest/gtest.h>
#include <QImage>

namespace kivo {
namespace {

QImage Decode(const std::string& png) {
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                     "PNG");
  return image;
}

TEST(PngFile, AnIndependentReaderGetsBackEveryPixel) {
  const struct { int width, height; } sizes[] = {{1, 1}, {3, 2}, {17, 5}, {256, 3}};
  for (const auto& size : sizes) {
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        rows.push_back(static_cast<std::uint8_t>(x));
        rows.push_back(static_cast<std::uint8_t>(y * 40));
        rows.push_back(static_cast<std::uint8_t>(255 - x - y));
      }
    }
    const QImage image = Decode(cli::EncodePng(size.width, size.height, rows));
    ASSERT_FALSE(image.isNull()) << size.width << "x" << size.height;
    ASSERT_EQ(image.width(), size.width);
    ASSERT_EQ(image.height(), size.height);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * size.width + x) * 3;
        ASSERT_EQ(image.pixel(x, y), qRgb(rows[i], rows[i + 1], rows[i + 2])) << x << "," << y;
      }
    }
  }
}

// With alpha the colours stay as they are (straight alpha), also where a pixel is transparent.
TEST(PngFile, AlphaComesBackWithTheColours) {
  const int width = 5, height = 3;
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rows.insert(rows.end(), {static_cast<std::uint8_t>(50 * x), static_cast<std::uint8_t>(90 * y),
                               200, static_cast<std::uint8_t>(x == 0 ? 0 : 60 * x + y)});
    }
  }
  QImage image = Decode(cli::EncodePng(width, height, rows, 4));
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(image.hasAlphaChannel());
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
      const QRgb p = image.pixel(x, y);
      ASSERT_EQ(qAlpha(p), rows[i + 3]) << x << "," << y;
      if (rows[i + 3] == 0) continue;  // a reader may drop the colour of what is not there
      ASSERT_EQ(p, qRgba(rows[i], rows[i + 1], rows[i + 2], rows[i + 3])) << x << "," << y;
    }
  }
}

TEST(PngFile, SizeThatDisagreesWithThePixelsIsRefused) {
  const struct {
    int width, height;
    std::size_t bytes;
  } cases[] = {{2, 2, 11}, {2, 2, 13}, {0, 1, 0}, {1, -1, 3}};
  for (const auto& c : cases) {
    EXPECT_THROW(cli::EncodePng(c.width, c.height, std::vector<std::uint8_t>(c.bytes)),
                 std::invalid_argument);
  }
  // The same bytes read as four channels, or as a channel count PNG does not have here.
  EXPECT_THROW(cli::EncodePng(2, 2, std::vector<std::uint8_t>(12), 4), std::invalid_argument);
  EXPECT_THROW(cli::EncodePng(2, 2, std::vector<std::uint8_t>(8), 2), std::invalid_argument);
  EXPECT_NO_THROW(cli::EncodePng(2, 2, std::vector<std::uint8_t>(16), 4));
}

}  // namespace
}  // namespace kivo
