// t3g render, run as a program: the pictures it writes, read back by an independent reader.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <QImage>

#include <algorithm>
#include <filesystem>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using test::ExamplePath;
using test::RunT3g;

bool IsBlack(QRgb p) { return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0; }

int LitPixels(const QImage& image) {
  int lit = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) lit += !IsBlack(image.pixel(x, y));
  }
  return lit;
}

TEST(RenderCommand, EveryExampleGivesAPictureOfTheDefaultSize) {
  for (const char* name :
       {"cube.t3g", "wireframe.t3g", "points.t3g", "chest.t3g", "colours.t3g", "scene.t3g"}) {
    test::TempDir dir;
    const std::string out = dir.File("picture.png");
    const test::ProcessResult result = RunT3g({"render", "-o", out, ExamplePath(name)});
    ASSERT_EQ(result.status, 0) << name << ": " << result.err;
    QImage image(QString::fromStdString(out), "PNG");
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_EQ(image.width(), 795) << name;
    EXPECT_EQ(image.height(), 567) << name;
    EXPECT_GT(LitPixels(image), 20) << name;
    EXPECT_TRUE(IsBlack(image.pixel(0, 0))) << name;
    EXPECT_TRUE(IsBlack(image.pixel(794, 566))) << name;
  }
}

TEST(RenderCommand, CubeFrontFaceIsReddishInTheMiddle) {
  test::TempDir dir;
  const std::string out = dir.File("cube.png");
  ASSERT_EQ(RunT3g({"render", "-o", out, "--size", "160x120", ExamplePath("cube.t3g")}).status, 0);
  QImage image(QString::fromStdString(out), "PNG");
  ASSERT_EQ(image.size(), QSize(160, 120));
  const QRgb centre = image.pixel(80, 60);
  EXPECT_GT(qRed(centre), 2 * qGreen(centre) + 20);
  EXPECT_GT(qRed(centre), 2 * qBlue(centre) + 20);
}

TEST(RenderCommand, OperationsChangeThePicture) {
  test::TempDir dir;
  const std::string plain = dir.File("plain.png"), turned = dir.File("turned.png");
  ASSERT_EQ(RunT3g({"render", "-o", plain, "--size", "120x90", ExamplePath("cube.t3g")}).status, 0);
  ASSERT_EQ(RunT3g({"render", "--rotate-y", "0.7", "-o", turned, "--size", "120x90",
                    ExamplePath("cube.t3g")})
                .status,
            0);
  const QImage a(QString::fromStdString(plain), "PNG");
  const QImage b(QString::fromStdString(turned), "PNG");
  ASSERT_FALSE(a.isNull());
  ASSERT_FALSE(b.isNull());
  EXPECT_NE(a, b);
  // Turned about Y, the cube shows an edge-on face: it reaches further left and right.
  int widestPlain = 0, widestTurned = 0;
  for (int x = 0; x < 120; ++x) {
    widestPlain += !IsBlack(a.pixel(x, 45));
    widestTurned += !IsBlack(b.pixel(x, 45));
  }
  EXPECT_GT(widestTurned, widestPlain);
}

TEST(RenderCommand, MistakesWriteNoPicture) {
  test::TempDir dir;
  const std::string out = dir.File("never.png");
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"no output", {"render", ExamplePath("cube.t3g")}},
      {"bad size", {"render", "-o", out, "--size", "0x10", ExamplePath("cube.t3g")}},
      {"size without x", {"render", "-o", out, "--size", "640", ExamplePath("cube.t3g")}},
      {"output folder missing",
       {"render", "-o", dir.File("missing/never.png"), ExamplePath("cube.t3g")}},
  };
  for (const auto& c : cases) {
    const test::ProcessResult result = RunT3g(c.args);
    EXPECT_EQ(result.status, 2) << c.name;
    EXPECT_NE(result.err.find("t3g render: "), std::string::npos) << c.name << ": " << result.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
  }
}

