// The frame with and without --watch: the frame scene drawn on headless Mesa as in
// render_bench.cpp, from the state of a main window whose event loop runs after every frame (as
// the viewer's does), once without a watch and once with SceneFileWatch following the scene's
// 100 files and their folder. The files stand still, as they do while a user looks at a model.

#include <benchmark/benchmark.h>

#include <cstdio>

#include <memory>
#include <ostream>
#include <string>

#include <QApplication>

#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "app/scene_file_watch.h"
#include "bench/bench_data.h"
#include "render/frame.h"
#include "render/offscreen_context.h"
#include "render/system_gl_api.h"

namespace kivo::bench {
namespace {

constexpr int FrameWidth = 795;
constexpr int FrameHeight = 567;
constexpr std::int64_t FrameVertices = std::int64_t{FrameObjects} * FramePolygonsPerObject * 4;

// Qt's offscreen platform warns that the window's view could not draw; it is never shown here.
QtMessageHandler QtOwnHandler = nullptr;
void DropViewWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QLatin1String("QOpenGLWidget is not supported"))) return;
  QtOwnHandler(type, context, text);
}

// One application for the run, on Qt's offscreen platform unless another is asked for: the
// window is never shown. Left to the end of the process on purpose.
void NeedApplication() {
  if (QApplication::instance()) return;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QtOwnHandler = qInstallMessageHandler(DropViewWarning);
  static int argc = 1;
  static char name[] = "kivo_bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// The frame scene with a source file of its own for each object, in a folder of the run.
struct WatchedFrameScene {
  ScratchFolder folder;
  Scene scene;
  explicit WatchedFrameScene(FrameColours colours) {
    MakeFrameScene(scene, colours);
    for (int n = 1; n <= scene.LoadedCount; ++n) {
      const std::string file = (folder.Path() / ("object_" + std::to_string(n) + ".t3g")).string();
      std::FILE* out = std::fopen(file.c_str(), "wb");
      if (out) {
        std::fputs(" 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n", out);
        std::fclose(out);
      }
      scene.Object(n).SourcePath = file;
    }
  }
};

struct NullStream : std::ostream {
  NullStream() : std::ostream(nullptr) {}
};

void RenderFrameInWindow(benchmark::State& state, FrameColours colours, bool watched) {
  NeedApplication();
  std::string error;
  auto context = OffscreenContext::Create(FrameWidth, FrameHeight, error);
  if (!context) {
    state.SkipWithError(("no headless OpenGL: " + error).c_str());
    return;
  }
  OffscreenContext* current = context.get();
  SystemGlApi gl([current] { current->Finish(); });
  InitGL(gl);
  ApplyProjection(gl, FrameWidth, FrameHeight, FrameWidth, FrameHeight);

  static WatchedFrameScene mixed(FrameColours::Mixed);
  static WatchedFrameScene perObject(FrameColours::OnePerObject);
  AppState app;
  QtUserInterface ui;
  MainWindow window(app, ui);
  window.TimerControl().Stop();  // the frames are the benchmark's own
  // After the window's start, which empties the scene.
  app.Scene = (colours == FrameColours::Mixed ? mixed : perObject).scene;
  NullStream problems;
  SceneFileWatch* watch = watched ? new SceneFileWatch(window, problems) : nullptr;
  if (watch && watch->Files().size() != static_cast<std::size_t>(FrameObjects)) {
    state.SkipWithError("the watch does not follow the scene's files");
    return;
  }
  for (auto _ : state) {
    if (!RenderFrame(gl, app.Scene, app.Lights, app.Material))
      state.SkipWithError("the drawing stopped early");
    QCoreApplication::processEvents();
  }
  delete watch;
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * FrameVertices);
}

void BM_RenderFrame_Mesa_Unwatched(benchmark::State& state) {
  RenderFrameInWindow(state, FrameColours::Mixed, false);
}
BENCHMARK(BM_RenderFrame_Mesa_Unwatched)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RenderFrame_Mesa_Watched(benchmark::State& state) {
  RenderFrameInWindow(state, FrameColours::Mixed, true);
}
BENCHMARK(BM_RenderFrame_Mesa_Watched)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrame_Mesa_ObjectColours_Unwatched(benchmark::State& state) {
  RenderFrameInWindow(state, FrameColours::OnePerObject, false);
}
BENCHMARK(BM_RenderFrame_Mesa_ObjectColours_Unwatched)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
void BM_RenderFrame_Mesa_ObjectColours_Watched(benchmark::State& state) {
  RenderFrameInWindow(state, FrameColours::OnePerObject, true);
}
BENCHMARK(BM_RenderFrame_Mesa_ObjectColours_Watched)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kivo::bench
