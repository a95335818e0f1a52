// The scene drawn once from vertex arrays (SceneArrays, as `t3g render` draws it) against the
// immediate mode it replaces, on Mesa: the same picture, pixel for pixel, on every example and
// the table of hard scenes (tests/support/hard_scenes.h). The viewer's frames, followed from one
// to the next through changes of the scene, are compared in tests/viewer/viewer_frame_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "render/offscreen_frame.h"
#include "scene/load_object.h"
#include "tests/support/hard_scenes.h"
#include "tests/support/model_fixtures.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

struct Picture {
  RgbImage image;
  bool ok = false;
};

Picture Draw(Scene scene, bool vertexArrays, int width, int height, const MaterialSettings& m) {
  OffscreenFrameRequest request;
  request.Width = request.OuterWidth = width;
  request.Height = request.OuterHeight = height;
  request.Material = m;
  request.VertexArrays = vertexArrays;
  std::string error;
  std::optional<RgbImage> image = RenderOffscreenFrame(scene, request, error);
  if (!image) return {};
  return {std::move(*image), true};
}

// Draws the scene both ways and compares; returns the number of pixels that are not black.
long ExpectSamePicture(const Scene& scene, int width = 795, int height = 567,
                       const MaterialSettings& material = StartupMaterial()) {
  const Picture immediate = Draw(scene, false, width, height, material);
  const Picture arrays = Draw(scene, true, width, height, material);
  EXPECT_TRUE(immediate.ok && arrays.ok) << "no headless OpenGL";
  if (!immediate.ok || !arrays.ok) return 0;
  long differing = 0, lit = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* a = immediate.image.At(x, y);
      const std::uint8_t* b = arrays.image.At(x, y);
      if (a[0] || a[1] || a[2]) ++lit;
      if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) {
        if (differing++ == 0) firstX = x, firstY = y;
      }
    }
  }
  EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
  return lit;
}

TEST(ArrayDrawing, EveryExampleModel) {
  for (const auto& entry : std::filesystem::directory_iterator(test::ExamplePath(""))) {
    if (entry.path().extension() != ".t3g") continue;
    SCOPED_TRACE(entry.path().filename().string());
    Scene scene;
    test::RecordingReporter reporter;
    AddObjectFromFile(scene, entry.path().string(), reporter);
    EXPECT_GT(ExpectSamePicture(scene), 100);
  }
}

TEST(ArrayDrawing, AllExamplesAsOneScene) {
  Scene scene;
  test::RecordingReporter reporter;
  for (const char* name : {"cube.t3g", "chest.t3g", "colours.t3g", "wireframe.t3g", "points.t3g"})
    AddObjectFromFile(scene, test::ExamplePath(name), reporter);
  EXPECT_GT(ExpectSamePicture(scene), 1000);
}

TEST(ArrayDrawing, TableOfScenes) {
  for (test::SceneCase& c : test::SceneCases()) {
    SCOPED_TRACE(c.name);
    const long lit = ExpectSamePicture(c.scene);
    if (c.lit) {
      EXPECT_GT(lit, 100);
    } else {
      EXPECT_EQ(lit, 0);
    }
  }
}

TEST(ArrayDrawing, OtherSizesAndMaterials) {
  Scene scene;
  test::RecordingReporter reporter;
  AddObjectFromFile(scene, test::ExamplePath("chest.t3g"), reporter);
  MaterialSettings shiny = StartupMaterial();
  shiny.SpecularFactor = 1.0f;
  shiny.Shininess = 100.0f;
  shiny.EmissionFactor = 0.4f;
  shiny.Transparency = 0.3f;
  for (auto [w, h] : {std::pair{320, 200}, std::pair{200, 400}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    EXPECT_GT(ExpectSamePicture(scene, w, h), 100);
    EXPECT_GT(ExpectSamePicture(scene, w, h, shiny), 100);
  }
}

}  // namespace
}  // namespace kivo
