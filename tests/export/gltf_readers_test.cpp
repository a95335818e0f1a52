// What the glTF export writes, read back by independent readers: the Khronos validator must
// find no error and no warning, and assimp must see the nodes, meshes, vertices, morph targets
// and animations the scene has, with every morph target where the viewer's own motion goes.

#include <assimp/scene.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <assimp/Importer.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "export/gltf_document.h"
#include "export/gltf_export.h"
#include "export/gltf_geometry.h"
#include "scene/load_files.h"
#include "scene/load_object.h"
#include "scene/motion.h"
#include "scene/motion_run.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

struct Validation {
  int errors = -1;
  int warnings = -1;
  std::string text;
};

Validation Validate(const std::string& file) {
  test::ProcessResult r = test::RunProcess(
      {KIVO_NODE, KIVO_SOURCE_DIR "/tests/export/gltf_validate.js", KIVO_GLTF_VALIDATOR, file});
  Validation v;
  v.text = r.out + r.err;
  std::sscanf(r.out.c_str(), "errors %d warnings %d", &v.errors, &v.warnings);
  return v;
}

struct Counts {
  unsigned nodes = 0;   // the root that assimp adds included
  unsigned meshes = 0;  // assimp makes one of each glTF primitive
  unsigned vertices = 0;
  unsigned targets = 0;  // morph targets over all meshes
  unsigned animations = 0;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << "nodes " << c.nodes << ", meshes " << c.meshes << ", vertices " << c.vertices
             << ", targets " << c.targets << ", animations " << c.animations;
}

unsigned CountNodes(const aiNode* node) {
  unsigned n = 1;
  for (unsigned i = 0; i < node->mNumChildren; ++i) n += CountNodes(node->mChildren[i]);
  return n;
}

Counts AssimpCounts(const aiScene* scene) {
  Counts c;
  c.nodes = CountNodes(scene->mRootNode);
  c.meshes = scene->mNumMeshes;
  for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
    c.vertices += scene->mMeshes[i]->mNumVertices;
    c.targets += scene->mMeshes[i]->mNumAnimMeshes;
  }
  c.animations = scene->mNumAnimations;
  return c;
}

std::vector<Point3> Vertices(const ObjectSlot& object) {
  std::vector<Point3> all;
  for (const Primitive& p : object.Primitives)
    all.insert(all.end(), p.Vertices.begin(), p.Vertices.end());
  return all;
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(b)); }

// Every vertex of every assimp mesh of object n, with where its morph target for group g puts
// it, must be a vertex of the object paired with where the viewer's own run of g (the key, then
// ten frames) puts it. Pairs are matched as a multiset, so the test does not depend on the order
// in which the export lays the vertices out.
void ExpectTargetsFollowTheViewer(const aiScene* read, const Scene& scene, const std::string& why) {
  ASSERT_EQ(scene.LoadedCount, 1) << why << ": one object, so that every mesh is its";
  for (int n = 1; n <= scene.LoadedCount; ++n) {
    const ObjectSlot& object = scene.Object(n);
    const std::vector<std::int32_t> groups = PresentGroupNumbers(object);
    for (std::size_t t = 0; t < groups.size(); ++t) {
      Scene moved = scene;
      ReverseMotion(moved, n, groups[t]);
      for (int frame = 0; frame < DefaultStepCount; ++frame) StepAllMotions(moved);
      const std::vector<Point3> before = Vertices(object);
      const std::vector<Point3> after = Vertices(moved.Object(n));
      std::vector<bool> taken(before.size(), false);
      int checked = 0, changed = 0;
      const std::string name = "group " + std::to_string(groups[t]);
      for (unsigned m = 0; m < read->mNumMeshes; ++m) {
        const aiMesh* mesh = read->mMeshes[m];
        ASSERT_EQ(mesh->mNumAnimMeshes, groups.size()) << why;
        const aiAnimMesh* target = mesh->mAnimMeshes[t];
        EXPECT_EQ(std::string(target->mName.C_Str()), name) << why;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
          const aiVector3D& b = mesh->mVertices[v];
          const aiVector3D& e = target->mVertices[v];
          bool found = false;
          for (std::size_t k = 0; k < before.size() && !found; ++k) {
            if (taken[k] || !Near(b.x, before[k].X) || !Near(b.y, before[k].Y) ||
                !Near(b.z, before[k].Z) || !Near(e.x, after[k].X) || !Near(e.y, after[k].Y) ||
                !Near(e.z, after[k].Z))
              continue;
            taken[k] = found = true;
            changed += !(before[k] == after[k]);
          }
          EXPECT_TRUE(found) << why << ", " << name << ": mesh " << m << " vertex " << v << " ("
                             << b.x << ", " << b.y << ", " << b.z << ") -> (" << e.x << ", " << e.y
                             << ", " << e.z << ") is not where the viewer moves it";
          ++checked;
        }
      }
      EXPECT_GT(checked, 0) << why;
      // Every vertex the viewer moves was drawn, so each must have been found moved.
      int movedByViewer = 0;
      for (std::size_t k = 0; k < before.size(); ++k) movedByViewer += !(before[k] == after[k]);
      EXPECT_EQ(changed, movedByViewer) << why << ", " << name;
    }
  }
}

