// Every frame the main window draws is shown: the first picture is drawn once, and each later
// frame (of the timer or of an expose) reaches the screen. Frames drawn are the window's frame
// counter (one RenderFrame each); frames shown are the view's frameSwapped.
#include <QOpenGLWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/scene_view.h"
#include "tests/app/window_probe.h"
#include "tests/support/scripted_user_interface.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// The frame counter at each frame shown, from the window's creation on.
struct ShownFrames {
  explicit ShownFrames(MainWindow& window) : Drawn(window) {
    QObject::connect(&test::ViewOf(window), &QOpenGLWidget::frameSwapped, &window,
                     [this] { DrawnAtSwap.push_back(Drawn.Count()); });
  }
  test::FrameCounter Drawn;
  std::vector<long> DrawnAtSwap;
};

enum class Start { LoadThenShow, ShowThenLoad, ShowThenLoadThenResize };

class ShownFramesTest : public ::testing::TestWithParam<Start> {};

TEST_P(ShownFramesTest, NoFrameIsDrawnThatIsNotShown) {
  AppState state;
  test::ScriptedUserInterface ui;
  MainWindow window(state, ui);
  ShownFrames shown(window);
  const std::vector<std::string> arguments{test::ExamplePath("cube.t3g")};
  switch (GetParam()) {
    case Start::LoadThenShow:
      window.LoadStartupFile(arguments);
      window.show();
      break;
    case Start::ShowThenLoad:  // as the program starts
    case Start::ShowThenLoadThenResize:
      window.show();
      window.LoadStartupFile(arguments);
      break;
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.DrawnAtSwap.empty(); }, 5000));
  EXPECT_EQ(shown.DrawnAtSwap.front(), 1) << "frames drawn before the first one shown";

  if (GetParam() == Start::ShowThenLoadThenResize) {
    // A size change after the first picture: its frame is drawn once, and shown.
    const std::size_t before = shown.DrawnAtSwap.size();
    window.resize(window.width() - 40, window.height() - 30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.DrawnAtSwap.size() > before; }, 5000));
  }

  // A few timer frames. A frame may be composed onto the screen more than once (the window
  // repaints its menu, say), but none is drawn without being shown: the counter seen at the
  // swaps passes through every frame number, and the last frame drawn has been shown.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown.Drawn.Count() >= 4; }, 5000));
  QTest::qWait(50);
  long expected = 1;
  for (std::size_t i = 0; i < shown.DrawnAtSwap.size(); ++i) {
    const long drawn = shown.DrawnAtSwap[i];
    if (drawn == expected - 1) continue;  // the same frame shown again
    EXPECT_EQ(drawn, expected) << "at frame shown " << i + 1;
    expected = drawn + 1;
  }
  EXPECT_EQ(shown.Drawn.Count(), shown.DrawnAtSwap.back())
      << "a frame drawn after the last one shown";
}

INSTANTIATE_TEST_SUITE_P(Starts, ShownFramesTest,
                         ::testing::Values(Start::LoadThenShow, Start::ShowThenLoad,
                                           Start::ShowThenLoadThenResize),
                         [](const ::testing::TestParamInfo<Start>& info) -> std::string {
                           switch (info.param) {
                             case Start::LoadThenShow: return "LoadThenShow";
                             case Start::ShowThenLoad: return "ShowThenLoad";
                             case Start::ShowThenLoadThenResize: return "ShowThenLoadThenResize";
                           }
                           return "Unknown";
                         });

}  // namespace
}  // namespace kivo
