// tinygltf writes a model's JSON on one thread, and for a large scene most of it (some 85 % of
// 2.7 MB, 11,000 accessors) is the list of accessors, taking longer than writing the whole
// file. So the list is cut into slices, each written by tinygltf as the only content of a model
// of its own, on a thread of its own, and the slices' texts are joined in order in place of the
// list. The text is the same as tinygltf's in one piece: the accessors' list is the document's
// first member (first in tinygltf's order and by name), and the slices' elements are the
// list's elements. Where a text does not begin as expected, the document is written in one
// piece.

#include "export/gltf_json.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "export/gltf_document.h"

namespace kivo {
namespace {

// The JSON text of the model as tinygltf writes it into a .glb: framed by a 12-byte header and
// an 8-byte chunk header before it, spaces after it (its last character is "}").
std::string TinyGltfJson(const tinygltf::Model& model) {
  std::ostringstream framed;
  tinygltf::TinyGLTF writer;
  if (!writer.WriteGltfSceneToStream(&model, framed, false, true) || !framed)
    throw GltfWriteError("the glTF document could not be made");
  std::string json = std::move(framed).str();
  json.erase(0, std::min<std::size_t>(json.size(), 20));
  while (!json.empty() && json.back() == ' ') json.pop_back();
  return json;
}

// Where the array that opens at text[open] closes, strings skipped; nothing if it does not.
std::optional<std::size_t> ArrayEnd(std::string_view text, std::size_t open) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      if (--depth == 0) return c == ']' ? std::optional<std::size_t>(i) : std::nullopt;
    }
  }
  return std::nullopt;
}

constexpr std::string_view AccessorsOpen = R"({"accessors":[)";

// The elements of the accessors' list of a slice's text, without the brackets.
std::optional<std::string_view> SliceElements(std::string_view text) {
  if (!text.starts_with(AccessorsOpen)) return std::nullopt;
  const std::size_t open = AccessorsOpen.size() - 1;
  const std::optional<std::size_t> close = ArrayEnd(text, open);
  if (!close) return std::nullopt;
  return text.substr(open + 1, *close - open - 1);
}

}  // namespace

std::string GltfJsonText(tinygltf::Model& model, std::size_t sliceAccessors) {
  const std::size_t count = model.accessors.size();
  const std::size_t threads =
      std::min<std::size_t>({count / std::max<std::size_t>(sliceAccessors, 1), 8,
                             std::max(1u, std::thread::hardware_concurrency())});
  if (threads < 2) return TinyGltfJson(model);

  std::vector<tinygltf::Model> slices(threads);
  for (std::size_t s = 0; s < threads; ++s) {
    const auto from = model.accessors.begin() + static_cast<std::ptrdiff_t>(count * s / threads);
    const auto to =
        model.accessors.begin() + static_cast<std::ptrdiff_t>(count * (s + 1) / threads);
    slices[s].accessors.assign(std::make_move_iterator(from), std::make_move_iterator(to));
  }
  model.accessors.clear();

  std::vector<std::string> texts(threads + 1);
  std::vector<std::optional<std::string_view>> elements(threads);  // in texts
  std::vector<std::exception_ptr> failures(threads + 1);
  const auto write = [&](std::size_t s) {
    try {
      texts[s] = TinyGltfJson(s < threads ? slices[s] : model);
      if (s < threads) elements[s] = SliceElements(texts[s]);
    } catch (...) {
      failures[s] = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  for (std::size_t s = 0; s < threads; ++s) helpers.emplace_back(write, s);
  write(threads);  // the rest of the document, here
  for (std::thread& helper : helpers) helper.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);

  const std::string& rest = texts[threads];
  bool joined = rest.starts_with("{\"") && !rest.starts_with(AccessorsOpen);
  for (const std::optional<std::string_view>& e : elements) joined = joined && e && !e->empty();
  if (!joined) {
    // Not as expected: the accessors back in their order, and the document in one piece.
    for (tinygltf::Model& slice : slices)
      model.accessors.insert(model.accessors.end(),
                             std::make_move_iterator(slice.accessors.begin()),
                             std::make_move_iterator(slice.accessors.end()));
    return TinyGltfJson(model);
  }

  std::size_t size = rest.size() + AccessorsOpen.size() + 2 + elements.size();
  for (const std::optional<std::string_view>& e : elements) size += e->size();
  std::string json;
  json.reserve(size);
  json += AccessorsOpen;
  for (std::size_t s = 0; s < elements.size(); ++s) {
    if (s > 0) json += ',';
    json += *elements[s];
  }
  json += "],";
  json.append(rest, 1);
  return json;
}

void SetGlbBufferLength(std::string& json, std::uint64_t bytes) {
  // The text cannot stand inside a JSON string, where every quote is escaped, so its one place
  // is the document's own list of buffers.
  const std::string empty = R"("buffers":[{"byteLength":0}])";
  const std::size_t at = json.find(empty);
  if (at == std::string::npos || json.find(empty, at + 1) != std::string::npos)
    throw GltfWriteError("the glTF document could not be made: no single buffer entry");
  json.replace(at, empty.size(), R"("buffers":[{"byteLength":)" + std::to_string(bytes) + "}]");
}

}  // namespace kivo
