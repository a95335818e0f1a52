// Drawing the frame scenes (100 objects of 1,000 quads, 400,000 vertices; neighbouring quads in
// different colours, or one colour per object) and the 500,000-triangle model: the renderer's own
// work through a seam that does nothing, a whole frame on Mesa without a window in immediate mode
// and from the view's arrays (still, and right after every object's motion took a step), and the
// floors of those frames: the same calls, recorded once, sent straight to the same kind of
// context with no other work.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/frame_models.h"
#include "bench/frame_replay.h"
#include "render/draw_scene.h"
#include "render/frame.h"
#include "render/offscreen_context.h"
#include "render/scene_arrays.h"
#include "render/system_gl_api.h"
#include "tests/support/recording_gl_api.h"

namespace kivo::bench {
namespace {

constexpr int FrameWidth = 795;  // the main window's start size
constexpr int FrameHeight = 567;
constexpr std::int64_t FrameVertices = std::int64_t{FrameObjects} * FramePolygonsPerObject * 4;

// Every call does nothing: what remains of a DrawScene is the renderer's own work and one
// virtual call per GL call, which the real seam makes as well.
class NullGlApi final : public GlApi {
 public:
  void Enable(GlEnum) override {}
  void Disable(GlEnum) override {}
  void ShadeModel(GlEnum) override {}
  void Lightf(GlEnum, GlEnum, float) override {}
  void Lightfv(GlEnum, GlEnum, const float*) override {}
  void LightModelf(GlEnum, float) override {}
  void Materialfv(GlEnum, GlEnum, const float*) override {}
  void Materialf(GlEnum, GlEnum, float) override {}
  void Normal3f(float, float, float) override {}
  void Vertex3f(float, float, float) override {}
  void Begin(GlEnum) override {}
  void End() override {}
  void EnableClientState(GlEnum) override {}
  void DisableClientState(GlEnum) override {}
  void VertexPointer(const float*) override {}
  void NormalPointer(const float*) override {}
  void DrawArrays(GlEnum, int, int) override {}
  void PointSize(float) override {}
  void LineWidth(float) override {}
  void Clear(GlBitfield) override {}
  void ClearColor(float, float, float, float) override {}
  void PolygonMode(GlEnum, GlEnum) override {}
  void Viewport(int, int, int, int) override {}
  void MatrixMode(GlEnum) override {}
  void LoadIdentity() override {}
  void Frustum(double, double, double, double, double, double) override {}
  void SwapBuffers() override {}
};

const Scene& FrameScene(FrameColours colours) {
  static const std::unique_ptr<Scene> mixed = [] {
    auto made = std::make_unique<Scene>();
    MakeFrameScene(*made, FrameColours::Mixed);
    return made;
  }();
  static const std::unique_ptr<Scene> perObject = [] {
    auto made = std::make_unique<Scene>();
    MakeFrameScene(*made, FrameColours::OnePerObject);
    return made;
  }();
  return colours == FrameColours::Mixed ? *mixed : *perObject;
}

void DrawSceneNullGl(benchmark::State& state, FrameColours colours) {
  const Scene& scene = FrameScene(colours);
  const MaterialSettings material = StartupMaterial();
  NullGlApi gl;
  for (auto _ : state) {
    if (!DrawScene(gl, scene, material)) state.SkipWithError("the drawing stopped early");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * FrameVertices);
  RecordingGlApi recording;
  DrawScene(recording, scene, material);
  state.counters["calls_per_frame"] = static_cast<double>(recording.Calls().size());
}

// The context as the viewer sets it up; the swap waits until Mesa has drawn the frame, so each
// frame is timed whole.
struct MesaFrame {
  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<SystemGlApi> gl;

