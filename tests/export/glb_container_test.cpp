// The binary glTF container around the JSON and the buffer: its header and chunks framed and
// padded as glTF requires, and the same document as the text file but for the buffer's URI.

#include "export/glb_container.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "export/gltf_export.h"
#include "scene/load_object.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

std::uint32_t Uint32At(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
  return value;
}

struct Glb {
  std::string json;  // the JSON chunk's text, padding removed
  std::string bin;   // the BIN chunk's bytes, padding included
  bool hasBin = false;
};

// Reads a .glb, checking its container on the way: the header, the chunks' types and lengths,
// the JSON's padding with spaces (the BIN chunk's padding is checked against the JSON's length).
Glb ReadGlb(const std::string& bytes, const std::string& why) {
  Glb glb;
  EXPECT_GE(bytes.size(), 20u) << why;
  if (bytes.size() < 20) return glb;
  EXPECT_EQ(bytes.substr(0, 4), "glTF") << why;
  EXPECT_EQ(Uint32At(bytes, 4), 2u) << why << ": version";
  EXPECT_EQ(Uint32At(bytes, 8), bytes.size()) << why << ": the length is the file's";
  const std::uint32_t jsonLength = Uint32At(bytes, 12);
  EXPECT_EQ(bytes.substr(16, 4), "JSON") << why;
  EXPECT_EQ(jsonLength % 4, 0u) << why;
  EXPECT_LE(20 + std::size_t{jsonLength}, bytes.size()) << why;
  glb.json = bytes.substr(20, jsonLength);
  const std::size_t end = glb.json.find_last_not_of(' ');
  EXPECT_LT(glb.json.size() - (end + 1), 4u) << why << ": at most three spaces of padding";
  glb.json.erase(end + 1);
  const std::size_t binAt = 20 + std::size_t{jsonLength};
  if (binAt == bytes.size()) return glb;
  glb.hasBin = true;
  EXPECT_GE(bytes.size(), binAt + 8) << why;
  if (bytes.size() < binAt + 8) return glb;
  const std::uint32_t binLength = Uint32At(bytes, binAt);
  EXPECT_EQ(bytes.substr(binAt + 4, 4), std::string("BIN\0", 4)) << why;
  EXPECT_EQ(binLength % 4, 0u) << why;
  EXPECT_EQ(binAt + 8 + binLength, bytes.size()) << why << ": the BIN chunk ends the file";
  glb.bin = bytes.substr(binAt + 8);
  return glb;
}

TEST(GlbContainer, FramesAndPadsEveryLength) {
  for (const std::string json : {"{}", "{\"a\"}", "{\"ab\"}", "{\"abc\"}", "{\"abcd\"}"}) {
    for (const std::size_t binBytes : {0u, 1u, 3u, 4u, 6u}) {
      const std::string why = json + " with " + std::to_string(binBytes) + " bytes";
      std::string bin;
      for (std::size_t i = 0; i < binBytes; ++i) bin += static_cast<char>(0xA0 + i);
      std::ostringstream out;
      int calls = 0;
      WriteGlb(out, json, binBytes, [&](std::ostream& o) {
        ++calls;
        o << bin;
      });
      const std::string bytes = out.str();
      EXPECT_EQ(GlbFileBytes(json.size(), binBytes), bytes.size()) << why;
      EXPECT_EQ(calls, binBytes > 0 ? 1 : 0) << why;
      const Glb glb = ReadGlb(bytes, why);
      EXPECT_EQ(glb.json, json) << why;
      EXPECT_EQ(glb.hasBin, binBytes > 0) << why;
      const std::size_t padding = (4 - binBytes % 4) % 4;
      EXPECT_EQ(glb.bin, binBytes > 0 ? bin + std::string(padding, '\0') : "") << why;
    }
  }
}

