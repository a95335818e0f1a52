// The table of the t3g commands: one row each, in the order of `t3g --help`.

#include "cli/commands.h"

namespace kivo::cli {
namespace {

const CommandRow CommandRows[] = {
    // name, help, the form of its arguments, its own options, its work
    {"info", InfoHelp, JobForm::Files, {}, RunInfo},
    {"save", SaveHelp, JobForm::Scene, {}, RunSave},
    {"render", RenderHelp, JobForm::Scene, PictureOptions(), RunRender},
    {"vrml", VrmlHelp, JobForm::Scene, {}, RunVrml},
    {"gltf", GltfHelp, JobForm::Scene, GltfOptions(), RunGltf},
    {"html", HtmlHelp, JobForm::Scene, GltfOptions(), RunHtml},
};

}  // namespace

std::span<const CommandRow> Commands() { return CommandRows; }

const CommandRow* FindCommand(std::string_view name) {
  for (const CommandRow& command : CommandRows)
    if (name == command.Name) return &command;
  return nullptr;
}

}  // namespace kivo::cli