GltfExportSettings Settings(bool lights) {
  GltfExportSettings s;
  s.View = {0.5, 795.0 / 567.0, 3.0, 20000.0};
  s.WithLights = lights;
  if (lights) {
    // Light 1 as at start: a spot with its fall-off.
    LightSource& directional = s.Lights.Light(2);
    directional.Enabled = true;
    directional.Position[3] = 0.0f;
    LightSource& point = s.Lights.Light(3);
    point.Enabled = true;
    point.Position[0] = -300.0f;
    point.SpotCutoff = 180.0f;
  }
  return s;
}

class GltfReaders : public ::testing::Test {
 protected:
  // Exports the scene both ways and checks both files with both readers; returns assimp's
  // counts of the binary file.
  Counts ExportAndRead(const Scene& scene, const std::string& why, bool checkTargets) {
    Counts counts;
    for (const char* name : {"out.glb", "out.gltf"}) {
      const std::string file = dir_.File(name);
      ExportSceneToGltf(scene, Settings(true), file);
      const Validation v = Validate(file);
      EXPECT_EQ(v.errors, 0) << why << " " << name << "\n" << v.text;
      EXPECT_EQ(v.warnings, 0) << why << " " << name << "\n" << v.text;
      Assimp::Importer importer;
      const aiScene* read = importer.ReadFile(file, 0);
      EXPECT_NE(read, nullptr) << why << " " << name << ": " << importer.GetErrorString();
      if (!read) continue;
      EXPECT_EQ(read->mNumCameras, 1u) << why;
      EXPECT_EQ(read->mNumLights, 3u) << why;
      const Counts c = AssimpCounts(read);
      if (std::string(name) == "out.glb") {
        counts = c;
      } else {
        EXPECT_EQ(c, counts) << why << ": the text file reads as the binary one";
      }
      if (checkTargets) ExpectTargetsFollowTheViewer(read, scene, why + " " + name);
    }
    return counts;
  }

  test::TempDir dir_;
};

// Every block's points as VTK's glTF reader gives them with the animation played to `seconds`.
std::vector<std::vector<Point3>> VtkPoints(const std::string& file, const std::string& animation,
                                           double seconds) {
  const test::ProcessResult r =
      test::RunProcess({KIVO_PYTHON, KIVO_SOURCE_DIR "/tests/export/vtk_gltf_points.py", file,
                        animation, std::to_string(seconds)});
  EXPECT_EQ(r.err, "") << animation;
  std::vector<std::vector<Point3>> blocks;
  std::istringstream in(r.out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("block", 0) == 0) {
      blocks.emplace_back();
    } else if (!blocks.empty()) {
      std::istringstream values(line);
      Point3 p;
      values >> p.X >> p.Y >> p.Z;
      blocks.back().push_back(p);
    }
  }
  return blocks;
}

// Objects + camera + three lights + assimp's root.
constexpr unsigned ExtraNodes = 1 + 3 + 1;

std::string Polygon500() {
  std::ostringstream out;
  out << " 2 4 7 500";
  for (int i = 0; i < 500; ++i) {
    const double a = 2 * 3.141592653589793 * i / 500;
    out << ' ' << std::lround(1000 * std::cos(a)) / 10.0 << ' '
        << std::lround(1000 * std::sin(a)) / 10.0 << " 0";
  }
  return out.str() + "\r\n";
}

std::string AllColours() {
  std::string text;
  for (int c = 0; c <= 15; ++c)
    text += " 2 4 " + std::to_string(c) + " 3 " + std::to_string(c) + " 0 0 " +
            std::to_string(c + 1) + " 0 0 " + std::to_string(c) + " 1 0\r\n";
  return text;
}