// The text with the white space between JSON's tokens taken out.
std::string Compact(const std::string& json) {
  std::string out;
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString && c == '\\') {
      out += json.substr(i++, 2);
      continue;
    }
    if (c == '"') inString = !inString;
    if (inString || (c != ' ' && c != '\n' && c != '\r' && c != '\t')) out += c;
  }
  return out;
}

std::string Base64Decoded(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const std::size_t v = digits.find(c);
    if (v == std::string::npos) break;  // "=" padding ends it
    bits = bits << 6 | static_cast<std::uint32_t>(v);
    if ((count += 6) >= 8) out += static_cast<char>(bits >> (count -= 8) & 0xFF);
  }
  return out;
}

TEST(GlbContainer, ExportsHoldTheTextFilesDocumentAndBuffer) {
  test::TempDir dir;
  // Enough objects that the accessors' JSON is made in slices, names that hold what the
  // buffer's entry looks like and what JSON must escape, and scenes without a buffer at all.
  const std::string triangle = " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n 3 1 0 0 5 2 2 3\r\n";
  struct Case {
    const char* name;
    std::vector<std::string> files;  // example names, or T3G texts for a file of their own
    bool hasBuffer;
  };
  const std::vector<std::string> manyChests(40, "chest.t3g");
  const Case cases[] = {
      {"one example", {"chest.t3g"}, true},
      {"every example",
       {"chest.t3g", "colours.t3g", "cube.t3g", "points.t3g", "scene.t3g", "wireframe.t3g"},
       true},
      {"forty objects", manyChests, true},
      {"names like the buffer's entry", {triangle, "\"buffers\":[{\"byteLength\":0}]"}, true},
      {"an empty object", {""}, false},
      {"kinds that are not drawn", {" 2 0 1 3 0 0 0 1 0 0 0 1 0\r\n"}, false},
  };
  for (const Case& c : cases) {
    Scene scene;
    test::RecordingReporter reporter;
    for (std::size_t f = 0; f < c.files.size(); ++f) {
      const std::string& file = c.files[f];
      const std::string path =
          file.ends_with(".t3g")
              ? test::ExamplePath(file)
              : dir.Write(std::to_string(f) + " \"buffers\":[{\"byteLength\":0}] \\.t3g", file);
      AddObjectFromFile(scene, path, reporter);
    }
    ASSERT_TRUE(reporter.messages.empty()) << c.name;
    GltfExportSettings settings;
    settings.WithLights = true;
    // The start lights: light 1 alone.
    ExportSceneToGltf(scene, settings, dir.File("out.glb"));
    ExportSceneToGltf(scene, settings, dir.File("out.gltf"));
    const Glb glb = ReadGlb(test::ReadBytes(dir.File("out.glb")), c.name);
    EXPECT_EQ(glb.hasBin, c.hasBuffer) << c.name;

    // The text file's buffer carries its bytes in a data URI, the binary file's in its chunk;
    // all else is the same document.
    std::string text = Compact(test::ReadBytes(dir.File("out.gltf")));
    const std::string uri = R"(,"uri":"data:application/octet-stream;base64,)";
    const std::size_t at = text.find(uri);
    EXPECT_EQ(at != std::string::npos, c.hasBuffer) << c.name;
    if (at != std::string::npos) {
      const std::size_t end = text.find('"', at + uri.size());
      ASSERT_NE(end, std::string::npos) << c.name;
      const std::string data = Base64Decoded(text.substr(at + uri.size(), end - at - uri.size()));
      EXPECT_EQ(glb.bin.substr(0, data.size()), data) << c.name;
      EXPECT_LT(glb.bin.size() - data.size(), 4u) << c.name;
      EXPECT_EQ(glb.bin.find_first_not_of('\0', data.size()), std::string::npos)
          << c.name << ": padded with zeros";
      text.erase(at, end + 1 - at);
    }
    EXPECT_EQ(glb.json, text) << c.name;
  }
}

}  // namespace
}  // namespace kivo
