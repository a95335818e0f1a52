// t3g gltf -o OUT.glb|OUT.gltf [--lights] [OPERATION...] FILE...: load, work on the scene,
// export it as glTF 2.0 with the viewer's start view, materials and, if asked, lights.

#include <algorithm>
#include <string>

#include "cli/command_output.h"
#include "cli/commands.h"
#include "export/gltf_export.h"
#include "render/frame.h"
#include "render/light_settings.h"
#include "render/offscreen_frame.h"

namespace kivo::cli {
namespace {

// The viewer's state at start: its material, its start frustum and its enabled lights.
GltfExportSettings StartSettings(bool withLights) {
  GltfExportSettings settings;
  const MaterialSettings material = StartupMaterial();
  settings.Material = {material.DiffuseFactor, material.EmissionFactor};
  const OffscreenFrameRequest window;  // the main window's start size gives the aspect
  const double aspect = double(window.OuterWidth) / double(window.OuterHeight);
  settings.View = FrustumView(aspect, ProjectionNear, ProjectionFar);
  settings.WithLights = withLights;
  const LightSettings lights;
  for (int i = 1; i <= 3; ++i) {
    const LightSource& light = lights.Light(i);
    if (!light.Enabled) continue;
    GltfLightSource source;
    source.Number = i;
    source.Diffuse = light.Diffuse;
    std::copy(light.Position, light.Position + 4, source.Position);
    std::copy(light.SpotDirection, light.SpotDirection + 3, source.SpotDirection);
    source.SpotCutoff = light.SpotCutoff;
    source.LinearAttenuation = i == 1 ? Light1LinearAttenuation : 0.0f;
    settings.Lights.push_back(source);
  }
  return settings;
}

}  // namespace

const char* const GltfHelp = R"(  gltf -o OUT.glb|OUT.gltf [--lights] [OPERATION...] FILE...
                    Apply the operations and export the scene as glTF 2.0: a node and a
                    mesh per object, the colours as materials, the start view as a
                    camera, each motion group number as a morph target with an
                    animation (and "all"); --lights adds the enabled lights. OUT.glb is
                    one binary file, OUT.gltf JSON with the data embedded (OUT is
                    replaced only by a complete file; a loaded file cannot be the output;
                    -o - writes the binary file to standard output, not to a terminal).
)";

namespace {

void TakeLights(const std::string&, const std::string&, SceneJob& job) { job.withLights = true; }

const CommandOption GltfOptionRows[] = {{"lights", 0, false, TakeLights}};

// Standard output has no name to choose the container by: it gets the binary one.
constexpr OutputFormat GltfOutput = {{".glb", ".gltf"}, "a binary glTF file", true};

}  // namespace

std::span<const CommandOption> GltfOptions() { return GltfOptionRows; }

ExitStatus RunGltf(CommandRun& run) {
  const SceneJob& job = run.Job();
  RequireOutputName(job.outputPath, GltfOutput);
  const Scene& scene = run.LoadScene();
  GltfSummary summary;
  WriteOutput(job.outputPath, [&](const std::string& path) {
    // The old OUT stays on an error; a path without the name of a container (standard output's
    // file in memory) gets the binary one.
    summary = ExportSceneToGltf(scene, StartSettings(job.withLights), path);
  });
  if (summary.LeftOut > 0) {
    run.Say("left out " + std::to_string(summary.LeftOut) +
            " primitive(s) that the viewer does not draw");
  }
  return run.LoadStatus();
}

}  // namespace kivo::cli
