#pragma once
// The glTF document's JSON text as tinygltf writes it for a binary file, the accessors' part of
// it made on several threads.

#include <cstdint>
#include <string>

#include <tiny_gltf.h>

namespace kivo {

// The compact JSON text of the model, as tinygltf writes it into a .glb. The model's accessors
// may be moved out of it. Throws GltfWriteError when tinygltf cannot write it. A thread writes
// at least `sliceAccessors` accessors (fewer in all: the text is made in one piece).
std::string GltfJsonText(tinygltf::Model& model, std::size_t sliceAccessors = 128);

// Puts the buffer's length into a text that GltfJsonText made from a model whose one buffer
// holds no bytes (they are written from where they lie). Throws GltfWriteError when the text
// does not hold that buffer's entry once.
void SetGlbBufferLength(std::string& json, std::uint64_t bytes);

}  // namespace kivo
