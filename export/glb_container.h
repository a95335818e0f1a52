#pragma once
// The binary glTF container (.glb) around a JSON text and a binary buffer: a 12-byte header,
// then a JSON chunk and a BIN chunk, each with its 8-byte chunk header.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string_view>

namespace kivo {

// The whole file's length for a JSON text and a buffer of these sizes (no BIN chunk when the
// buffer is empty). The container holds it in 32 bits: a larger value cannot be written.
std::uint64_t GlbFileBytes(std::size_t jsonBytes, std::uint64_t binBytes);

// Writes the container. `writeBin` writes exactly `binBytes` bytes, the BIN chunk's contents;
// it is not called when binBytes is 0. The JSON chunk is padded with spaces and the BIN chunk
// with zeros to 4 bytes. The caller has checked GlbFileBytes against the 32-bit limit.
void WriteGlb(std::ostream& out, std::string_view json, std::uint64_t binBytes,
              const std::function<void(std::ostream&)>& writeBin);

}  // namespace kivo