  explicit MesaFrame(benchmark::State& state) {
    std::string error;
    context = OffscreenContext::Create(FrameWidth, FrameHeight, error);
    if (!context) {
      state.SkipWithError(("no headless OpenGL: " + error).c_str());
      return;
    }
    OffscreenContext* current = context.get();
    gl = std::make_unique<SystemGlApi>([current] { current->Finish(); });
    InitGL(*gl);
    ApplyProjection(*gl, FrameWidth, FrameHeight, FrameWidth, FrameHeight);
  }
};

const Scene& TriangleModel() {
  static const std::unique_ptr<Scene> model = [] {
    auto made = std::make_unique<Scene>();
    MakeTriangleModel(*made);
    return made;
  }();
  return *model;
}
constexpr std::int64_t TriangleModelVertices = TriangleModelTriangles * 3;

void RenderFrameMesa(benchmark::State& state, const Scene& source, std::int64_t vertices) {
  MesaFrame frame(state);
  if (!frame.context) return;
  auto scene = std::make_unique<Scene>(source);
  LightSettings lights;
  const MaterialSettings material = StartupMaterial();
  for (auto _ : state) {
    if (!RenderFrame(*frame.gl, *scene, lights, material))
      state.SkipWithError("the drawing stopped early");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * vertices);
}

// The viewer's frame: the scene from the view's arrays, followed from frame to frame.
void RenderFrameArrays(benchmark::State& state, const Scene& source, std::int64_t vertices) {
  MesaFrame frame(state);
  if (!frame.context) return;
  auto scene = std::make_unique<Scene>(source);
  LightSettings lights;
  const MaterialSettings material = StartupMaterial();
  SceneArrays arrays;
  for (auto _ : state) {
    if (!RenderFrame(*frame.gl, *scene, lights, material, arrays))
      state.SkipWithError("the drawing stopped early");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * vertices);
  state.counters["objects_built_last_frame"] = arrays.LastWork().ObjectsBuilt;
}

// The viewer's frame right after every object's motion group (200 vertices of each) took a
// step; the step itself is not timed.
void RenderFrameArraysAfterStep(benchmark::State& state, const Scene& source,
                                std::int64_t vertices) {
  MesaFrame frame(state);
  if (!frame.context) return;
  auto scene = std::make_unique<Scene>(source);
  AddRunningMotions(*scene, 200);
  LightSettings lights;
  const MaterialSettings material = StartupMaterial();
  SceneArrays arrays;
  RenderFrame(*frame.gl, *scene, lights, material, arrays);
  std::int64_t rewritten = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StepEveryMotion(*scene);
    state.ResumeTiming();
    if (!RenderFrame(*frame.gl, *scene, lights, material, arrays))
      state.SkipWithError("the drawing stopped early");
    rewritten += arrays.LastWork().PrimitivesRewritten;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * vertices);
  if (state.iterations() > 0)
    state.counters["primitives_rewritten"] =
        static_cast<double>(rewritten) / static_cast<double>(state.iterations());
}

// The floor of the viewer's frame: its calls with the vertices they read, recorded once and
// replayed, checked first to draw the frame's pixels.
void RenderFrameArraysFloor(benchmark::State& state, const Scene& source, std::int64_t vertices) {
  MesaFrame frame(state);
  if (!frame.context) return;
  auto scene = std::make_unique<Scene>(source);
  LightSettings lights;
  const MaterialSettings material = StartupMaterial();
  std::unique_ptr<FrameReplay> replay;
  {
    RecordingGlApi recording;
    SceneArrays arrays;
    RenderFrame(recording, *scene, lights, material, arrays);
    replay = std::make_unique<FrameReplay>(recording.Calls());
  }
  OffscreenContext* context = frame.context.get();
  SceneArrays arrays;
  RenderFrame(*frame.gl, *scene, lights, material, arrays);
  const std::vector<std::uint8_t> drawn = context->ReadRgbRows();
  replay->Send([context] { context->Finish(); });
  if (std::find_if(drawn.begin(), drawn.end(), [](std::uint8_t b) { return b != 0; }) ==
          drawn.end() ||
      context->ReadRgbRows() != drawn) {
    state.SkipWithError("the replayed calls draw another picture");
    return;
  }
  for (auto _ : state) replay->Send([context] { context->Finish(); });
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * vertices);
  state.counters["calls_per_frame"] = static_cast<double>(replay->Calls());
}

void RenderFrameMesa(benchmark::State& state, FrameColours colours) {
  MesaFrame frame(state);
  if (!frame.context) return;
  auto scene = std::make_unique<Scene>(FrameScene(colours));
  LightSettings lights;
  const MaterialSettings material = StartupMaterial();
  for (auto _ : state) {
    if (!RenderFrame(*frame.gl, *scene, lights, material))
      state.SkipWithError("the drawing stopped early");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * FrameVertices);
}

void RenderFrameFloor(benchmark::State& state, FrameColours colours) {
  MesaFrame frame(state);
  if (!frame.context) return;
  auto scene = std::make_unique<Scene>(FrameScene(colours));
  LightSettings lights;
  const MaterialSettings material = StartupMaterial();
  RecordingGlApi recording;
  RenderFrame(recording, *scene, lights, material);
  const FrameReplay replay(recording.Calls());
  OffscreenContext* context = frame.context.get();
  // The replay must draw the frame's picture, pixel for pixel.
  RenderFrame(*frame.gl, *scene, lights, material);
  const std::vector<std::uint8_t> drawn = context->ReadRgbRows();
  replay.Send([context] { context->Finish(); });
  if (std::find_if(drawn.begin(), drawn.end(), [](std::uint8_t b) { return b != 0; }) ==
          drawn.end() ||
      context->ReadRgbRows() != drawn) {
    state.SkipWithError("the replayed calls draw another picture");
    return;
  }
  for (auto _ : state) replay.Send([context] { context->Finish(); });
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * FrameVertices);
  state.counters["calls_per_frame"] = static_cast<double>(replay.Calls());
}

