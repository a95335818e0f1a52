// Frames drawn by Mesa on a headless context, read back as pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "render/frame.h"
#include "render/system_gl_api.h"

#include "render/offscreen_context.h"
#include "render/offscreen_frame.h"
#include "scene/load_object.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/refused_threads.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

bool IsBlack(const std::uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }
int Brightness(const std::uint8_t* p) { return p[0] + p[1] + p[2]; }

// The outer size equals the picture size, so the aspect follows the picture. A failure here does
// not end the calling test: it gets an empty image and must check Pixels before using At.
RgbImage Render(Scene& scene, int width = 200, int height = 150) {
  OffscreenFrameRequest request;
  request.Width = width;
  request.Height = height;
  request.OuterWidth = width;
  request.OuterHeight = height;
  std::string error;
  std::optional<RgbImage> image = RenderOffscreenFrame(scene, request, error);
  if (!image) ADD_FAILURE() << "no headless OpenGL: " << error;
  return image.value_or(RgbImage{});
}

Scene LoadExample(const char* name) {
  Scene scene;
  test::RecordingReporter reporter;
  // A test that uses the scene relies on the object being number 1 and on a load without messages.
  EXPECT_EQ(AddObjectFromFile(scene, test::ExamplePath(name), reporter), 1);
  EXPECT_TRUE(reporter.messages.empty());
  return scene;
}

TEST(RealGl, EmptySceneIsBlack) {
  Scene scene;
  const RgbImage image = Render(scene);
  // Stops the test before At would read from an empty image.
  ASSERT_EQ(image.Pixels.size(), 200u * 150u * 3u);
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) ASSERT_TRUE(IsBlack(image.At(x, y))) << x << "," << y;
  }
}

TEST(RealGl, CubeIsLitWhereItStandsAndBlackElsewhere) {
  Scene scene = LoadExample("cube.t3g");
  const RgbImage image = Render(scene);
  ASSERT_FALSE(image.Pixels.empty());
  // The cube (200 wide at 800 in front of the viewer) covers the middle of the picture. Light 1
  // is weakened by its distance, so the faces are dim, but far from black.
  EXPECT_GT(Brightness(image.At(100, 75)), 20);
  EXPECT_GT(Brightness(image.At(90, 70)), 20);
  // The frustum is 1 wide to each side at distance 3, so at 800 it shows 800 / 3 = 267 to each
  // side. A half width of 100 then takes 100 / 267 of 100 pixels, about 37 either side of the
  // middle. These points lie 70 or more pixels from the middle, or are corners.
  for (auto [x, y] : {std::pair{0, 0},
                      {199, 0},
                      {0, 149},
                      {199, 149},
                      {10, 75},
                      {190, 75},
                      {100, 5},
                      {100, 145}}) {
    EXPECT_TRUE(IsBlack(image.At(x, y))) << x << "," << y;
  }
}

TEST(RealGl, PolygonOfColourTwelveComesOutReddish) {
  // The cube's front face, toward the viewer, has colour 12.
  Scene scene = LoadExample("cube.t3g");
  const RgbImage image = Render(scene);
  ASSERT_FALSE(image.Pixels.empty());
  const std::uint8_t* centre = image.At(100, 75);
  // Twice the other channel plus 20 rules out grey, where the channels are equal, and near-black,
  // where a small difference would prove nothing.
  EXPECT_GT(centre[0], 2 * centre[1] + 20) << int(centre[0]) << " " << int(centre[1]);
  EXPECT_GT(centre[0], 2 * centre[2] + 20) << int(centre[0]) << " " << int(centre[2]);
}

TEST(RealGl, ObjectBehindTheNearPlaneIsNotSeen) {
  Primitive wall;
  wall.Kind = KindPolygon;
  wall.Colour = 15;
  // A square at Z = -2, nearer than the near plane: clipped away.
  wall.Vertices = {{-1, -1, -2}, {1, -1, -2}, {1, 1, -2}, {-1, 1, -2}};
  Scene nearOnly;
  nearOnly.LoadedCount = 1;
  nearOnly.Object(1).Primitives = {wall};
  const RgbImage image = Render(nearOnly);
  ASSERT_FALSE(image.Pixels.empty());
  EXPECT_TRUE(IsBlack(image.At(100, 75)));
}

