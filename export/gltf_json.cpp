// The JSON of the glTF document, made with nlohmann-json (the library tinygltf itself writes
// with) from the model's members, in one pass: the document's members in order, each dumped by
// nlohmann-json. Each member is written as tinygltf writes it into a .gltf, so the two
// containers hold the same document; the accessors, most of a large scene's text (11,000 of
// them, 2.3 of its 2.7 MB), are dumped side by side in slices.

#include "export/gltf_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "export/gltf_document.h"

namespace kivo {
namespace {

using Json = nlohmann::json;

// nlohmann-json's destructor of a non-empty array or object allocates (it moves the children
// onto a list of its own, to spare deep recursion). When memory runs out while a member is being
// made, the values destroyed on the way out would then end the program (an exception out of a
// destructor: std::terminate). So each thread making JSON holds a little memory in reserve and,
// when an allocation first fails, gives it back to the heap as the failure is thrown: the way
// out finds what it needs there.
//
// The pointer is the thread's own and trivially destroyed (a thread_local with a destructor
// would be registered on first use, which itself can fail for want of memory).
thread_local void* reserveOfThisThread = nullptr;

class UnwindReserve {
 public:
  static constexpr std::size_t Bytes = 256 * 1024;  // far more than the way out of a member needs
  UnwindReserve() { reserveOfThisThread = ::operator new(Bytes); }
  ~UnwindReserve() { ::operator delete(std::exchange(reserveOfThisThread, nullptr)); }
  UnwindReserve(const UnwindReserve&) = delete;
  UnwindReserve& operator=(const UnwindReserve&) = delete;
};

// The handler operator new calls when the heap gives nothing, while the document is made.
void GiveReserveBack() {
  ::operator delete(std::exchange(reserveOfThisThread, nullptr));
  throw std::bad_alloc();
}

// Installs GiveReserveBack for its life, and puts back what was there. Other threads of the
// process meet it too, where it does what the default does for them: throws std::bad_alloc.
class ReserveHandler {
 public:
  ReserveHandler() : previous_(std::set_new_handler(GiveReserveBack)) {}
  ~ReserveHandler() { std::set_new_handler(previous_); }
  ReserveHandler(const ReserveHandler&) = delete;
  ReserveHandler& operator=(const ReserveHandler&) = delete;

