// Assembling the glTF model in tinygltf's document types (Debian's well-kept glTF library) and
// writing it: a .gltf by tinygltf in one piece, a .glb as Kivo's JSON and framing around the
// buffer's pieces.

#include "export/gltf_document.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "export/glb_container.h"
#include "export/gltf_geometry.h"
#include "export/gltf_geometry_batch.h"
#include "export/gltf_json.h"
#include "scene/atomic_file.h"
#include "scene/cp1251.h"

namespace kivo {
namespace {

constexpr double FrameSeconds = 0.1;  // the viewer's timer steps a motion once per 100 ms

// The one buffer, cut into bufferViews as it grows: first the zero values the morph targets
// stand on, then per object one view for its vertex attributes, one for its indices and up to
// three for its morph targets' sparse indices, sparse values and dense values, and one view for
// the animations. Everything in it is a 4-byte value, so every view and accessor
// stays 4-byte aligned.
//
// The buffer is a list of pieces written one after another, each where it was made (the
// objects' primitives) or, for the few small tables made here, in blocks of its own: the bytes
// of a large scene are never copied into one block before they are written.
enum class ViewKind { Attributes, Indices, Plain };

class BufferPacker {
 public:
  explicit BufferPacker(tinygltf::Model& model) : model_(model) {}

  // Starts a view; what is put until End() belongs to it.
  void Begin(ViewKind kind) {
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = size_;
    if (kind == ViewKind::Attributes) {
      view.target = TINYGLTF_TARGET_ARRAY_BUFFER;
      view.byteStride = sizeof(float) * 3;
    } else if (kind == ViewKind::Indices) {
      view.target = TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER;
    }
    model_.bufferViews.push_back(std::move(view));
  }
  void End() {
    tinygltf::BufferView& view = model_.bufferViews.back();
    view.byteLength = size_ - view.byteOffset;
  }
  int View() const { return static_cast<int>(model_.bufferViews.size() - 1); }

  // The byte offset in the open view where the next values go.
  std::size_t Offset() const { return size_ - model_.bufferViews.back().byteOffset; }
  // Appends values that stay where they are, unchanged, until the buffer is written; returns
  // their byte offset in the open view.
  std::size_t Refer(const void* data, std::size_t bytes) {
    const std::size_t offset = Offset();
    if (bytes > 0) pieces_.push_back({static_cast<const unsigned char*>(data), bytes, None});
    size_ += bytes;
    return offset;
  }
  // Appends a copy of the values (small ones made here); returns their byte offset in the
  // open view.
  std::size_t Copy(const void* data, std::size_t bytes) {
    const std::size_t offset = Offset();
    if (pieces_.empty() || pieces_.back().Own == None) {
      pieces_.push_back({nullptr, 0, owned_.size()});
      owned_.emplace_back();
    }
    const auto* from = static_cast<const unsigned char*>(data);
    owned_.back().insert(owned_.back().end(), from, from + bytes);
    pieces_.back().Bytes += bytes;
    size_ += bytes;
    return offset;
  }

  // The buffer's entry in the model; a buffer without bytes is not allowed, and nothing
  // refers to it then. Its bytes are not in the model: see WriteTo and AppendTo.
  void Finish() {
    if (size_ > 0) model_.buffers.emplace_back();
  }
  std::uint64_t Size() const { return size_; }

  void WriteTo(std::ostream& out) const {
    for (const Piece& piece : pieces_)
      out.write(reinterpret_cast<const char*>(Data(piece)),
                static_cast<std::streamsize>(piece.Bytes));
  }
  void AppendTo(std::vector<unsigned char>& data) const {
    data.reserve(data.size() + size_);
    for (const Piece& piece : pieces_)
      data.insert(data.end(), Data(piece), Data(piece) + piece.Bytes);
  }

 private:
  static constexpr std::size_t None = ~std::size_t{0};
  struct Piece {
    const unsigned char* From = nullptr;  // bytes held elsewhere, or
    std::size_t Bytes = 0;
    std::size_t Own = None;  // the index of a block of owned_
  };
  const unsigned char* Data(const Piece& piece) const {
    return piece.Own == None ? piece.From : owned_[piece.Own].data();
  }

