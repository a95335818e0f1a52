// t3g render, run as a program: the pictures it writes, read back by an independent reader.
#include <gtest/gtest.h>
#include <QImage>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using test::ExamplePath;
using test::RunT3g;

// Alpha is ignored, so a fully transparent pixel with zero colour counts as black too.
bool IsBlack(QRgb p) { return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0; }

// Counts pixels that differ from pure black in at least one channel; a null image has no rows and
// gives 0.
int LitPixels(const QImage& image) {
  int lit = 0;
  for (int y = 0; y < image.height(); ++y) {
    // The negated bool adds 1 for a lit pixel and 0 for a black one.
    for (int x = 0; x < image.width(); ++x) lit += !IsBlack(image.pixel(x, y));
  }
  return lit;
}

TEST(RenderCommand, EveryExampleGivesAPictureOfTheDefaultSize) {
  for (const char* name :
       {"cube.t3g", "wireframe.t3g", "points.t3g", "chest.t3g", "colours.t3g", "scene.t3g"}) {
    // A new folder for each example, so a picture left by the one before cannot pass for this
    // one's.
    test::TempDir dir;
    const std::string out = dir.File("picture.png");
    const test::ProcessResult result = RunT3g({"render", "-o", out, ExamplePath(name)});
    ASSERT_EQ(result.status, 0) << name << ": " << result.err;
    QImage image(QString::fromStdString(out), "PNG");
    // An unreadable or missing file leaves the image null, and the pixel reads below need real
    // pixels, so the test stops here.
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_EQ(image.width(), 795) << name;
    EXPECT_EQ(image.height(), 567) << name;
    EXPECT_GT(LitPixels(image), 20) << name;
    // The first and last pixels (794 = 795 - 1, 566 = 567 - 1) must be background, so the model
    // may not spill into these corners.
    EXPECT_TRUE(IsBlack(image.pixel(0, 0))) << name;
    EXPECT_TRUE(IsBlack(image.pixel(794, 566))) << name;
  }
}

TEST(RenderCommand, CubeFrontFaceIsReddishInTheMiddle) {
  test::TempDir dir;
  const std::string out = dir.File("cube.png");
  ASSERT_EQ(RunT3g({"render", "-o", out, "--size", "160x120", ExamplePath("cube.t3g")}).status, 0);
  QImage image(QString::fromStdString(out), "PNG");
  // A null image has size 0x0, so this also stops the test when the picture could not be read.
  ASSERT_EQ(image.size(), QSize(160, 120));
  const QRgb centre = image.pixel(80, 60);
  // The added 20 keeps a nearly black pixel from passing: with green 0 red must be at least 21,
  // with green 40 at least 101.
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
  // Row 45 is the middle of the 90 rows; its lit pixels are counted across the full width of 120.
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
    // Status 2 marks a refused command; a damaged model that is still drawn gives 1, as the next
    // test expects.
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
  // A non-fatal check, so the picture is still examined when the status is wrong.
  EXPECT_EQ(result.status, 1) << result.err;
  QImage image(QString::fromStdString(out), "PNG");
  ASSERT_FALSE(image.isNull());
  // The square's corners lie evenly about zero in X and Y, so it should cover the centre of the
  // 80x60 picture.
  EXPECT_FALSE(IsBlack(image.pixel(40, 30)));
}

}  // namespace
}  // namespace kivo