 private:
  std::new_handler previous_;
};

// tinygltf's free-form values (extras, extensions) as JSON; a null value is left out.
Json ValueJson(const tinygltf::Value& value) {
  switch (value.Type()) {
    case tinygltf::REAL_TYPE: return value.Get<double>();
    case tinygltf::INT_TYPE: return value.Get<int>();
    case tinygltf::BOOL_TYPE: return value.Get<bool>();
    case tinygltf::STRING_TYPE: return value.Get<std::string>();
    case tinygltf::ARRAY_TYPE: {
      Json array = Json::array();
      for (const tinygltf::Value& element : value.Get<tinygltf::Value::Array>())
        if (element.Type() != tinygltf::NULL_TYPE) array.push_back(ValueJson(element));
      return array;
    }
    case tinygltf::OBJECT_TYPE: {
      Json object = Json::object();
      for (const auto& [key, element] : value.Get<tinygltf::Value::Object>())
        if (element.Type() != tinygltf::NULL_TYPE) object[key] = ValueJson(element);
      return object;
    }
    default: return nullptr;
  }
}

// "extras" and "extensions" of any part of the document, where it has them.
void AddExtras(Json& o, const tinygltf::Value& extras, const tinygltf::ExtensionMap& extensions) {
  if (extras.Type() != tinygltf::NULL_TYPE) o["extras"] = ValueJson(extras);
  if (extensions.empty()) return;
  Json& map = o["extensions"] = Json::object();
  for (const auto& [name, value] : extensions) {
    Json v = ValueJson(value);
    map[name] = v.is_null() ? Json::object() : std::move(v);  // an extension without settings
  }
}

template <class T>
void AddArray(Json& o, const char* key, const std::vector<T>& values) {
  if (!values.empty()) o[key] = values;
}

void AddName(Json& o, const std::string& name) {
  if (!name.empty()) o["name"] = name;
}

const char* TypeName(int type) {
  switch (type) {
    case TINYGLTF_TYPE_VEC2: return "VEC2";
    case TINYGLTF_TYPE_VEC3: return "VEC3";
    case TINYGLTF_TYPE_VEC4: return "VEC4";
    case TINYGLTF_TYPE_MAT2: return "MAT2";
    case TINYGLTF_TYPE_MAT3: return "MAT3";
    case TINYGLTF_TYPE_MAT4: return "MAT4";
    default: return "SCALAR";
  }
}

Json AccessorJson(const tinygltf::Accessor& a) {
  Json o = Json::object();
  if (a.bufferView >= 0) o["bufferView"] = a.bufferView;
  if (a.byteOffset != 0) o["byteOffset"] = a.byteOffset;
  o["componentType"] = a.componentType;
  o["count"] = a.count;
  if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
      a.componentType == TINYGLTF_COMPONENT_TYPE_DOUBLE) {
    AddArray(o, "min", a.minValues);
    AddArray(o, "max", a.maxValues);
  } else {
    // Bounds of integer components are integers.
    const auto integers = [](const std::vector<double>& values) {
      std::vector<std::int64_t> result(values.size());
      std::transform(values.begin(), values.end(), result.begin(),
                     [](double v) { return static_cast<std::int64_t>(v); });
      return result;
    };
    AddArray(o, "min", integers(a.minValues));
    AddArray(o, "max", integers(a.maxValues));
  }
  if (a.normalized) o["normalized"] = true;
  o["type"] = TypeName(a.type);
  AddName(o, a.name);
  if (a.sparse.isSparse) {
    o["sparse"] = {
        {"count", a.sparse.count},
        {"indices",
         {{"bufferView", a.sparse.indices.bufferView},
          {"byteOffset", a.sparse.indices.byteOffset},
          {"componentType", a.sparse.indices.componentType}}},
        {"values",
         {{"bufferView", a.sparse.values.bufferView}, {"byteOffset", a.sparse.values.byteOffset}}}};
  }
  AddExtras(o, a.extras, a.extensions);
  return o;
}

Json BufferViewJson(const tinygltf::BufferView& v) {
  Json o = {{"buffer", v.buffer}, {"byteLength", v.byteLength}};
  if (v.byteStride >= 4) o["byteStride"] = v.byteStride;
  if (v.byteOffset > 0) o["byteOffset"] = v.byteOffset;
  if (v.target == TINYGLTF_TARGET_ARRAY_BUFFER || v.target == TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER)
    o["target"] = v.target;
  AddName(o, v.name);
  AddExtras(o, v.extras, v.extensions);
  return o;
}

Json MaterialJson(const tinygltf::Material& m) {
  Json o = Json::object();
  AddName(o, m.name);
  if (m.alphaCutoff != 0.5) o["alphaCutoff"] = m.alphaCutoff;
  if (m.alphaMode != "OPAQUE") o["alphaMode"] = m.alphaMode;
  if (m.doubleSided) o["doubleSided"] = true;
  if (m.emissiveFactor != std::vector<double>{0.0, 0.0, 0.0})
    AddArray(o, "emissiveFactor", m.emissiveFactor);
  const tinygltf::PbrMetallicRoughness& pbr = m.pbrMetallicRoughness;
  Json p = Json::object();
  if (pbr.baseColorFactor != std::vector<double>{1.0, 1.0, 1.0, 1.0})
    AddArray(p, "baseColorFactor", pbr.baseColorFactor);
  if (pbr.metallicFactor != 1.0) p["metallicFactor"] = pbr.metallicFactor;
  if (pbr.roughnessFactor != 1.0) p["roughnessFactor"] = pbr.roughnessFactor;
  AddExtras(p, pbr.extras, pbr.extensions);
  if (!p.empty()) o["pbrMetallicRoughness"] = std::move(p);  // all defaults: left out
  AddExtras(o, m.extras, m.extensions);
  return o;
}

Json MeshJson(const tinygltf::Mesh& mesh) {
  Json primitives = Json::array();
  for (const tinygltf::Primitive& p : mesh.primitives) {
    Json o = {{"attributes", p.attributes}, {"mode", p.mode}};
    if (p.indices > -1) o["indices"] = p.indices;
    if (p.material > -1) o["material"] = p.material;
    if (!p.targets.empty()) o["targets"] = p.targets;
    AddExtras(o, p.extras, p.extensions);
    primitives.push_back(std::move(o));
  }
  Json o = {{"primitives", std::move(primitives)}};
  AddArray(o, "weights", mesh.weights);
  AddName(o, mesh.name);
  AddExtras(o, mesh.extras, mesh.extensions);
  return o;
}

Json NodeJson(const tinygltf::Node& n) {
  Json o = Json::object();
  AddArray(o, "translation", n.translation);
  AddArray(o, "rotation", n.rotation);
  AddArray(o, "scale", n.scale);
  AddArray(o, "matrix", n.matrix);
  if (n.mesh != -1) o["mesh"] = n.mesh;
  if (n.skin != -1) o["skin"] = n.skin;
  if (n.camera != -1) o["camera"] = n.camera;
  AddArray(o, "weights", n.weights);
  AddArray(o, "children", n.children);
  AddName(o, n.name);
  AddExtras(o, n.extras, n.extensions);
  return o;
}

Json CameraJson(const tinygltf::Camera& c) {
  Json o = {{"type", c.type}};
  AddName(o, c.name);
  if (c.type == "perspective") {
    const tinygltf::PerspectiveCamera& p = c.perspective;
    Json& q = o["perspective"] = {{"zfar", p.zfar}, {"znear", p.znear}};
    if (p.aspectRatio > 0) q["aspectRatio"] = p.aspectRatio;
    if (p.yfov > 0) q["yfov"] = p.yfov;
  } else if (c.type == "orthographic") {
    const tinygltf::OrthographicCamera& p = c.orthographic;
    o["orthographic"] = {{"zfar", p.zfar}, {"znear", p.znear}, {"xmag", p.xmag}, {"ymag", p.ymag}};
  }
  AddExtras(o, c.extras, c.extensions);
  return o;
}

Json LightJson(const tinygltf::Light& l) {
  Json o = {{"intensity", l.intensity}, {"type", l.type}};
  AddName(o, l.name);
  if (l.range > 0.0) o["range"] = l.range;
  AddArray(o, "color", l.color);
  if (l.type == "spot")
    o["spot"] = {{"innerConeAngle", l.spot.innerConeAngle},
                 {"outerConeAngle", l.spot.outerConeAngle}};
  AddExtras(o, l.extras, l.extensions);
  return o;
}

Json AnimationJson(const tinygltf::Animation& a) {
  Json channels = Json::array(), samplers = Json::array();
  for (const tinygltf::AnimationChannel& c : a.channels) {
    Json o = {{"sampler", c.sampler},
              {"target", {{"node", c.target_node}, {"path", c.target_path}}}};
    AddExtras(o, c.extras, c.extensions);
    channels.push_back(std::move(o));
  }
  for (const tinygltf::AnimationSampler& s : a.samplers) {
    Json o = {{"input", s.input}, {"output", s.output}, {"interpolation", s.interpolation}};
    if (s.extras.Type() != tinygltf::NULL_TYPE) o["extras"] = ValueJson(s.extras);
    samplers.push_back(std::move(o));
  }
  Json o = {{"channels", std::move(channels)}, {"samplers", std::move(samplers)}};
  AddName(o, a.name);
  AddExtras(o, a.extras, a.extensions);
  return o;
}

template <class T, class Make>
void AddList(Json& document, const char* key, const std::vector<T>& items, Make make) {
  if (items.empty()) return;
  Json& list = document[key] = Json::array();
  for (const T& item : items) list.push_back(make(item));
}

// Every member of the document but the accessors, each dumped by nlohmann-json, by name.
std::map<std::string, std::string> OtherMembers(const tinygltf::Model& model,
                                                std::uint64_t bufferBytes) {
  Json document = Json::object();
  Json asset = {{"version", model.asset.version.empty() ? "2.0" : model.asset.version}};
  if (!model.asset.generator.empty()) asset["generator"] = model.asset.generator;
  if (!model.asset.copyright.empty()) asset["copyright"] = model.asset.copyright;
  AddExtras(asset, model.asset.extras, model.asset.extensions);
  document["asset"] = std::move(asset);

  if (!model.buffers.empty()) {
    Json buffer = {{"byteLength", bufferBytes}};
    AddName(buffer, model.buffers[0].name);
    if (model.buffers[0].extras.Type() != tinygltf::NULL_TYPE)
      buffer["extras"] = ValueJson(model.buffers[0].extras);
    document["buffers"] = Json::array({std::move(buffer)});
  }
  AddList(document, "bufferViews", model.bufferViews, BufferViewJson);
  AddList(document, "materials", model.materials, MaterialJson);
  AddList(document, "meshes", model.meshes, MeshJson);
  AddList(document, "nodes", model.nodes, NodeJson);
  AddList(document, "cameras", model.cameras, CameraJson);
  AddList(document, "animations", model.animations, AnimationJson);
  AddList(document, "scenes", model.scenes, [](const tinygltf::Scene& s) {
    Json o = Json::object();
    AddArray(o, "nodes", s.nodes);
    AddName(o, s.name);
    AddExtras(o, s.extras, s.extensions);
    return o;
  });
  if (model.defaultScene > -1) document["scene"] = model.defaultScene;

  AddExtras(document, model.extras, model.extensions);
  std::vector<std::string> used = model.extensionsUsed;
  if (!model.lights.empty()) {
    Json lights = Json::array();
    for (const tinygltf::Light& light : model.lights) lights.push_back(LightJson(light));
    document["extensions"]["KHR_lights_punctual"] = {{"lights", std::move(lights)}};
    if (std::find(used.begin(), used.end(), "KHR_lights_punctual") == used.end())
      used.push_back("KHR_lights_punctual");
  }
  AddArray(document, "extensionsUsed", used);
  AddArray(document, "extensionsRequired", model.extensionsRequired);

  std::map<std::string, std::string> members;
  for (const auto& [key, value] : document.items()) members.emplace(key, value.dump());
  return members;
}

}  // namespace

