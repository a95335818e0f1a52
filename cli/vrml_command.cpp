// t3g vrml -o OUT.wrl [OPERATION...] FILE...: load, work on the scene, export it as a VRML world.

#include "cli/commands.h"
#include "export/vrml_export.h"

namespace kivo::cli {

const char* const VrmlHelp = R"(  vrml -o OUT [OPERATION...] FILE...
                    Apply the operations and export the scene as the VRML 2.0 world OUT,
                    as the viewer's export does: one shape per primitive in the objects'
                    own coordinates, motion groups as comments (OUT is replaced only by a
                    complete world; a loaded file cannot be the output).
)";

ExitStatus RunVrml(CommandRun& run) {
  ExportSceneToVrml(run.LoadScene(), run.Job().OutputPath);  // the old OUT stays on an error
  return run.LoadStatus();
}

}  // namespace kivo::cli
