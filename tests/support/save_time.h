#pragma once
// A saved scene, or a VRML world made from one, without the line that carries the time of the
// save: the save's first line, a comment line in the world. Two runs a second apart differ only
// there.

#include <string>

namespace kivo::test {

inline std::string WithoutSaveTimeLine(const std::string& text) {
  const std::size_t at = text.find("\xef\xe5\xf0\xe5\xef\xe8\xf1\xe0\xed");  // "переписан"
  if (at == std::string::npos) return text;
  const std::size_t begin = text.rfind('\n', at) + 1, end = text.find('\n', at);
  return text.substr(0, begin) + text.substr(end == std::string::npos ? text.size() : end + 1);
}

}  // namespace kivo::test
