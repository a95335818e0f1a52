// t3g gltf -o OUT.glb|OUT.gltf [--lights] [--scale F] [OPERATION...] FILE...: load, work on the
// scene, export it as glTF 2.0 with the viewer's start view, materials and, if asked, lights.

#include <cmath>
#include <string>

#include "cli/command_errors.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "export/gltf_export.h"
#include "scene/t3g_numbers.h"

namespace kivo::cli {
namespace {

// The viewer's state at start: its material, its start frustum and its lights, which the
// settings hold by default.
GltfExportSettings StartSettings(const SceneJob& job) {
  GltfExportSettings settings;
  settings.WithLights = job.WithLights;
  settings.Scale = job.Scale;
  return settings;
}

}  // namespace

const char* const GltfHelp =
    R"(  gltf -o OUT.glb|OUT.gltf [--lights] [--scale F] [OPERATION...] FILE...
                    Apply the operations and export the scene as glTF 2.0: a node and a
                    mesh per object, the colours as materials, the start view as a
                    camera, each motion group number as a morph target with an
                    animation (and "all"); --lights adds the enabled lights. The scene's
                    middle stands at the origin; --scale F writes F metres per unit (1
                    by default). OUT.glb is one binary file, OUT.gltf JSON with the
                    data embedded (OUT is replaced only by a complete file; a loaded
                    file cannot be the output; -o - writes the binary file to standard
                    output, not to a terminal).
)";

namespace {

void TakeLights(const std::string&, const std::string&, SceneJob& job) { job.WithLights = true; }

void TakeScale(const std::string& name, const std::string& value, SceneJob& job) {
  double scale = 0.0;
  if (ParseT3gRealAsDouble(value, &scale) != RealParse::Ok || !std::isfinite(scale) ||
      !(scale > 0.0))
    throw UsageError(name + " wants a number above 0, not '" + value + "'");
  job.Scale = scale;
}

const CommandOption GltfOptionRows[] = {{"lights", 0, false, TakeLights},
                                        {"scale", 0, true, TakeScale}};

// Standard output has no name to choose the container by: it gets the binary one.
constexpr OutputFormat GltfOutput = {{".glb", ".gltf"}, "a binary glTF file", true};

}  // namespace

std::span<const CommandOption> GltfOptions() { return GltfOptionRows; }

ExitStatus RunGltf(CommandRun& run) {
  const SceneJob& job = run.Job();
  RequireOutputName(job.OutputPath, GltfOutput);
  const Scene& scene = run.LoadScene();
  GltfSummary summary;
  WriteOutput(job.OutputPath, [&](const std::string& path) {
    // The old OUT stays on an error; a path without the name of a container (standard output's
    // file in memory) gets the binary one.
    summary = ExportSceneToGltf(scene, StartSettings(job), path);
  });
  if (summary.LeftOut > 0) {
    run.Say("left out " + std::to_string(summary.LeftOut) +
            " primitive(s) that the viewer does not draw");
  }
  return run.LoadStatus();
}

}  // namespace kivo::cli