TEST(RealGl, PointsAndLinesOfTheExamplesShow) {
  for (const char* name : {"wireframe.t3g", "points.t3g"}) {
    Scene scene = LoadExample(name);
    const RgbImage image = Render(scene, 320, 240);
    ASSERT_FALSE(image.Pixels.empty()) << name;
    int lit = 0;
    for (int y = 0; y < image.Height; ++y) {
      // Adds 1 for each pixel that is not black. Points and thin lines cover few pixels at places
      // that are hard to predict, so the test counts them instead of probing positions.
      for (int x = 0; x < image.Width; ++x) lit += !IsBlack(image.At(x, y));
    }
    EXPECT_GT(lit, 20) << name;
    // Guards against a picture that passes the count only because its background is lit.
    EXPECT_TRUE(IsBlack(image.At(0, 0))) << name;
  }
}

TEST(RealGl, FramesLeaveNoOpenGlErrorEvenWhenTheDrawingStops) {
  std::string error;
  std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(64, 48, error);
  ASSERT_TRUE(context) << error;
  // The callback refers to the context, which is declared first and therefore destroyed after gl.
  // OpenGL calls act on a current context, so it has to exist before any call is made.
  SystemGlApi gl([&context] { context->Finish(); });
  Scene scene = LoadExample("cube.t3g");
  Primitive bad;
  bad.Kind = KindPolygon;
  bad.Vertices = {{0, 0, 0}, {1e30f, 0, 0}, {0, 1e30f, 0}};  // its normal overflows
  scene.Object(1).Primitives.insert(scene.Object(1).Primitives.begin() + 2, bad);
  LightSettings lights;
  InitGL(gl);
  ApplyProjection(gl, 64, 48, 64, 48);
  // glGetError also clears the error it reports, so a mistake in the set-up is caught here and not
  // blamed on the first frame.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  for (int frame = 0; frame < 3; ++frame) {
    // The bad polygon stops each frame's drawing. Leaving a Begin without its End would show up as
    // an error in this check or the next frame's.
    EXPECT_FALSE(RenderFrame(gl, scene, lights, StartupMaterial()));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "frame " << frame;
  }
  // The two faces before the bad polygon were drawn; the front face (colour 12) among them.
  const std::vector<std::uint8_t> pixels = context->ReadRgbRows();
  // The pixel at column 32, row 24 of 64 x 48, with three bytes per pixel and no padding between
  // rows: (24 * 64 + 32) * 3 = 4704.
  const std::uint8_t* centre = pixels.data() + (24 * 64 + 32) * 3;
  EXPECT_GT(centre[0], centre[1]);
}

TEST(RealGl, ContextWithoutAreaIsRefusedWithAReason) {
  // The first three have an empty or negative side. The last has an area but is one wider than
  // 16384, so it is refused for its size.
  for (auto [width, height] : {std::pair{0, 10}, {10, 0}, {-1, 5}, {16385, 1}}) {
    std::string error;
    EXPECT_FALSE(OffscreenContext::Create(width, height, error)) << width << "x" << height;
    EXPECT_FALSE(error.empty());
  }
}

TEST(RealGl, ContextHasTheDeepestDepthBufferOffered) {
  std::string error;
  std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(4, 4, error);
  ASSERT_TRUE(context) << error;
  // A lower bound, because the depth offered depends on the driver: 24 and 32 bits both pass, 16
  // does not.
  EXPECT_GE(context->DepthBits(), 24);
}

// The context made ahead on a thread of its own, or in the constructor where the system gives
// no thread: either way it draws the same picture as one made here.
TEST(RealGl, AContextMadeAheadDrawsWhateverThreadsStart) {
  Scene scene = LoadExample("cube.t3g");
  const RgbImage expected = Render(scene, 64, 48);
  const std::pair<const char*, ThreadStart> starts[] = {
      {"std::thread", {}},
      {"refused", test::RefuseThreadsAfter(0)},
      {"out of memory", test::RefuseThreadsAfter(0, test::Refusal::OutOfMemory)}};
  for (const auto& [name, start] : starts) {
    SCOPED_TRACE(name);
    PendingOffscreenContext pending(64, 48, start);
    std::string error;
    std::unique_ptr<OffscreenContext> context = pending.Take(error);
    ASSERT_TRUE(context) << error;
    OffscreenFrameRequest request;
    request.Width = request.OuterWidth = 64;
    request.Height = request.OuterHeight = 48;
    EXPECT_EQ(RenderOffscreenFrame(scene, request, *context).Pixels, expected.Pixels);
  }
}

}  // namespace
}  // namespace kivo
