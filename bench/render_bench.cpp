// Drawing the frame scene (100 objects of 1,000 quads, 400,000 vertices): the renderer's own
// work through a seam that only counts calls, and a whole frame on Mesa without a window.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_data.h"
#include "render/draw_scene.h"
#include "render/frame.h"
#include "render/offscreen_context.h"
#include "render/system_gl_api.h"

namespace kivo::bench {
namespace {

constexpr int FrameWidth = 795;  // the main window's start size
constexpr int FrameHeight = 567;

// Counts the calls and keeps nothing else: what remains of a DrawScene is the renderer's own
// overhead.
class CountingGlApi final : public GlApi {
 public:
  std::int64_t Calls = 0;
  std::int64_t Vertices = 0;

  void Enable(GlEnum) override { ++Calls; }
  void Disable(GlEnum) override { ++Calls; }
  void ShadeModel(GlEnum) override { ++Calls; }
  void Lightf(GlEnum, GlEnum, float) override { ++Calls; }
  void Lightfv(GlEnum, GlEnum, const float*) override { ++Calls; }
  void LightModelf(GlEnum, float) override { ++Calls; }
  void Materialfv(GlEnum, GlEnum, const float*) override { ++Calls; }
  void Materialf(GlEnum, GlEnum, float) override { ++Calls; }
  void Normal3f(float, float, float) override { ++Calls; }
  void Vertex3f(float, float, float) override {
    ++Calls;
    ++Vertices;
  }
  void Begin(GlEnum) override { ++Calls; }
  void End() override { ++Calls; }
  void PointSize(float) override { ++Calls; }
  void LineWidth(float) override { ++Calls; }
  void Clear(GlBitfield) override { ++Calls; }
  void ClearColor(float, float, float, float) override { ++Calls; }
  void PolygonMode(GlEnum, GlEnum) override { ++Calls; }
  void Viewport(int, int, int, int) override { ++Calls; }
  void MatrixMode(GlEnum) override { ++Calls; }
  void LoadIdentity() override { ++Calls; }
  void Frustum(double, double, double, double, double, double) override { ++Calls; }
  void SwapBuffers() override { ++Calls; }
};

const Scene& FrameScene() {
  static const std::unique_ptr<Scene> scene = [] {
    auto made = std::make_unique<Scene>();
    MakeFrameScene(*made);
    return made;
  }();
  return *scene;
}

void BM_DrawScene_Recording(benchmark::State& state) {
  const Scene& scene = FrameScene();
  const MaterialSettings material = StartupMaterial();
  CountingGlApi gl;
  for (auto _ : state) {
    if (!DrawScene(gl, scene, material)) state.SkipWithError("the drawing stopped early");
  }
  const auto frames = static_cast<std::int64_t>(state.iterations());
  state.SetItemsProcessed(gl.Vertices);
  state.counters["calls_per_frame"] = static_cast<double>(gl.Calls / frames);
  state.counters["vertices_per_frame"] = static_cast<double>(gl.Vertices / frames);
}
BENCHMARK(BM_DrawScene_Recording)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrame_Mesa(benchmark::State& state) {
  std::string error;
  std::unique_ptr<OffscreenContext> context =
      OffscreenContext::Create(FrameWidth, FrameHeight, error);
  if (!context) {
    state.SkipWithError(("no headless OpenGL: " + error).c_str());
    return;
  }
  auto scene = std::make_unique<Scene>(FrameScene());
  LightSettings lights;
  const MaterialSettings material = StartupMaterial();
  // The swap waits until Mesa has drawn the frame, so each frame is timed whole.
  SystemGlApi gl([&context] { context->Finish(); });
  InitGL(gl);
  ApplyProjection(gl, FrameWidth, FrameHeight, FrameWidth, FrameHeight);
  for (auto _ : state) {
    if (!RenderFrame(gl, *scene, lights, material))
      state.SkipWithError("the drawing stopped early");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * FrameObjects *
                          FramePolygonsPerObject * 4);
}
BENCHMARK(BM_RenderFrame_Mesa)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kivo::bench
