// t3g save -o OUT [OPERATION...] FILE...: load, work on the scene, write it as one T3G file.

#include "cli/commands.h"
#include "scene/save_scene.h"

namespace kivo::cli {

const char* const SaveHelp = R"(  save -o OUT [OPERATION...] FILE...
                    Apply the operations and write the scene as one T3G file OUT, as
                    the viewer's save does (the old OUT is replaced only when the whole
                    file was written; a loaded file cannot be the output).
)";

ExitStatus RunSave(CommandRun& run) {
  SaveScene(run.LoadScene(), run.Job().OutputPath);
  return run.LoadStatus();
}

}  // namespace kivo::cli