std::string GltfJsonText(const tinygltf::Model& model, std::uint64_t bufferBytes,
                         const ThreadStart& start) {
  // A model of parts Kivo does not write (images, textures, skins) is not what this writes.
  if (model.buffers.size() > 1 || !model.images.empty() || !model.textures.empty() ||
      !model.samplers.empty() || !model.skins.empty())
    throw GltfWriteError(
        "the glTF document could not be made: parts a binary file of one buffer cannot hold");

  // The accessors, most of a large scene's text, in slices side by side with the rest of the
  // document (the first piece, so that it starts at once).
  constexpr std::size_t SliceSize = 256;
  const std::vector<tinygltf::Accessor>& list = model.accessors;
  std::vector<std::string> slices((list.size() + SliceSize - 1) / SliceSize);
  std::map<std::string, std::string> members;
  ParallelOptions options;
  options.MostThreads = ModestThreadCount;
  options.Start = start;
  try {
    const ReserveHandler handler;
    ParallelFor(
        slices.size() + 1,
        [&](std::size_t piece) {
          const UnwindReserve reserve;
          if (piece == 0) {
            members = OtherMembers(model, bufferBytes);
            return;
          }
          const std::size_t s = piece - 1, end = std::min(list.size(), (s + 1) * SliceSize);
          for (std::size_t i = s * SliceSize; i < end; ++i) {
            if (i > s * SliceSize) slices[s] += ',';
            slices[s] += AccessorJson(list[i]).dump();
          }
        },
        options);
  } catch (const Json::type_error& e) {  // a string that is not UTF-8
    throw GltfWriteError(std::string("the glTF document could not be made: ") + e.what());
  }

  // The document's members in the order nlohmann-json gives an object's (by name).
  if (!list.empty()) {
    std::string& accessors = members["accessors"] = "[";
    for (const std::string& slice : slices) {
      if (accessors.size() > 1) accessors += ',';
      accessors += slice;
    }
    accessors += ']';
  }
  std::size_t size = 2;
  for (const auto& [key, value] : members) size += key.size() + value.size() + 4;
  std::string text;
  text.reserve(size);
  text += '{';
  for (const auto& [key, value] : members) {
    if (text.size() > 1) text += ',';
    text += Json(key).dump();
    text += ':';
    text += value;
  }
  text += '}';
  return text;
}

}  // namespace kivo
