// t3g gltf -o OUT.glb|OUT.gltf [--lights] [OPERATION...] FILE...: load, work on the scene,
// export it as glTF 2.0 with the viewer's start view, materials and, if asked, lights.

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "cli/commands.h"
#include "cli/gltf_start_settings.h"
#include "cli/scene_job.h"
#include "export/gltf_export.h"

namespace kivo::cli {

const char* const GltfHelp = R"(  gltf -o OUT.glb|OUT.gltf [--lights] [OPERATION...] FILE...
                    Apply the operations and export the scene as glTF 2.0: a node and a
                    mesh per object, the colours as materials, the start view as a
                    camera, each motion group number as a morph target with an
                    animation (and "all"); --lights adds the enabled lights. OUT.glb is
                    one binary file, OUT.gltf JSON with the data embedded (OUT is
                    replaced only by a complete file; a loaded file cannot be the output).
)";

int RunGltf(const Arguments& given) {
  // --lights is this command's own switch; the rest is the shared scene job.
  Arguments args = given;
  const auto end = std::find(args.begin(), args.end(), "--");
  const auto lights = std::find(args.begin(), end, "--lights");
  const bool withLights = lights != end;
  if (withLights) args.erase(lights);

  std::string error;
  std::optional<SceneJob> job = ParseSceneJob(args, SceneJobRules{}, &error);
  if (job && !job->helpRequested && !GltfContainerFor(job->outputPath)) {
    error = "the output must end in .glb or .gltf, not '" + job->outputPath + "'";
    job.reset();
  }
  if (!job) {
    std::cerr << "t3g gltf: " << error << " (see t3g gltf --help)\n";
    return 2;
  }
  if (job->helpRequested) return PrintCommandHelp(GltfHelp, true);
  Scene scene;
  int status = PrepareScene(*job, scene, "gltf");
  if (status == 2) return 2;
  try {
    const GltfSummary summary =
        ExportSceneToGltf(scene, GltfStartSettings(withLights), job->outputPath);
    if (summary.LeftOut > 0)
      std::cerr << "t3g gltf: left out " << summary.LeftOut
                << " primitive(s) that the viewer does not draw\n";
  } catch (const std::runtime_error& e) {
    // SaveError, FileWriteError, GltfWriteError: the old OUT is as it was.
    std::cerr << "t3g gltf: " << e.what() << '\n';
    return 2;
  }
  return status;
}

}  // namespace kivo::cli
