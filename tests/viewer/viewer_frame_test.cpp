// The viewer's frames on Mesa, from the arrays it keeps, against immediate mode: the same picture,
// pixel for pixel, frame after frame, while the scene changes under them (loads, a merge, a
// clear, turns, depth keys, motion steps, the modification) and while every control of the light
// and material dialogs takes other values. Each way draws on a context of its own, so each frame
// meets the GL state its own last frame left.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "render/frame.h"
#include "render/offscreen_context.h"
#include "render/system_gl_api.h"
#include "scene/load_object.h"
#include "scene/modify_scene.h"
#include "scene/motion.h"
#include "scene/turns.h"
#include "tests/support/hard_scenes.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"
#include "viewer/light_dialog_values.h"
#include "viewer/material_values.h"
#include "viewer/navigation.h"
#include "viewer/tick_frame.h"

namespace kivo {
namespace {

constexpr int Width = 795, Height = 567;

// The state a frame leaves that the next frame's drawing reads or could read: the current
// normal (points and lines before the first polygon are lit by it), the point size, the line
// width, both faces' material, and whether the client arrays are on.
std::vector<float> LeftState() {
  std::vector<float> state(3);
  glGetFloatv(GL_CURRENT_NORMAL, state.data());
  float value[4];
  for (GLenum size : {GL_POINT_SIZE, GL_LINE_WIDTH}) {
    glGetFloatv(size, value);
    state.push_back(value[0]);
  }
  for (GLenum face : {GL_FRONT, GL_BACK}) {
    for (GLenum part : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION}) {
      glGetMaterialfv(face, part, value);
      state.insert(state.end(), value, value + 4);
    }
    glGetMaterialfv(face, GL_SHININESS, value);
    state.push_back(value[0]);
  }
  for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY}) state.push_back(glIsEnabled(array));
  return state;
}

class ViewerFrames : public ::testing::Test {
 public:
  void SetUp() override {
    std::string error;
    reference_ = OffscreenContext::Create(Width, Height, error);
    ASSERT_TRUE(reference_) << "no headless OpenGL: " << error;
    viewer_ = OffscreenContext::Create(Width, Height, error);
    ASSERT_TRUE(viewer_) << "no headless OpenGL: " << error;
    for (OffscreenContext* context : {reference_.get(), viewer_.get()}) {
      ASSERT_TRUE(context->MakeCurrent());
      SystemGlApi gl([context] { context->Finish(); });
      InitGL(gl);
      ApplyProjection(gl, Width, Height, Width, Height);
    }
  }

  // One tick's frame both ways: immediate mode of the state as it stands, then the viewer's own
  // tick (its frame, then the motions' step). Expects the same pixels; returns how many are lit.
  long TickFrame() {
    EXPECT_TRUE(reference_->MakeCurrent());
    SystemGlApi referenceGl([this] { reference_->Finish(); });
    RenderFrame(referenceGl, state.Scene, state.Lights, state.Material);
    const std::vector<std::uint8_t> expected = reference_->ReadRgbRows();
    const std::vector<float> expectedState = LeftState();

    EXPECT_TRUE(viewer_->MakeCurrent());
    SystemGlApi viewerGl([this] { viewer_->Finish(); });
    try {
      DrawTickFrame(viewerGl, arrays, state);
    } catch (const FloatRangeError&) {
      // a refused step is the viewer's message after the frame; the frame itself counts
    }
    const std::vector<std::uint8_t> drawn = viewer_->ReadRgbRows();
    EXPECT_EQ(LeftState(), expectedState) << "the GL state the frame leaves";

    EXPECT_EQ(drawn.size(), expected.size());
    long differing = 0, lit = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i + 2 < expected.size() && i + 2 < drawn.size(); i += 3) {
      if (expected[i] || expected[i + 1] || expected[i + 2]) ++lit;
      if (expected[i] != drawn[i] || expected[i + 1] != drawn[i + 1] ||
          expected[i + 2] != drawn[i + 2]) {
        if (differing++ == 0) first = i / 3;
      }
    }
    EXPECT_EQ(differing, 0) << "first at " << first % Width << "," << first / Width;
    return lit;
  }

  // A few ticks, as the view shows them one after another.
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) TickFrame();
  }

  void Load(const std::string& name) {
    test::RecordingReporter reporter;
    EXPECT_GT(AddObjectFromFile(state.Scene, test::ExamplePath(name), reporter), 0) << name;
  }

  // Every motion group of every object started (or sent back, when it runs).
  void ReverseEveryMotion() {
    for (int s = 1; s <= state.Scene.LoadedCount; ++s) {
      for (const MotionGroup& group : state.Scene.Object(s).MotionGroups)
        ReverseMotion(state.Scene, s, group.GroupNumber);
    }
  }

  AppState state;
  SceneArrays arrays;  // the view's, kept through the whole test

 private:
  std::unique_ptr<OffscreenContext> reference_;
  std::unique_ptr<OffscreenContext> viewer_;
};

TEST_F(ViewerFrames, EveryExampleLoadedInTurn) {
  for (const auto& entry : std::filesystem::directory_iterator(test::ExamplePath(""))) {
    if (entry.path().extension() != ".t3g") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ClearScene(state.Scene);
    Load(entry.path().filename().string());
    EXPECT_GT(TickFrame(), 100);
    Ticks(1);
  }
}

