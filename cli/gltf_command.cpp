// t3g gltf -o OUT.glb|OUT.gltf [--lights] [OPERATION...] FILE...: load, work on the scene,
// export it as glTF 2.0 with the viewer's start view, materials and, if asked, lights.

#include <string>

#include "cli/command_output.h"
#include "cli/commands.h"
#include "export/gltf_export.h"

namespace kivo::cli {
namespace {

// The viewer's state at start: its material, its start frustum and its lights, which the
// settings hold by default.
GltfExportSettings StartSettings(bool withLights) {
  GltfExportSettings settings;
  settings.WithLights = withLights;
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

void TakeLights(const std::string&, const std::string&, SceneJob& job) { job.WithLights = true; }

const CommandOption LightsOptionRows[] = {{"lights", 0, false, TakeLights}};

// Standard output has no name to choose the container by: it gets the binary one.
constexpr OutputFormat GltfOutput = {{".glb", ".gltf"}, "a binary glTF file", true};

}  // namespace

std::span<const CommandOption> LightsOption() { return LightsOptionRows; }

ExitStatus RunGltf(CommandRun& run) {
  const SceneJob& job = run.Job();
  RequireOutputName(job.OutputPath, GltfOutput);
  const Scene& scene = run.LoadScene();
  GltfSummary summary;
  WriteOutput(job.OutputPath, [&](const std::string& path) {
    // The old OUT stays on an error; a path without the name of a container (standard output's
    // file in memory) gets the binary one.
    summary = ExportSceneToGltf(scene, StartSettings(job.WithLights), path);
  });
  if (summary.LeftOut > 0) {
    run.Say("left out " + std::to_string(summary.LeftOut) +
            " primitive(s) that the viewer does not draw");
  }
  return run.LoadStatus();
}

}  // namespace kivo::cli
