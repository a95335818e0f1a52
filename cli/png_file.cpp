#include "cli/png_file.h"

#include <stdexcept>

#include <zlib.h>

namespace kivo::cli {

namespace {

void AppendBigEndian32(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value >> 24);
  out += static_cast<char>(value >> 16);
  out += static_cast<char>(value >> 8);
  out += static_cast<char>(value);
}

// One chunk: length, type, data, and the CRC of type and data.
void AppendChunk(std::string& out, const char (&type)[5], const std::string& data) {
  AppendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out.append(type, 4);
  out += data;
  uLong crc = crc32(0L, Z_NULL, 0);
  crc =
      crc32_z(crc, reinterpret_cast<const Bytef*>(out.data() + typeStart), out.size() - typeStart);
  AppendBigEndian32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgbRows) {
  if (width < 1 || height < 1 ||
      rgbRows.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    throw std::invalid_argument("the picture's size does not match its pixels");
  }
  std::string header;
  AppendBigEndian32(header, static_cast<std::uint32_t>(width));
  AppendBigEndian32(header, static_cast<std::uint32_t>(height));
  header += '\x08';  // bits per channel
  header += '\x02';  // colour type: RGB
  header += '\x00';  // deflate
  header += '\x00';  // adaptive filtering
  header += '\x00';  // no interlacing

  // Each row starts with its filter type; 0 leaves the bytes as they are.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  std::string raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(rgbRows.data()) + rowBytes * row, rowBytes);
  }
  uLongf packedSize = compressBound(raw.size());
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), raw.size(),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("the picture could not be compressed");
  }
  packed.resize(packedSize);

  std::string png = "\x89PNG\r\n\x1a\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace kivo::cli