TEST_F(ViewerFrames, TheHardScenesFrameAfterFrame) {
  for (test::SceneCase& c : test::SceneCases()) {
    SCOPED_TRACE(c.name);
    state.Scene = c.scene;
    const long lit = TickFrame();
    if (c.lit) {
      EXPECT_GT(lit, 100);
    } else {
      EXPECT_EQ(lit, 0);
    }
    Ticks(1);
  }
}

TEST_F(ViewerFrames, TheSceneChangingUnderTheArrays) {
  for (const char* name : {"cube.t3g", "chest.t3g", "colours.t3g", "wireframe.t3g", "points.t3g"})
    Load(name);
  ReverseEveryMotion();
  EXPECT_GT(TickFrame(), 1000);
  struct Change {
    const char* name;
    void (*apply)(ViewerFrames&);
  };
  const Change changes[] = {
      {"a still frame", [](ViewerFrames&) {}},
      {"turns about X",
       [](ViewerFrames& t) { RotateEveryObject(t.state.Scene, TurnAxis::X, 0.3); }},
      {"turns about Y and Z",
       [](ViewerFrames& t) {
         RotateEveryObject(t.state.Scene, TurnAxis::Y, -0.7);
         RotateObject(t.state.Scene, 2, TurnAxis::Z, 1.1);
       }},
      {"the keys",
       [](ViewerFrames& t) {
         ApplyKey(t.state, NavKey::PageUp, true);
         ApplyKey(t.state, NavKey::Left, false);
         ApplyKey(t.state, NavKey::Up, true);
       }},
      {"the motions sent back", [](ViewerFrames& t) { t.ReverseEveryMotion(); }},
      {"the modification",
       [](ViewerFrames& t) {
         ModifyTexts texts = {"1.5", "0.5", "2", "40", "-30", "10", "0.2", "-0.4", "0.9"};
         EXPECT_TRUE(ModifyScene(t.state.Scene, texts).Applied());
       }},
      {"a merge", [](ViewerFrames& t) { t.Load("scene.t3g"); }},
      {"a merge of the same file", [](ViewerFrames& t) { t.Load("chest.t3g"); }},
      {"the motions started again", [](ViewerFrames& t) { t.ReverseEveryMotion(); }},
      {"a clear and a load",
       [](ViewerFrames& t) {
         ClearScene(t.state.Scene);
         t.Load("chest.t3g");
         t.ReverseEveryMotion();
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply(*this);
    Ticks(4);  // the change, and the motions' steps after it
  }
  Ticks(12);  // runs of ten steps end and stand
}

TEST_F(ViewerFrames, EveryControlOfTheLightDialog) {
  Load("chest.t3g");
  Load("colours.t3g");
  Load("wireframe.t3g");
  LightDialogControls controls;
  controls.BarPositions = {20, 30, 40, 90, 80, 70, 60, 50, 100, 100};
  controls.EditTexts = FillLightDialog(state.Lights);
  controls.EditTexts[3] = "1";  // positional
  // Each control's other values, one at a time, written to each light in turn.
  const int bars[][2] = {{0, 100}, {1, 0}, {2, 65}, {3, 10}, {4, 100},
                         {5, 35},  {6, 0}, {7, 90}, {8, 5},  {9, 40}};
  const std::pair<int, const char*> edits[] = {
      {0, "300"}, {1, "-250"}, {2, "120"}, {3, "0"},   {3, "1"},  {4, "0.5"},
      {5, "0.3"}, {6, "-0.2"}, {7, "0"},   {7, "120"}, {8, "10"}, {8, "180"},
      {8, "90"},  {2, "2000"}, {6, "-1"},  {4, "0"},
  };
  for (int source = 1; source <= 3; ++source) {
    SCOPED_TRACE("light " + std::to_string(source));
    state.Lights.SelectedSource = source;
    state.Lights.Light(source).Enabled = true;
    for (const auto& [bar, position] : bars) {
      controls.BarPositions[static_cast<std::size_t>(bar)] = position;
      ReadLightDialog(controls, state.Lights);
      TickFrame();
    }
    for (const auto& [edit, text] : edits) {
      controls.EditTexts[static_cast<std::size_t>(edit)] = text;
      ReadLightDialog(controls, state.Lights);
      TickFrame();
    }
  }
  for (int source = 1; source <= 3; ++source) {
    state.Lights.Light(source).Enabled = false;
    TickFrame();
  }
}

TEST_F(ViewerFrames, EveryBarOfTheMaterialDialog) {
  Load("chest.t3g");
  Load("points.t3g");
  std::array<int, MaterialBarCount> positions = MaterialStartPositions;
  for (int bar = 0; bar < MaterialBarCount; ++bar) {
    for (int position : {0, 100, 37}) {
      SCOPED_TRACE("bar " + std::to_string(bar) + " at " + std::to_string(position));
      positions[static_cast<std::size_t>(bar)] = position;
      ReadMaterialDialog(positions, state.Material);
      TickFrame();
    }
  }
}

}  // namespace
}  // namespace kivo