  tinygltf::Model& model_;
  std::vector<Piece> pieces_;
  std::vector<std::vector<unsigned char>> owned_;
  std::size_t size_ = 0;
};

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF), as the JSON writer demands.
bool ValidUtf8(const std::string& s) {
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  while (i < s.size()) {
    const unsigned char c = at(i);
    std::size_t extra = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + extra >= s.size() || at(i + 1) < low || at(i + 1) > high) return false;
    for (std::size_t k = 2; k <= extra; ++k)
      if ((at(i + k) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// The object's file name without the folder, as UTF-8 (a path in code page 1251 is converted,
// as the file's own text would be).
std::string FileName(const std::string& path, int n) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) name = "object " + std::to_string(n);
  return ValidUtf8(name) ? name : Cp1251ToUtf8(name);
}

// The node's name: the file name without its extension ("chest" of chest.t3g; a name that is
// only an extension, ".t3g", stays whole), and unique in the scene: a second "chest" is
// "chest 2", a third "chest 3". Tools make object names of it, and some drop or keep a dot.
std::string NodeName(const std::string& fileName, std::map<std::string, int>& taken) {
  const std::size_t dot = fileName.find_last_of('.');
  const std::string stem =
      dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
  std::string name = stem;
  for (int k = 2; taken.contains(name); ++k) name = stem + " " + std::to_string(k);
  taken[name] = 1;
  return name;
}

// A colour of the viewer's, whose values go to the screen as they are (sRGB), as the linear
// value a glTF factor holds: a glTF viewer encodes its result as sRGB, so the colour comes back.
double SrgbToLinear(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

void AddMaterials(tinygltf::Model& model, const MaterialSettings& factors) {
  for (std::int32_t c = 0; c <= MaxColour; ++c) {
    const Rgb& base = BaseColour(c);
    const auto times = [](float colour, float factor) {
      return SrgbToLinear(static_cast<float>(double(colour) * factor));
    };
    tinygltf::Material material;
    material.name = "colour " + std::to_string(c);
    material.pbrMetallicRoughness.baseColorFactor = {times(base.R, factors.DiffuseFactor),
                                                     times(base.G, factors.DiffuseFactor),
                                                     times(base.B, factors.DiffuseFactor), 1.0};
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 1.0;
    material.emissiveFactor = {times(base.R, factors.EmissionFactor),
                               times(base.G, factors.EmissionFactor),
                               times(base.B, factors.EmissionFactor)};
    material.alphaMode = "OPAQUE";  // the viewer draws without blending
    material.doubleSided = true;    // and lights both faces
    model.materials.push_back(std::move(material));
  }
}

// How a morph target is written. Every reader plays a dense target; a sparse one only over a
// bufferView of zeros (VTK reads one without a view as all zeros), which one view shared by the
// whole file holds. A target that moves nothing is that view alone, and one that moves a few of
// its vertices is sparse: 16 bytes an entry (index and shift) against 12 a vertex.
enum class TargetForm { Zeros, Sparse, Dense };

TargetForm FormOf(const std::vector<GltfTargetEntry>& entries, std::size_t count, bool zeros) {
  if (!zeros) return TargetForm::Dense;
  if (entries.empty()) return TargetForm::Zeros;
  return 16 * entries.size() < 12 * count ? TargetForm::Sparse : TargetForm::Dense;
}

// How many zero values the file's shared zero view holds: as many as the longest target that
// stands on it, or none when writing every target dense keeps the file smaller.
std::size_t ZeroValuesNeeded(const std::vector<GltfObjectGeometry>& geometries) {
  std::uint64_t dense = 0, withZeros = 0, longest = 0;
  for (const GltfObjectGeometry& geometry : geometries)
    for (const GltfPart& part : geometry.Parts)
      for (const std::vector<GltfTargetEntry>& target : part.Targets) {
        const std::size_t count = part.Positions.size();
        dense += 12 * count;
        const TargetForm form = FormOf(target, count, true);
        if (form == TargetForm::Dense) {
          withZeros += 12 * count;
        } else {
          withZeros += 16 * target.size();
          longest = std::max<std::uint64_t>(longest, count);
        }
      }
  return withZeros + 12 * longest < dense ? static_cast<std::size_t>(longest) : 0;
}

// The middle of the scene's bounding box: of every written vertex where its object stands.
Point3 SceneMiddle(const Scene& scene, const std::vector<GltfObjectGeometry>& geometries) {
  bool any = false;
  double low[3] = {}, high[3] = {};
  for (std::size_t i = 0; i < geometries.size(); ++i) {
    const Point3& t = scene.Object(static_cast<int>(i) + 1).Translation;
    for (const GltfPart& part : geometries[i].Parts) {
      const double l[3] = {double(part.Low.X) + t.X, double(part.Low.Y) + t.Y,
                           double(part.Low.Z) + t.Z};
      const double h[3] = {double(part.High.X) + t.X, double(part.High.Y) + t.Y,
                           double(part.High.Z) + t.Z};
      for (int k = 0; k < 3; ++k) {
        low[k] = any ? std::min(low[k], l[k]) : l[k];
        high[k] = any ? std::max(high[k], h[k]) : h[k];
      }
      any = true;
    }
  }
  if (!any) return {};
  return {static_cast<float>((low[0] + high[0]) / 2), static_cast<float>((low[1] + high[1]) / 2),
          static_cast<float>((low[2] + high[2]) / 2)};
}

class ModelBuilder {
 public:
  ModelBuilder(tinygltf::Model& model, BufferPacker& packer) : model_(model), packer_(packer) {}

  // Positions, Vec3 and Scalars refer to the values, which must stay where they are until the
  // buffer is written; Floats copies them. Positions carry their bounds; other vectors
  // (normals) do not.
  int Positions(const GltfPart& part) {
    const int index = Vec3(part.Positions);
    tinygltf::Accessor& accessor = model_.accessors.back();
    accessor.minValues = {part.Low.X, part.Low.Y, part.Low.Z};
    accessor.maxValues = {part.High.X, part.High.Y, part.High.Z};
    return index;
  }
  int Vec3(const std::vector<Point3>& values) {
    tinygltf::Accessor accessor = Vec3Header(values.size());
    accessor.bufferView = packer_.View();
    accessor.byteOffset = packer_.Refer(values.data(), values.size() * sizeof(Point3));
    return Push(std::move(accessor));
  }

  int Scalars(const std::vector<std::uint32_t>& values) {
    tinygltf::Accessor accessor;
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    accessor.type = TINYGLTF_TYPE_SCALAR;
    accessor.count = values.size();
    accessor.bufferView = packer_.View();
    accessor.byteOffset = packer_.Refer(values.data(), values.size() * sizeof(std::uint32_t));
    return Push(std::move(accessor));
  }

  int Floats(const std::vector<float>& values, bool withBounds) {
    tinygltf::Accessor accessor;
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.type = TINYGLTF_TYPE_SCALAR;
    accessor.count = values.size();
    accessor.bufferView = packer_.View();
    accessor.byteOffset = packer_.Copy(values.data(), values.size() * sizeof(float));
    if (withBounds) {
      auto [low, high] = std::minmax_element(values.begin(), values.end());
      accessor.minValues = {*low};
      accessor.maxValues = {*high};
    }
    return Push(std::move(accessor));
  }

  // The zero values that zero and sparse morph targets stand on, in a view of their own; VTK
  // reads a sparse accessor without a view as all zeros, so every target has one.
  int ZeroView(const std::vector<Point3>& zeros) {
    packer_.Begin(ViewKind::Attributes);
    packer_.Refer(zeros.data(), zeros.size() * sizeof(Point3));
    packer_.End();
    return packer_.View();
  }

  // A morph target's shifts over `count` vertices, in the form chosen for it. Zeros and Sparse
  // stand on the zero view; Sparse puts its indices into the open view now, and its values follow
  // in a view of their own, through TargetValues, in the same order. Dense values go into the
  // open view through DenseValues.
  int Target(TargetForm form, const std::vector<GltfTargetEntry>& entries, std::size_t count,
             int zeroView) {
    tinygltf::Accessor accessor = Vec3Header(count);
    if (form == TargetForm::Dense) {
      std::vector<Point3> shifts(count);
      for (const GltfTargetEntry& e : entries) shifts[e.Index] = e.Shift;
      Bounds(shifts, count, accessor);
      return Push(std::move(accessor));
    }
    std::vector<Point3> shifts;
    shifts.reserve(entries.size());
    for (const GltfTargetEntry& e : entries) shifts.push_back(e.Shift);
    Bounds(shifts, count, accessor);
    accessor.bufferView = zeroView;
    accessor.byteOffset = 0;
    if (form == TargetForm::Zeros) return Push(std::move(accessor));
    accessor.sparse.isSparse = true;
    accessor.sparse.count = static_cast<int>(entries.size());
    accessor.sparse.indices.bufferView = packer_.View();
    accessor.sparse.indices.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    const std::size_t offset = packer_.Offset();
    for (const GltfTargetEntry& e : entries) packer_.Copy(&e.Index, sizeof(e.Index));
    accessor.sparse.indices.byteOffset = static_cast<int>(offset);
    return Push(std::move(accessor));
  }
  void TargetValues(int accessorIndex, const std::vector<GltfTargetEntry>& entries) {
    tinygltf::Accessor& accessor = model_.accessors[static_cast<std::size_t>(accessorIndex)];
    const std::size_t offset = packer_.Offset();
    for (const GltfTargetEntry& e : entries) packer_.Copy(&e.Shift, sizeof(Point3));
    accessor.sparse.values.bufferView = packer_.View();
    accessor.sparse.values.byteOffset = static_cast<int>(offset);
  }
  void DenseValues(int accessorIndex, const std::vector<GltfTargetEntry>& entries) {
    tinygltf::Accessor& accessor = model_.accessors[static_cast<std::size_t>(accessorIndex)];
    std::vector<Point3> shifts(accessor.count);
    for (const GltfTargetEntry& e : entries) shifts[e.Index] = e.Shift;
    accessor.bufferView = packer_.View();
    accessor.byteOffset = packer_.Copy(shifts.data(), shifts.size() * sizeof(Point3));
  }

 private:
  static tinygltf::Accessor Vec3Header(std::size_t count) {
    tinygltf::Accessor accessor;
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.type = TINYGLTF_TYPE_VEC3;
    accessor.count = count;
    accessor.bufferView = -1;
    return accessor;
  }

  // min and max of the values, and of zeros when fewer values than the accessor's count stand
  // for it (the unlisted elements of a sparse accessor).
  static void Bounds(const std::vector<Point3>& values, std::size_t count,
                     tinygltf::Accessor& accessor) {
    Point3 low{}, high{};  // zeros, for the unlisted elements of a sparse accessor
    if (values.size() == count && count > 0) low = high = values[0];
    for (const Point3& v : values) {
      low = {std::min(low.X, v.X), std::min(low.Y, v.Y), std::min(low.Z, v.Z)};
      high = {std::max(high.X, v.X), std::max(high.Y, v.Y), std::max(high.Z, v.Z)};
    }
    accessor.minValues = {low.X, low.Y, low.Z};
    accessor.maxValues = {high.X, high.Y, high.Z};
  }

  int Push(tinygltf::Accessor accessor) {
    model_.accessors.push_back(std::move(accessor));
    return static_cast<int>(model_.accessors.size() - 1);
  }

  tinygltf::Model& model_;
  BufferPacker& packer_;
};

int MeshOf(ModelBuilder& builder, BufferPacker& packer, tinygltf::Model& model,
           const GltfObjectGeometry& geometry, const std::string& name, int zeroView) {
  tinygltf::Mesh mesh;
  mesh.name = name;
  mesh.primitives.resize(geometry.Parts.size());
  // Each kind of data of the object in one view, so the buffer is written straight through.
  packer.Begin(ViewKind::Attributes);
  for (std::size_t i = 0; i < geometry.Parts.size(); ++i) {
    const GltfPart& part = geometry.Parts[i];
    tinygltf::Primitive& primitive = mesh.primitives[i];
    primitive.mode = static_cast<int>(part.Mode);
    primitive.material = part.Material;
    primitive.attributes["POSITION"] = builder.Positions(part);
    if (!part.Normals.empty()) primitive.attributes["NORMAL"] = builder.Vec3(part.Normals);
  }
  packer.End();
  packer.Begin(ViewKind::Indices);
  for (std::size_t i = 0; i < geometry.Parts.size(); ++i)
    mesh.primitives[i].indices = builder.Scalars(geometry.Parts[i].Indices);
  packer.End();
  if (!geometry.GroupNumbers.empty()) {
    // The targets' accessors; then a view each for the sparse indices, the sparse values and the
    // dense values, where there are any (a view holds at least one byte).
    bool sparse = false, dense = false;
    for (const GltfPart& part : geometry.Parts)
      for (const std::vector<GltfTargetEntry>& target : part.Targets) {
        const TargetForm form = FormOf(target, part.Positions.size(), zeroView >= 0);
        sparse = sparse || form == TargetForm::Sparse;
        dense = dense || form == TargetForm::Dense;
      }
    const auto each = [&](TargetForm wanted, auto&& take) {
      for (std::size_t i = 0; i < geometry.Parts.size(); ++i) {
        const GltfPart& part = geometry.Parts[i];
        for (std::size_t t = 0; t < part.Targets.size(); ++t)
          if (FormOf(part.Targets[t], part.Positions.size(), zeroView >= 0) == wanted)
            take(mesh.primitives[i].targets[t].at("POSITION"), part.Targets[t]);
      }
    };
    if (sparse) packer.Begin(ViewKind::Plain);
    for (std::size_t i = 0; i < geometry.Parts.size(); ++i) {
      const GltfPart& part = geometry.Parts[i];
      for (const std::vector<GltfTargetEntry>& target : part.Targets) {
        const std::size_t count = part.Positions.size();
        const TargetForm form = FormOf(target, count, zeroView >= 0);
        mesh.primitives[i].targets.push_back(
            {{"POSITION", builder.Target(form, target, count, zeroView)}});
      }
    }
    if (sparse) {
      packer.End();
      packer.Begin(ViewKind::Plain);
      each(TargetForm::Sparse, [&](int accessor, const std::vector<GltfTargetEntry>& entries) {
        builder.TargetValues(accessor, entries);
      });
      packer.End();
    }
    if (dense) {
      packer.Begin(ViewKind::Attributes);
      each(TargetForm::Dense, [&](int accessor, const std::vector<GltfTargetEntry>& entries) {
        builder.DenseValues(accessor, entries);
      });
      packer.End();
    }
    mesh.weights.assign(geometry.GroupNumbers.size(), 0.0);
    // The targets' names where Blender and three.js look for them.
    tinygltf::Value::Array names;
    for (std::int32_t g : geometry.GroupNumbers) names.emplace_back("group " + std::to_string(g));
    mesh.extras = tinygltf::Value(tinygltf::Value::Object{{"targetNames", tinygltf::Value(names)}});
  }
  model.meshes.push_back(std::move(mesh));
  return static_cast<int>(model.meshes.size() - 1);
}

// The rotation (x, y, z, w) that turns -Z, the way a glTF light shines, into `to`.
std::vector<double> RotationFromMinusZ(double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  if (!(length > 0.0) || !std::isfinite(length)) return {};
  x /= length, y /= length, z /= length;
  const double dot = -z;                                // (0, 0, -1) . to
  if (dot < -1.0 + 1e-12) return {1.0, 0.0, 0.0, 0.0};  // half a turn about X
  // (0, 0, -1) x to = (y, -x, 0); the half-angle quaternion (a x b, 1 + a . b), normalised.
  double qx = y, qy = -x, qz = 0.0, qw = 1.0 + dot;
  const double q = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  return {qx / q, qy / q, qz / q, qw / q};
}

void AddLights(tinygltf::Model& model, const Scene& scene, const GltfExportSettings& settings,
               const Point3& middle, std::vector<int>& rootNodes) {
  // glTF's positional lights fall off with the square of the distance, the viewer's only as
  // 1 / (1 + a d): the intensity is chosen so that both give the same light at the middle of
  // the objects' placements.
  double cx = 0.0, cy = 0.0, cz = 0.0;
  for (int n = 1; n <= scene.LoadedCount; ++n) {
    cx += scene.Object(n).Translation.X;
    cy += scene.Object(n).Translation.Y;
    cz += scene.Object(n).Translation.Z;
  }
  if (scene.LoadedCount > 0)
    cx /= scene.LoadedCount, cy /= scene.LoadedCount, cz /= scene.LoadedCount;

  for (int number = 1; number <= LightCount; ++number) {
    const LightSource& source = settings.Lights.Light(number);
    if (!source.Enabled) continue;
    const float attenuation = number == 1 ? Light1LinearAttenuation : 0.0f;
    tinygltf::Light light;
    light.name = "light " + std::to_string(number);
    light.color = {SrgbToLinear(source.Diffuse.R), SrgbToLinear(source.Diffuse.G),
                   SrgbToLinear(source.Diffuse.B)};
    tinygltf::Node node;
    node.name = light.name;
    const double w = source.Position[3];
    if (w == 0.0) {
      light.type = "directional";
      // Shines from the position's direction towards the origin.
      node.rotation =
          RotationFromMinusZ(-source.Position[0], -source.Position[1], -source.Position[2]);
    } else {
      const double px = source.Position[0] / w, py = source.Position[1] / w,
                   pz = source.Position[2] / w;
      const double scale = settings.Scale;
      node.translation = {(px - middle.X) * scale, (py - middle.Y) * scale,
                          (pz - middle.Z) * scale};
      // OpenGL refuses a cut-off outside 0..90 other than 180 and keeps its start value, 180.
      const bool spot = source.SpotCutoff >= 0.0f && source.SpotCutoff <= 90.0f;
      light.type = spot ? "spot" : "point";
      if (spot) {
        light.spot.innerConeAngle = 0.0;
        light.spot.outerConeAngle =
            std::max(double(source.SpotCutoff) * std::numbers::pi / 180.0, 1e-4);
        node.rotation = RotationFromMinusZ(source.SpotDirection[0], source.SpotDirection[1],
                                           source.SpotDirection[2]);
      }
      const double d = std::max(
          1.0, std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy) + (pz - cz) * (pz - cz)));
      light.intensity = d * d * scale * scale / (1.0 + double(attenuation) * d);
    }
    node.extensions["KHR_lights_punctual"] = tinygltf::Value(
        tinygltf::Value::Object{{"light", tinygltf::Value(static_cast<int>(model.lights.size()))}});
    model.lights.push_back(std::move(light));
    model.nodes.push_back(std::move(node));
    rootNodes.push_back(static_cast<int>(model.nodes.size() - 1));
  }
}

struct MorphNode {
  int Node = 0;
  std::vector<std::int32_t> GroupNumbers;
};

// One animation per group number, sliding its weight 0 -> 1 -> 0 over a run each way, and "all"
// for every group at once. Meshes with equal targets share their weight tracks.
void AddAnimations(tinygltf::Model& model, ModelBuilder& builder, BufferPacker& packer,
                   const std::vector<MorphNode>& nodes) {
  std::vector<std::int32_t> numbers;
  for (const MorphNode& n : nodes)
    numbers.insert(numbers.end(), n.GroupNumbers.begin(), n.GroupNumbers.end());
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  if (numbers.empty()) return;

  packer.Begin(ViewKind::Plain);
  const double run = FrameSeconds * DefaultStepCount;
  const int times = builder.Floats({0.0f, float(run), float(2 * run)}, true);
  std::map<std::pair<std::size_t, std::ptrdiff_t>, int> tracks;  // (targets, which; -1 all)
  const auto track = [&](std::size_t targets, std::ptrdiff_t which) {
    auto [it, made] = tracks.try_emplace({targets, which}, 0);
    if (made) {
      std::vector<float> weights(3 * targets, 0.0f);
      for (std::size_t t = 0; t < targets; ++t)
        if (which < 0 || std::size_t(which) == t) weights[targets + t] = 1.0f;
      it->second = builder.Floats(weights, false);
    }
    return it->second;
  };
  const auto animation = [&](const std::string& name, std::int32_t only) {
    tinygltf::Animation a;
    a.name = name;
    for (const MorphNode& n : nodes) {
      std::ptrdiff_t which = -1;
      if (only > 0) {
        auto at = std::find(n.GroupNumbers.begin(), n.GroupNumbers.end(), only);
        if (at == n.GroupNumbers.end()) continue;
        which = at - n.GroupNumbers.begin();
      }
      tinygltf::AnimationSampler sampler;
      sampler.input = times;
      sampler.output = track(n.GroupNumbers.size(), which);
      sampler.interpolation = "LINEAR";
      a.samplers.push_back(sampler);
      tinygltf::AnimationChannel channel;
      channel.sampler = static_cast<int>(a.samplers.size() - 1);
      channel.target_node = n.Node;
      channel.target_path = "weights";
      a.channels.push_back(channel);
    }
    model.animations.push_back(std::move(a));
  };
  for (std::int32_t g : numbers) animation("group " + std::to_string(g), g);
  animation("all", 0);
  packer.End();
}

void WriteModel(tinygltf::Model& model, const BufferPacker& packer, GltfContainer container,
                std::ostream& out) {
  if (container == GltfContainer::Text) {
    // The data URI is tinygltf's, from the buffer's bytes joined into the model.
    if (!model.buffers.empty()) packer.AppendTo(model.buffers[0].data);
    tinygltf::TinyGLTF writer;
    if (!writer.WriteGltfSceneToStream(&model, out, true, false))
      throw GltfWriteError("the glTF document could not be written");
    return;
  }
  const std::string json = GltfJsonText(model, packer.Size());
  if (GlbFileBytes(json.size(), packer.Size()) > 0xFFFFFFFFu)
    throw GltfWriteError("the glTF document could not be made: a binary file holds at most 4 GiB");
  WriteGlb(out, json, packer.Size(), [&](std::ostream& bin) { packer.WriteTo(bin); });
}

}  // namespace