TEST_F(GltfReaders, SmallScenesReadAsTheyWereWritten) {
  const std::string triangle = " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n";
  struct Case {
    const char* name;
    std::vector<std::string> files;  // one T3G text per object
    Counts expected;                 // nodes counted without the extras
  };
  const Case cases[] = {
      {"points", {" 2 1 3 3 0 0 0 1 1 1 2 2 2\r\n"}, {1, 1, 3, 0, 0}},
      {"segments, the odd vertex dropped", {" 2 2 5 3 0 0 0 1 0 0 5 5 5\r\n"}, {1, 1, 2, 0, 0}},
      {"line strip", {" 2 3 9 4 0 0 0 1 0 0 1 1 0 0 1 0\r\n"}, {1, 1, 4, 0, 0}},
      {"polygon of 3", {triangle}, {1, 1, 3, 0, 0}},
      {"polygon of 500", {Polygon500()}, {1, 1, 500, 0, 0}},
      {"colours 0 to 15", {AllColours()}, {1, 16, 48, 0, 0}},
      {"two strips stay two, like colours merge",
       {triangle + triangle + " 2 3 9 2 0 0 0 1 0 0\r\n 2 3 9 2 0 0 0 1 0 0\r\n"},
       {1, 3, 10, 0, 0}},
      {"kinds that are not drawn",
       {" 2 0 1 3 0 0 0 1 0 0 0 1 0\r\n 2 5 1 1 0 0 0\r\n" + triangle},
       {1, 1, 3, 0, 0}},
      {"one group", {triangle + " 3 1 0 0 5 2 2 3\r\n"}, {1, 1, 3, 1, 2}},
      {"a group listing a vertex twice", {triangle + " 3 1 0 0 5 3 2 2 3\r\n"}, {1, 1, 3, 1, 2}},
      {"an entry that holds the walk", {triangle + " 3 1 0 0 5 3 0 2 3\r\n"}, {1, 1, 3, 1, 2}},
      {"two groups of one number",
       {triangle + " 2 2 5 2 0 0 0 4 4 4\r\n 3 2 1 0 0 2 1 4\r\n 3 2 0 2 0 2 4 5\r\n"},
       {1, 2, 5, 2, 2}},
      {"two numbers", {triangle + " 3 1 0 0 5 1 1\r\n 3 7 3 0 0 2 1 2\r\n"}, {1, 1, 3, 2, 3}},
      {"an empty object beside one", {"", triangle}, {2, 1, 3, 0, 0}},
  };
  for (const Case& c : cases) {
    Scene scene;
    test::RecordingReporter reporter;
    for (std::size_t f = 0; f < c.files.size(); ++f)
      AddObjectFromFile(scene, dir_.Write('m' + std::to_string(f) + ".t3g", c.files[f]), reporter);
    ASSERT_TRUE(reporter.messages.empty()) << c.name;
    Counts expected = c.expected;
    expected.nodes += ExtraNodes;
    EXPECT_EQ(ExportAndRead(scene, c.name, c.files.size() == 1), expected) << c.name;
  }
}

TEST_F(GltfReaders, EveryExampleReadsWithTheCountsOfItsScene) {
  for (const auto& entry :
       std::filesystem::directory_iterator(KIVO_SOURCE_DIR "/resources/examples")) {
    if (entry.path().extension() != ".t3g") continue;
    const std::string why = entry.path().filename().string();
    Scene scene;
    test::RecordingReporter reporter;
    AddObjectFromFile(scene, entry.path().string(), reporter);
    ASSERT_TRUE(reporter.messages.empty()) << why;
    const ObjectSlot& object = scene.Object(1);
    // What the viewer draws: each vertex once, less what OpenGL would not draw.
    unsigned vertices = 0;
    for (const Primitive& p : object.Primitives) {
      const unsigned n = static_cast<unsigned>(p.Vertices.size());
      if (p.Kind == KindPoints) vertices += n;
      if (p.Kind == KindLineSegments) vertices += n - n % 2;
      if (p.Kind == KindLineStrip && n >= 2) vertices += n;
      if (p.Kind == KindPolygon && n >= 3) vertices += n;
    }
    const unsigned groups = static_cast<unsigned>(PresentGroupNumbers(object).size());
    const Counts c = ExportAndRead(scene, why, true);
    EXPECT_EQ(c.nodes, 1 + ExtraNodes) << why;
    EXPECT_EQ(c.vertices, vertices) << why;
    EXPECT_EQ(c.targets, c.meshes * groups) << why;
    EXPECT_EQ(c.animations, groups == 0 ? 0 : groups + 1) << why;
  }
}

