// t3g save -o OUT [OPERATION...] FILE...: load, work on the scene, write it as one T3G file.

#include <iostream>

#include "cli/commands.h"
#include "cli/scene_job.h"
#include "scene/save_scene.h"

namespace kivo::cli {

const char* const SaveHelp = R"(  save -o OUT [OPERATION...] FILE...
                    Apply the operations and write the scene as one T3G file OUT, as
                    the viewer's save does (the old OUT is replaced only when the whole
                    file was written; a loaded file cannot be the output).
)";

int RunSave(const Arguments& args) {
  std::string error;
  std::optional<SceneJob> job = ParseSceneJob(args, SceneJobRules{}, &error);
  if (!job) {
    std::cerr << "t3g save: " << error << " (see t3g save --help)\n";
    return 2;
  }
  if (job->HelpRequested) return PrintCommandHelp(SaveHelp, true);
  Scene scene;
  int status = PrepareScene(*job, scene, "save");
  if (status == 2) return 2;
  try {
    SaveScene(scene, job->OutputPath);
  } catch (const SaveError& e) {
    std::cerr << "t3g save: " << e.what() << '\n';
    return 2;
  }
  return status;
}

}  // namespace kivo::cli