void BM_DrawScene_NullGl(benchmark::State& state) { DrawSceneNullGl(state, FrameColours::Mixed); }
BENCHMARK(BM_DrawScene_NullGl)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_DrawScene_NullGl_ObjectColours(benchmark::State& state) {
  DrawSceneNullGl(state, FrameColours::OnePerObject);
}
BENCHMARK(BM_DrawScene_NullGl_ObjectColours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrame_Mesa(benchmark::State& state) { RenderFrameMesa(state, FrameColours::Mixed); }
BENCHMARK(BM_RenderFrame_Mesa)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RenderFrame_Floor(benchmark::State& state) { RenderFrameFloor(state, FrameColours::Mixed); }
BENCHMARK(BM_RenderFrame_Floor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrame_Mesa_ObjectColours(benchmark::State& state) {
  RenderFrameMesa(state, FrameColours::OnePerObject);
}
BENCHMARK(BM_RenderFrame_Mesa_ObjectColours)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RenderFrame_Floor_ObjectColours(benchmark::State& state) {
  RenderFrameFloor(state, FrameColours::OnePerObject);
}
BENCHMARK(BM_RenderFrame_Floor_ObjectColours)->Unit(benchmark::kMillisecond)->UseRealTime();

// The viewer's frame from its arrays, its floor and the frame after a motion step, on both frame
// scenes and the 500,000-triangle model; the model's immediate-mode frame beside them.
void BM_RenderFrame_Arrays(benchmark::State& state) {
  RenderFrameArrays(state, FrameScene(FrameColours::Mixed), FrameVertices);
}
BENCHMARK(BM_RenderFrame_Arrays)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RenderFrame_ArraysFloor(benchmark::State& state) {
  RenderFrameArraysFloor(state, FrameScene(FrameColours::Mixed), FrameVertices);
}
BENCHMARK(BM_RenderFrame_ArraysFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RenderFrame_ArraysAfterStep(benchmark::State& state) {
  RenderFrameArraysAfterStep(state, FrameScene(FrameColours::Mixed), FrameVertices);
}
BENCHMARK(BM_RenderFrame_ArraysAfterStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrame_Arrays_ObjectColours(benchmark::State& state) {
  RenderFrameArrays(state, FrameScene(FrameColours::OnePerObject), FrameVertices);
}
BENCHMARK(BM_RenderFrame_Arrays_ObjectColours)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RenderFrame_ArraysFloor_ObjectColours(benchmark::State& state) {
  RenderFrameArraysFloor(state, FrameScene(FrameColours::OnePerObject), FrameVertices);
}
BENCHMARK(BM_RenderFrame_ArraysFloor_ObjectColours)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RenderFrame_ArraysAfterStep_ObjectColours(benchmark::State& state) {
  RenderFrameArraysAfterStep(state, FrameScene(FrameColours::OnePerObject), FrameVertices);
}
BENCHMARK(BM_RenderFrame_ArraysAfterStep_ObjectColours)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RenderFrame_Arrays_Triangles500k(benchmark::State& state) {
  RenderFrameArrays(state, TriangleModel(), TriangleModelVertices);
}
BENCHMARK(BM_RenderFrame_Arrays_Triangles500k)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RenderFrame_ArraysFloor_Triangles500k(benchmark::State& state) {
  RenderFrameArraysFloor(state, TriangleModel(), TriangleModelVertices);
}
BENCHMARK(BM_RenderFrame_ArraysFloor_Triangles500k)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_RenderFrame_ArraysAfterStep_Triangles500k(benchmark::State& state) {
  RenderFrameArraysAfterStep(state, TriangleModel(), TriangleModelVertices);
}
BENCHMARK(BM_RenderFrame_ArraysAfterStep_Triangles500k)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
void BM_RenderFrame_Mesa_Triangles500k(benchmark::State& state) {
  RenderFrameMesa(state, TriangleModel(), TriangleModelVertices);
}
BENCHMARK(BM_RenderFrame_Mesa_Triangles500k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The viewer's frame without its comparison: the arrays made once and drawn again and again,
// to tell the comparison's part of a still frame from the drawing's.
const SceneArrays* arraysDrawnAlone = nullptr;
bool DrawArraysAlone(GlApi& gl, const Scene&, const MaterialSettings& material) {
  return arraysDrawnAlone->Draw(gl, material);
}
void BM_RenderFrame_ArraysNoUpdate_Triangles500k(benchmark::State& state) {
  MesaFrame frame(state);
  if (!frame.context) return;
  LightSettings lights;
  const MaterialSettings material = StartupMaterial();
  SceneArrays arrays;
  arrays.Update(TriangleModel());
  arraysDrawnAlone = &arrays;
  for (auto _ : state) {
    if (!RenderFrame(*frame.gl, TriangleModel(), lights, material, DrawArraysAlone))
      state.SkipWithError("the drawing stopped early");
  }
  arraysDrawnAlone = nullptr;
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * TriangleModelVertices);
}
BENCHMARK(BM_RenderFrame_ArraysNoUpdate_Triangles500k)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The view's arrays brought up to date with a scene in which nothing moved: the comparison a
// still frame makes before it draws.
void BM_SceneArraysUpdate_Triangles500k(benchmark::State& state) {
  SceneArrays arrays;
  arrays.Update(TriangleModel());
  for (auto _ : state) arrays.Update(TriangleModel());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * TriangleModelVertices);
}
BENCHMARK(BM_SceneArraysUpdate_Triangles500k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kivo::bench
