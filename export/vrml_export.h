#pragma once
// The VRML export of the scene, as the viewer's menu command and W key call it.

#include <string>

#include "scene/atomic_file.h"
#include "scene/scene_table.h"

namespace kivo {

// Writes the scene as a save would store it (scene/save_scene.h) into a file without a name in
// the system's temporary directory, then converts that file into the VRML world `target`
// (export/vrml_document.h). Nothing of the temporary file outlives the export, however it ends,
// and the target is replaced only by a complete world.
//
// Errors: SaveError when the scene cannot be written (its text is shown to the user; a target
// that is the source of a loaded object is refused with LoadedNameMessage, since the scene is
// saved from those files); FileWriteError when the target cannot be written; VrmlConvertError
// when the saved scene cannot be converted.
void ExportSceneToVrml(const Scene& scene, const std::string& target,
                       Durability durability = Durability::Synced);

}  // namespace kivo