TEST(RenderCommand, DamagedFileIsReportedAndWhatWasReadIsDrawn) {
  test::TempDir dir;
  // One red square facing the viewer, then a record that is not a number.
  const std::string model = dir.Write(
      "damaged.t3g",
      "damaged\r\n 1 1 0 0 0 0 0 0\r\n 2 4 12 4 -100 -100 0 100 -100 0 100 100 0 -100 100 0\r\n"
      " 2 4 x\r\n");
  const std::string out = dir.File("damaged.png");
  const test::ProcessResult result = RunT3g({"render", "-o", out, "--size", "80x60", model});
  EXPECT_EQ(result.status, 1) << result.err;
  QImage image(QString::fromStdString(out), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_FALSE(IsBlack(image.pixel(40, 30)));
}

// A thumbnail is made of complete files only. Refused, it exits 2 as every refused thumbnail
// does, and leaves no picture: a fresh path stays absent, a thumbnail service's own empty file
// stays empty.
TEST(RenderCommand, AThumbnailOfAFileThatDidNotLoadIsRefused) {
  test::TempDir dir;
  const std::string damaged = dir.Write("damaged.t3g", " 2 4 12 4 -100 -100 0 100 -100 0 x\r\n");
  const std::string cube = ExamplePath("cube.t3g");
  const struct {
    const char* name;
    std::vector<std::string> files;
  } cases[] = {
      {"damaged", {damaged}},
      {"missing", {dir.File("missing.t3g")}},
      {"a damaged file after a good one", {cube, damaged}},
  };
  for (const auto& c : cases) {
    for (bool serviceMadeTheFile : {false, true}) {
      const std::string out = dir.File("thumbnail.png");
      std::filesystem::remove(out);
      if (serviceMadeTheFile) dir.Write("thumbnail.png", "");
      std::vector<std::string> args = {"render", "--thumbnail-size", "64", "-o", out, "--"};
      args.insert(args.end(), c.files.begin(), c.files.end());
      const test::ProcessResult result = RunT3g(args);
      EXPECT_EQ(result.status, 2) << c.name << ": " << result.err;
      EXPECT_NE(result.err.find("no thumbnail"), std::string::npos) << c.name << ": " << result.err;
      EXPECT_EQ(std::filesystem::exists(out), serviceMadeTheFile) << c.name;
      if (serviceMadeTheFile) {
        EXPECT_EQ(test::ReadBytes(out), "") << c.name;
      }
    }
  }
}

// A thumbnail writes its picture and nothing else: no shader cache in the user's cache folder or
// home (file managers run thumbnailers with a read-only home), nothing in the temporary folder,
// nothing beside the picture. Each place is a fresh folder of its own, which stays empty.
TEST(RenderCommand, AThumbnailWritesNothingButItsPicture) {
  test::TempDir dir;
  for (const char* folder : {"home", "cache", "tmp", "out"})
    std::filesystem::create_directory(dir.File(folder));
  const std::string out = dir.File("out/thumbnail.png");
  const test::ProcessResult result = test::RunProcess(
      {"/usr/bin/env", "-u", "MESA_SHADER_CACHE_DIR", "-u", "MESA_SHADER_CACHE_DISABLE", "-u",
       "MESA_GLSL_CACHE_DISABLE", "HOME=" + dir.File("home"), "XDG_CACHE_HOME=" + dir.File("cache"),
       "TMPDIR=" + dir.File("tmp"), KIVO_T3G_TOOL, "render", "--thumbnail-size", "64", "-o", out,
       "--", ExamplePath("chest.t3g")});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(test::ReadBytes(out).substr(1, 3), "PNG");
  for (const char* folder : {"home", "cache", "tmp", "out"}) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.File(folder)))
      names.push_back(entry.path().string());
    EXPECT_EQ(names, (folder == std::string("out") ? std::vector<std::string>{out}
                                                   : std::vector<std::string>{}))
        << folder;
  }
}

const char* const Examples[] = {"cube.t3g",  "wireframe.t3g", "points.t3g",
                                "chest.t3g", "colours.t3g",   "scene.t3g"};

// The bounding box of the pixels that `drawn` accepts, as a share of the picture, and whether
// any of them lies on a border row or column.
struct Extent {
  double boxShare = 0.0;
  double heightShare = 0.0;
  bool onBorder = false;
};

