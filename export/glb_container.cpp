// The .glb framing written here rather than by tinygltf: tinygltf frames only a buffer that it
// first copies whole into a block of its own (67 MB for a large scene, more than half of the
// export's time), while the framing is three small headers and two paddings; here the buffer is
// written from where its pieces lie. The JSON inside is Kivo's (export/gltf_json.cpp).

#include "export/glb_container.h"

#include <array>

namespace kivo {
namespace {

constexpr std::uint32_t ChunkJson = 0x4E4F534A;  // "JSON" read as a little-endian number
constexpr std::uint32_t ChunkBin = 0x004E4942;   // "BIN\0"

std::uint64_t Padded(std::uint64_t bytes) { return (bytes + 3) / 4 * 4; }

// The container's numbers are little-endian whatever the machine.
void PutUint32(std::ostream& out, std::uint64_t value) {
  const std::array<char, 4> bytes = {
      static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
      static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
  out.write(bytes.data(), bytes.size());
}

}  // namespace

std::uint64_t GlbFileBytes(std::size_t jsonBytes, std::uint64_t binBytes) {
  return 12 + 8 + Padded(jsonBytes) + (binBytes > 0 ? 8 + Padded(binBytes) : 0);
}

void WriteGlb(std::ostream& out, std::string_view json, std::uint64_t binBytes,
              const std::function<void(std::ostream&)>& writeBin) {
  out.write("glTF", 4);
  PutUint32(out, 2);  // the container's version
  PutUint32(out, GlbFileBytes(json.size(), binBytes));

  PutUint32(out, Padded(json.size()));
  PutUint32(out, ChunkJson);
  out.write(json.data(), static_cast<std::streamsize>(json.size()));
  out.write("   ", static_cast<std::streamsize>(Padded(json.size()) - json.size()));

  if (binBytes == 0) return;
  PutUint32(out, Padded(binBytes));
  PutUint32(out, ChunkBin);
  writeBin(out);
  const char zeros[3] = {};
  out.write(zeros, static_cast<std::streamsize>(Padded(binBytes) - binBytes));
}

}  // namespace kivo
