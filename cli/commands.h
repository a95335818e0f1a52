#pragma once
// The subcommands of the t3g tool. Each takes the arguments after its own name and returns the
// process's exit status.

#include <string>
#include <vector>

namespace kivo::cli {

using Arguments = std::vector<std::string>;

int RunInfo(const Arguments& args);
int RunSave(const Arguments& args);
int RunRender(const Arguments& args);
int RunVrml(const Arguments& args);
int RunGltf(const Arguments& args);
int RunHtml(const Arguments& args);

// Each command's lines of `t3g --help`, also its own `t3g COMMAND --help`.
extern const char* const InfoHelp;
extern const char* const SaveHelp;
extern const char* const RenderHelp;
extern const char* const VrmlHelp;
extern const char* const GltfHelp;
extern const char* const HtmlHelp;

// `t3g COMMAND --help`: the command's lines, the shared options where the command takes them,
// and the exit statuses, on standard output. Returns 0.
int PrintCommandHelp(const char* commandHelp, bool sceneOptions);

}  // namespace kivo::cli