template <typename Drawn>
Extent ExtentOf(const QImage& image, Drawn drawn) {
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  Extent extent;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!drawn(image.pixel(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      if (x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1)
        extent.onBorder = true;
    }
  }
  if (right < 0) return extent;
  extent.boxShare =
      double(right - left + 1) * (bottom - top + 1) / (double(image.width()) * image.height());
  extent.heightShare = double(bottom - top + 1) / image.height();
  return extent;
}

// The brightness (largest channel) that the brighter tenth of the object's pixels reach.
int BrighterTenth(const QImage& image) {
  std::vector<int> levels;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) > 0) levels.push_back(std::max({qRed(p), qGreen(p), qBlue(p)}));
    }
  }
  if (levels.empty()) return -1;
  std::sort(levels.begin(), levels.end());
  return levels[levels.size() * 9 / 10];
}

// The default picture is the viewer's first frame at its start size: every example is whole in
// it (nothing lit on the border) and takes a good part of it.
TEST(RenderCommand, EveryExampleIsWholeInTheFirstFrame) {
  for (const char* name : Examples) {
    test::TempDir dir;
    const std::string out = dir.File("first.png");
    ASSERT_EQ(RunT3g({"render", "-o", out, ExamplePath(name)}).status, 0) << name;
    const QImage image(QString::fromStdString(out), "PNG");
    ASSERT_EQ(image.size(), QSize(795, 567)) << name;
    const Extent extent = ExtentOf(image, [](QRgb p) { return !IsBlack(p); });
    EXPECT_FALSE(extent.onBorder) << name;
    EXPECT_GE(extent.heightShare, 0.5) << name;
  }
}

// A thumbnail and --fit frame the whole scene, lit from the front, on a transparent square.
TEST(RenderCommand, FittedPicturesOfEveryExampleAreFramedAndBright) {
  for (const char* option : {"--thumbnail-size", "--fit"}) {
    for (const char* name : Examples) {
      test::TempDir dir;
      const std::string out = dir.File("fitted.png");
      std::vector<std::string> args = {"render", "-o", out, ExamplePath(name)};
      if (option == std::string("--fit")) {
        args.insert(args.end(), {"--fit", "--size", "128x128"});
      } else {
        args.insert(args.end(), {"--thumbnail-size", "128"});
      }
      const test::ProcessResult result = RunT3g(args);
      ASSERT_EQ(result.status, 0) << option << " " << name << ": " << result.err;
      const QImage image(QString::fromStdString(out), "PNG");
      ASSERT_EQ(image.size(), QSize(128, 128)) << option << " " << name;
      ASSERT_TRUE(image.hasAlphaChannel()) << option << " " << name;
      EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << option << " " << name;
      const Extent extent = ExtentOf(image, [](QRgb p) { return qAlpha(p) > 0; });
      EXPECT_GE(extent.boxShare, 0.25) << option << " " << name;
      EXPECT_FALSE(extent.onBorder) << option << " " << name;
      EXPECT_GT(BrighterTenth(image), 128) << option << " " << name;
    }
  }
}

// The picture laid over a page of one grey level, as a file manager shows it.
QImage OverPage(const QImage& picture, int page) {
  QImage laid(picture.size(), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y);
      const int a = qAlpha(p);
      const auto over = [&](int c) { return (c * a + page * (255 - a) + 127) / 255; };
      laid.setPixel(x, y, qRgb(over(qRed(p)), over(qGreen(p)), over(qBlue(p))));
    }
  }
  return laid;
}

// The pixels that stand out from the page: some channel differs from it by 96 or more.
int ContrastPixels(const QImage& laid, int page) {
  int count = 0;
  for (int y = 0; y < laid.height(); ++y) {
    for (int x = 0; x < laid.width(); ++x) {
      const QRgb p = laid.pixel(x, y);
      count += std::max({std::abs(qRed(p) - page), std::abs(qGreen(p) - page),
                         std::abs(qBlue(p) - page)}) >= 96;
    }
  }
  return count;
}

