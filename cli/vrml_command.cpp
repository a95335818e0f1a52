// t3g vrml -o OUT.wrl [OPERATION...] FILE...: load, work on the scene, export it as a VRML world.

#include "cli/command_output.h"
#include "cli/commands.h"
#include "export/vrml_export.h"

namespace kivo::cli {

const char* const VrmlHelp = R"(  vrml -o OUT.wrl [OPERATION...] FILE...
                    Apply the operations and export the scene as the VRML 2.0 world
                    OUT.wrl, as the viewer's export does: one shape per primitive in the
                    objects' own coordinates, motion groups as comments (OUT.wrl is
                    replaced only by a complete world; a loaded file cannot be the
                    output; -o - writes the world to standard output).
)";

namespace {

constexpr OutputFormat VrmlOutput = {{".wrl"}, "a VRML world", false};

}  // namespace

ExitStatus RunVrml(CommandRun& run) {
  const std::string& out = run.Job().OutputPath;
  RequireOutputName(out, VrmlOutput);
  const Scene& scene = run.LoadScene();
  // The old OUT stays on an error.
  WriteOutput(out, [&scene](const std::string& path) { ExportSceneToVrml(scene, path); });
  return run.LoadStatus();
}

}  // namespace kivo::cli