GltfSummary WriteGltfDocument(const Scene& scene, const GltfExportSettings& settings,
                              GltfContainer container, std::ostream& out) {
  GltfSummary summary;
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "Kivo t3g gltf";
  AddMaterials(model, settings.Material);

  BufferPacker packer(model);
  ModelBuilder builder(model, packer);

  std::vector<int> rootNodes;
  std::vector<MorphNode> morphNodes;
  // The objects' primitives are made on several threads at once; they are the buffer's bytes
  // and stay until it is written.
  const int objects = std::min(scene.LoadedCount, MaxObjects);
  const std::vector<GltfObjectGeometry> geometries = BuildObjectGeometries(scene, 1, objects);
  const Point3 middle = SceneMiddle(scene, geometries);
  const double scale = settings.Scale;
  const std::vector<Point3> zeros(ZeroValuesNeeded(geometries));
  const int zeroView = zeros.empty() ? -1 : builder.ZeroView(zeros);
  std::map<std::string, int> taken;
  for (int n = 1; n <= objects; ++n) {
    const ObjectSlot& object = scene.Object(n);
    const GltfObjectGeometry& geometry = geometries[static_cast<std::size_t>(n - 1)];
    summary.LeftOut += geometry.LeftOut;
    tinygltf::Node node;
    const std::string fileName = FileName(object.SourcePath, n);
    node.name = NodeName(fileName, taken);
    const Point3& t = object.Translation;
    const double x = (double(t.X) - middle.X) * scale, y = (double(t.Y) - middle.Y) * scale,
                 z = (double(t.Z) - middle.Z) * scale;
    if (x != 0.0 || y != 0.0 || z != 0.0) node.translation = {x, y, z};
    if (scale != 1.0) node.scale = {scale, scale, scale};
    if (!geometry.Parts.empty())
      node.mesh = MeshOf(builder, packer, model, geometry, fileName, zeroView);
    model.nodes.push_back(std::move(node));
    rootNodes.push_back(static_cast<int>(model.nodes.size() - 1));
    if (model.nodes.back().mesh >= 0 && !geometry.GroupNumbers.empty())
      morphNodes.push_back({rootNodes.back(), geometry.GroupNumbers});
  }

  // The viewer's start view: at the origin facing -Z with +Y up, which is where a glTF camera
  // looks from its node's own frame; moved and scaled with the scene, so it sees the same.
  tinygltf::Camera camera;
  camera.type = "perspective";
  camera.name = "start view";
  camera.perspective.aspectRatio = settings.View.Aspect;
  camera.perspective.yfov = settings.View.VerticalFov;
  camera.perspective.znear = settings.View.Near * scale;
  camera.perspective.zfar = settings.View.Far * scale;
  model.cameras.push_back(camera);
  tinygltf::Node cameraNode;
  cameraNode.name = "start view";
  cameraNode.camera = 0;
  if (middle.X != 0.0f || middle.Y != 0.0f || middle.Z != 0.0f)
    cameraNode.translation = {-middle.X * scale, -middle.Y * scale, -middle.Z * scale};
  model.nodes.push_back(std::move(cameraNode));
  rootNodes.push_back(static_cast<int>(model.nodes.size() - 1));

  if (settings.WithLights) AddLights(model, scene, settings, middle, rootNodes);
  AddAnimations(model, builder, packer, morphNodes);
  packer.Finish();

  tinygltf::Scene gltfScene;
  gltfScene.nodes = rootNodes;
  model.scenes.push_back(std::move(gltfScene));
  model.defaultScene = 0;

  try {
    WriteModel(model, packer, container, out);
  } catch (const FileWriteError&) {
    throw;  // the stream's own failure, with the file's reason
  } catch (const GltfWriteError&) {
    throw;
  } catch (const std::exception& e) {
    throw GltfWriteError(std::string("the glTF document could not be made: ") + e.what());
  }
  if (!out) throw GltfWriteError("the glTF document could not be written");
  return summary;
}

}  // namespace kivo