QImage Thumbnail(const std::string& model, int side) {
  test::TempDir dir;
  const std::string out = dir.File("thumbnail.png");
  const test::ProcessResult result =
      RunT3g({"render", "--thumbnail-size", std::to_string(side), "-o", out, "--", model});
  EXPECT_EQ(result.status, 0) << model << ": " << result.err;
  return QImage(QString::fromStdString(out), "PNG");
}

// A thumbnail reads on a light file manager's white and on a dark one's black: every example,
// and a model of each colour of the table (a face, a line strip and points), stands out from
// both pages in a good share of the picture.
TEST(RenderCommand, ThumbnailsStandOutOnWhiteAndOnBlack) {
  test::TempDir dir;
  std::vector<std::pair<std::string, std::string>> models;
  for (const char* name : Examples) models.emplace_back(name, ExamplePath(name));
  for (int colour = 0; colour <= 15; ++colour) {
    const std::string c = std::to_string(colour);
    models.emplace_back(
        "colour " + c,
        dir.Write("colour" + c + ".t3g",
                  " 2 4 " + c + " 4 -100 -100 0 0 -100 0 0 100 0 -100 100 0\r\n 2 3 " + c +
                      " 3 40 -100 0 100 0 0 40 100 0\r\n 2 1 " + c +
                      " 5 120 -100 0 120 -50 0 120 0 0 120 50 0 120 100 0\r\n"));
  }
  for (const auto& [name, path] : models) {
    const QImage image = Thumbnail(path, 256);
    ASSERT_EQ(image.size(), QSize(256, 256)) << name;
    for (int page : {255, 0}) {
      // 1 % of the picture: a ring round the whole model at least.
      EXPECT_GE(ContrastPixels(OverPage(image, page), page), 256 * 256 / 100)
          << name << " on " << (page == 255 ? "white" : "black");
    }
  }
}

// Seen from three-quarter above, the cube shows three faces: the red front, the cyan right
// side and the magenta lid, each a good part of the picture.
TEST(RenderCommand, TheCubesThumbnailShowsThreeFaces) {
  const QImage image = Thumbnail(ExamplePath("cube.t3g"), 256);
  int red = 0, cyan = 0, magenta = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const bool r = qRed(p) > 128, g = qGreen(p) > 128, b = qBlue(p) > 128;
      const bool low = std::min({qRed(p), qGreen(p), qBlue(p)}) < 80;
      red += r && !g && !b && low;
      cyan += !r && g && b && low;
      magenta += r && !g && b && low;
    }
  }
  for (int count : {red, cyan, magenta}) EXPECT_GE(count, 256 * 256 / 20);
}

// Lines at least 2 px and points at least 3 px wide at 256 px, twice that at 512: a red segment
// counted across its length (its own colour, not the outline), a red point counted whole.
TEST(RenderCommand, ThumbnailLinesAndPointsScaleWithTheSize) {
  test::TempDir dir;
  const std::string line = dir.Write("line.t3g", " 2 2 12 2 -100 0 0 100 0 0\r\n");
  const std::string point = dir.Write("point.t3g", " 2 1 12 1 0 0 0\r\n");
  const auto reddish = [](QRgb p) { return qRed(p) > 2 * qGreen(p) + 40 && qAlpha(p) > 0; };
  for (int side : {256, 512}) {
    const int scale = side / 256;
    const QImage lineImage = Thumbnail(line, side);
    std::vector<int> across;
    for (int x = 0; x < side; ++x) {
      int n = 0;
      for (int y = 0; y < side; ++y) n += reddish(lineImage.pixel(x, y));
      if (n > 0) across.push_back(n);
    }
    ASSERT_GT(across.size(), std::size_t(side / 2)) << side;
    std::sort(across.begin(), across.end());
    EXPECT_GE(across[across.size() / 2], 2 * scale) << side;
    const QImage pointImage = Thumbnail(point, side);
    int area = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) area += reddish(pointImage.pixel(x, y));
    // A round point of diameter 3 covers some 7 pixels, 4 of them nearly whole.
    EXPECT_GE(area, 4 * scale * scale) << side;
  }
}