// The .glb's JSON, written by Kivo, and the .gltf's, written by tinygltf, are one document: the
// same members with the same values, but for the .gltf's embedded bytes; and the .glb's buffer
// is as long as its BIN chunk.
TEST_F(GltfReaders, TheBinaryAndTheTextFileHoldTheSameDocument) {
  std::vector<std::string> examples;
  for (const auto& entry :
       std::filesystem::directory_iterator(KIVO_SOURCE_DIR "/resources/examples"))
    if (entry.path().extension() == ".t3g") examples.push_back(entry.path().string());
  std::sort(examples.begin(), examples.end());
  std::vector<std::vector<std::string>> scenes = {{}, examples};
  for (const std::string& example : examples) scenes.push_back({example});
  for (const std::vector<std::string>& files : scenes) {
    for (bool lights : {false, true}) {
      const std::string why = std::to_string(files.size()) + " file(s), first " +
                              (files.empty() ? "none" : files[0]) + (lights ? ", lit" : "");
      Scene scene;
      test::RecordingReporter reporter;
      AddObjectsFromFiles(scene, files, reporter);
      std::ostringstream binary, text;
      WriteGltfDocument(scene, Settings(lights), GltfContainer::Binary, binary);
      WriteGltfDocument(scene, Settings(lights), GltfContainer::Text, text);

      const std::string glb = binary.str();
      ASSERT_GE(glb.size(), 20u) << why;
      const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, glb.data() + at, 4);
        return value;
      };
      const std::uint32_t jsonBytes = word(12);
      nlohmann::json fromGlb = nlohmann::json::parse(glb.substr(20, jsonBytes));
      nlohmann::json fromGltf = nlohmann::json::parse(text.str());
      const std::size_t binAt = 20 + jsonBytes;
      if (fromGltf.contains("buffers")) {
        ASSERT_TRUE(fromGltf["buffers"][0].contains("uri")) << why;
        fromGltf["buffers"][0].erase("uri");
        ASSERT_GE(glb.size(), binAt + 8) << why;
        EXPECT_EQ(fromGlb["buffers"][0]["byteLength"].get<std::uint64_t>(), word(binAt)) << why;
      } else {
        EXPECT_EQ(glb.size(), binAt) << why;  // no buffer, no BIN chunk
      }
      EXPECT_EQ(fromGlb, fromGltf) << why;
    }
  }
}

// Two chests and a cube, one chest moved: the nodes are named after the files without their
// extension and made unique, the meshes keep the file names; the middle of the scene's bounding
// box stands at the origin, the camera moved with it, and --scale grows every place by F.
TEST_F(GltfReaders, NodesAreNamedAfterTheFilesAndTheSceneStandsAboutTheOrigin) {
  const std::string chest = KIVO_SOURCE_DIR "/resources/examples/chest.t3g";
  const std::string cube = KIVO_SOURCE_DIR "/resources/examples/cube.t3g";
  for (double scale : {1.0, 2.5, 0.001}) {
    Scene scene;
    test::RecordingReporter reporter;
    AddObjectsFromFiles(scene, {chest, chest, cube}, reporter);
    scene.Object(2).Translation.X += 300.0f;
    scene.Object(3).Translation.Y -= 120.0f;
    GltfExportSettings settings = Settings(false);
    settings.Scale = scale;
    std::ostringstream out;
    WriteGltfDocument(scene, settings, GltfContainer::Binary, out);
    const std::string glb = out.str();
    std::uint32_t jsonBytes = 0;
    std::memcpy(&jsonBytes, glb.data() + 12, 4);
    const nlohmann::json doc = nlohmann::json::parse(glb.substr(20, jsonBytes));
    const auto& nodes = doc["nodes"];
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0]["name"], "chest");
    EXPECT_EQ(nodes[1]["name"], "chest 2");
    EXPECT_EQ(nodes[2]["name"], "cube");
    EXPECT_EQ(doc["meshes"][0]["name"], "chest.t3g");
    const auto place = [&](const nlohmann::json& node, int k) {
      return node.contains("translation") ? node["translation"][k].get<double>() : 0.0;
    };
    const nlohmann::json& camera = nodes[3];
    ASSERT_TRUE(camera.contains("camera"));
    EXPECT_NEAR(doc["cameras"][0]["perspective"]["znear"].get<double>(), 3.0 * scale, 1e-9);
    double low[3] = {1e30, 1e30, 1e30}, high[3] = {-1e30, -1e30, -1e30};
    for (int n = 0; n < 3; ++n) {
      const Point3& t = scene.Object(n + 1).Translation;
      const double from[3] = {t.X, t.Y, t.Z};
      for (int k = 0; k < 3; ++k) {
        // Seen from the camera, the object stands where the viewer puts it, times the scale.
        EXPECT_NEAR(place(nodes[n], k) - place(camera, k), from[k] * scale, 1e-3 * scale)
            << "object " << n << " axis " << k << " at scale " << scale;
        const double s = nodes[n].contains("scale") ? nodes[n]["scale"][k].get<double>() : 1.0;
        EXPECT_DOUBLE_EQ(s, scale);
      }
      for (const auto& primitive : doc["meshes"][nodes[n]["mesh"].get<int>()]["primitives"]) {
        const auto& accessor = doc["accessors"][primitive["attributes"]["POSITION"].get<int>()];
        for (int k = 0; k < 3; ++k) {
          low[k] = std::min(low[k], place(nodes[n], k) + scale * accessor["min"][k].get<double>());
          high[k] =
              std::max(high[k], place(nodes[n], k) + scale * accessor["max"][k].get<double>());
        }
      }
    }
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR((low[k] + high[k]) / 2, 0.0, 1e-3 * scale) << "axis " << k << " at " << scale;
  }
}

