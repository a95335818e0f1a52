// t3g vrml -o OUT.wrl [OPERATION...] FILE...: load, work on the scene, export it as a VRML world.

#include <iostream>
#include <stdexcept>

#include "cli/commands.h"
#include "cli/scene_job.h"
#include "export/vrml_export.h"

namespace kivo::cli {

const char* const VrmlHelp = R"(  vrml -o OUT [OPERATION...] FILE...
                    Apply the operations and export the scene as the VRML 2.0 world OUT,
                    as the viewer's export does: one shape per primitive in the objects'
                    own coordinates, motion groups as comments (OUT is replaced only by a
                    complete world; a loaded file cannot be the output).
)";

int RunVrml(const Arguments& args) {
  std::string error;
  std::optional<SceneJob> job = ParseSceneJob(args, SceneJobRules{}, &error);
  if (!job) {
    std::cerr << "t3g vrml: " << error << " (see t3g vrml --help)\n";
    return 2;
  }
  if (job->HelpRequested) return PrintCommandHelp(VrmlHelp, true);
  Scene scene;
  int status = PrepareScene(*job, scene, "vrml");
  if (status == 2) return 2;
  try {
    ExportSceneToVrml(scene, job->OutputPath);
  } catch (const std::runtime_error& e) {
    // SaveError, FileWriteError, VrmlConvertError: the old OUT is as it was.
    std::cerr << "t3g vrml: " << e.what() << '\n';
    return 2;
  }
  return status;
}

}  // namespace kivo::cli