// Whatever the model's size and place, the fitted picture is the same framing; a white model
// is nearly white where it faces the viewer. Straight on (--fit) the square fills its share of
// the picture; seen from three-quarter above (a thumbnail) it takes the same share every time.
TEST(RenderCommand, FittingIgnoresSizeAndPlaceAndAWhiteModelIsBright) {
  test::TempDir dir;
  const auto cube = [](double h, double x) {
    std::string t = " 1 1 0 0 0 0 0 0\r\n 2 4 15 4";
    for (auto [cx, cy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
      t += ' ' + std::to_string(x + cx * h) + " " + std::to_string(cy * h) + " 0";
    return t + "\r\n";
  };
  const struct {
    const char* name;
    double half, shift;
  } cases[] = {{"tiny", 0.01, 0}, {"small", 10, 0}, {"far off", 100, 5000}, {"huge", 1e6, -3e6}};
  for (bool thumbnail : {false, true}) {
    double firstShare = -1.0;
    for (const auto& c : cases) {
      const std::string model = dir.Write(std::string(c.name) + ".t3g", cube(c.half, c.shift));
      const std::string out = dir.File(std::string(c.name) + ".png");
      std::vector<std::string> args = {"render", "-o", out, model};
      if (thumbnail) {
        args.insert(args.end(), {"--thumbnail-size", "64"});
      } else {
        args.insert(args.end(), {"--fit", "--size", "64x64"});
      }
      ASSERT_EQ(RunT3g(args).status, 0) << c.name;
      const QImage image(QString::fromStdString(out), "PNG");
      EXPECT_GT(BrighterTenth(image), 200) << c.name;
      const Extent extent = ExtentOf(image, [](QRgb p) { return qAlpha(p) > 0; });
      if (firstShare < 0) firstShare = extent.boxShare;
      if (thumbnail) {
        EXPECT_NEAR(extent.boxShare, firstShare, 0.02) << c.name;
        EXPECT_GE(extent.boxShare, 0.3) << c.name;
      } else {
        EXPECT_NEAR(extent.boxShare, 0.81, 0.08) << c.name;
      }
    }
  }
}

TEST(RenderCommand, DefaultPictureHasNoAlphaAndStaysOpaque) {
  test::TempDir dir;
  const std::string out = dir.File("plain.png");
  ASSERT_EQ(RunT3g({"render", "--size", "40x30", "-o", out, ExamplePath("cube.t3g")}).status, 0);
  const QImage image(QString::fromStdString(out), "PNG");
  EXPECT_FALSE(image.hasAlphaChannel());
}

// What a descriptor kept on OUT before the command reads afterwards: a thumbnail is written
// into the file itself (Xfce's service reads it so); any other picture replaces OUT by rename,
// so the kept descriptor still reads the old file.
TEST(RenderCommand, ThumbnailIsWrittenInPlaceOtherPicturesByRename) {
  const struct {
    std::vector<std::string> options;
    bool readThroughKept;
  } cases[] = {
      {{"--thumbnail-size", "32"}, true},
      {{"--fit", "--size", "32x32"}, false},
      {{"--size", "32x32"}, false},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const std::string out = dir.Write("kept.png", "old");
    const int kept = open(out.c_str(), O_RDONLY);
    ASSERT_GE(kept, 0);
    std::vector<std::string> args = {"render", "-o", out};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(ExamplePath("cube.t3g"));
    const test::ProcessResult result = RunT3g(args);
    EXPECT_EQ(result.status, 0) << c.options[0] << ": " << result.err;
    std::string read;
    char buffer[4096];
    for (ssize_t n; (n = ::read(kept, buffer, sizeof buffer)) > 0;) read.append(buffer, n);
    close(kept);
    EXPECT_EQ(read == test::ReadBytes(out), c.readThroughKept) << c.options[0];
    EXPECT_EQ(read == "old", !c.readThroughKept) << c.options[0];
    EXPECT_EQ(test::ReadBytes(out).substr(1, 3), "PNG") << c.options[0];
  }
}

}  // namespace
}  // namespace kivo
