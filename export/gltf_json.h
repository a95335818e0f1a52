#pragma once
// The glTF document's JSON text for a binary file, written by Kivo from the model in one pass.

#include <cstdint>
#include <string>

#include <tiny_gltf.h>

#include "scene/parallel_for.h"

namespace kivo {

// The compact JSON text of the model for a .glb whose BIN chunk holds `bufferBytes` bytes: the
// model's one buffer (if any) holds none of them, they are written from where they lie. Every
// member the model has is written, in the form glTF readers expect (defaults left out, as
// tinygltf leaves them out of a .gltf). Throws GltfWriteError when the model cannot be written
// (more than one buffer, text that is not UTF-8). The accessors' entries are made on a few
// threads, started through `start` (empty: std::thread).
std::string GltfJsonText(const tinygltf::Model& model, std::uint64_t bufferBytes,
                         const ThreadStart& start = {});

}  // namespace kivo
