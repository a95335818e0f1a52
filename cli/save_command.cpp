// t3g save -o OUT.t3g [OPERATION...] FILE...: load, work on the scene, write it as one T3G file.

#include "cli/command_output.h"
#include "cli/commands.h"
#include "scene/save_scene.h"

namespace kivo::cli {

const char* const SaveHelp = R"(  save -o OUT.t3g [OPERATION...] FILE...
                    Apply the operations and write the scene as one T3G file OUT.t3g, as
                    the viewer's save does (the old OUT.t3g is replaced only when the whole
                    file was written; a loaded file cannot be the output; -o - writes
                    the file to standard output).
)";

namespace {

constexpr OutputFormat SaveOutput = {{".t3g"}, "a T3G file", false};

}  // namespace

ExitStatus RunSave(CommandRun& run) {
  const std::string& out = run.Job().OutputPath;
  RequireOutputName(out, SaveOutput);
  const Scene& scene = run.LoadScene();
  WriteOutput(out, [&scene](const std::string& path) { SaveScene(scene, path); });
  return run.LoadStatus();
}

}  // namespace kivo::cli
