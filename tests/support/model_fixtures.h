#pragma once
// Small scenes and model texts that several tests start from.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scene/scene_table.h"

namespace kivo::test {

// A T3G model whose primitive record has 500 vertices: about 10 KB of text, so that a save or a
// copy of it takes more than one write.
inline std::string BigModel() {
  std::string text = " 1 1 0 0 0 0 0 0\r\n 2 4 12 500";
  for (int k = 0; k < 500; ++k)
    text += ' ' + std::to_string(k) + ".25 -" + std::to_string(k) + ".5 1.75";
  return text + "\r\n 3 1 0 0 5 2 1 2\r\n";
}

// A scene whose object 1 (the current one) holds the given primitives, moved by `translation`.
inline Scene OneObject(std::vector<Primitive> primitives, Point3 translation = {}) {
  Scene scene;
  scene.LoadedCount = 1;
  scene.CurrentObject = 1;
  scene.Object(1).Primitives = std::move(primitives);
  scene.Object(1).Translation = translation;
  return scene;
}

// How often `what` occurs in `text`, overlapping occurrences included.
inline std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace kivo::test