// VTK's reader (f3d's) plays every group of the chest, whose targets are dense, sparse over the
// zero view and the zero view alone, and of a part whose every vertex moves (every target dense,
// no zero view): half way out (0.5 s) every vertex stands at the rest plus half its shift, at the
// end of the run (1 s) at the rest plus all of it.
TEST_F(GltfReaders, VtkPlaysEveryGroupToWhereTheTargetsPutIt) {
  const std::string moved = dir_.File("moved.t3g");
  {
    std::ofstream out(moved, std::ios::binary);
    out << " 1 1 0 0 0 0 0 0\r\n 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n 3 1 0 0 30 3 1 2 3\r\n";
  }
  for (const std::string& file :
       {std::string(KIVO_SOURCE_DIR "/resources/examples/chest.t3g"), moved}) {
    Scene scene;
    test::RecordingReporter reporter;
    AddObjectFromFile(scene, file, reporter);
    ASSERT_TRUE(reporter.messages.empty()) << file;
    const GltfObjectGeometry geometry = BuildObjectGeometry(scene.Object(1));
    ASSERT_FALSE(geometry.GroupNumbers.empty()) << file;
    const std::string glb = dir_.File("vtk.glb");
    ExportSceneToGltf(scene, Settings(false), glb);
    for (std::size_t t = 0; t < geometry.GroupNumbers.size(); ++t) {
      const std::string name = "group " + std::to_string(geometry.GroupNumbers[t]);
      const auto rest = VtkPoints(glb, name, 0.0);
      ASSERT_EQ(rest.size(), geometry.Parts.size()) << file << ", " << name;
      for (double fraction : {0.5, 1.0}) {
        const auto played = VtkPoints(glb, name, fraction);
        ASSERT_EQ(played.size(), geometry.Parts.size()) << file << ", " << name;
        for (std::size_t i = 0; i < geometry.Parts.size(); ++i) {
          const GltfPart& part = geometry.Parts[i];
          ASSERT_EQ(rest[i].size(), part.Positions.size()) << file << ", part " << i;
          ASSERT_EQ(played[i].size(), part.Positions.size()) << file << ", part " << i;
          std::vector<Point3> shifts(part.Positions.size());
          for (const GltfTargetEntry& e : part.Targets[t]) shifts[e.Index] = e.Shift;
          for (std::size_t v = 0; v < shifts.size(); ++v) {
            const Point3& a = rest[i][v];
            const Point3& b = played[i][v];
            const Point3 want{a.X + float(fraction) * shifts[v].X,
                              a.Y + float(fraction) * shifts[v].Y,
                              a.Z + float(fraction) * shifts[v].Z};
            EXPECT_TRUE(std::fabs(b.X - want.X) < 1e-2f && std::fabs(b.Y - want.Y) < 1e-2f &&
                        std::fabs(b.Z - want.Z) < 1e-2f)
                << file << ", " << name << " at " << fraction << " s, part " << i << " vertex " << v
                << ": (" << b.X << ", " << b.Y << ", " << b.Z << ") where (" << want.X << ", "
                << want.Y << ", " << want.Z << ")";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kivo
