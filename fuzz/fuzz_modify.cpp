// Nine arbitrary texts (the input split at line feeds) into the scene modification. No crash or
// sanitizer report; each text is judged bad exactly when the edit-field syntax refuses it (an
// independent reading of that syntax here); a bad text or an overflow changes nothing; and an
// applied modification leaves every coordinate finite.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "scene/modify_number.h"
#include "scene/modify_scene.h"

namespace kivo::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks; a sign; digits, a point and digits (a digit or the point needed); an exponent with
// at least one digit; nothing after.
bool SyntaxAccepts(std::string_view text) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t whole = digits();
  bool point = i < text.size() && text[i] == '.';
  if (point) {
    ++i;
    digits();
  }
  if (whole == 0 && !point) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// The C library's reading of an accepted text (the process keeps the "C" locale).
void CheckValue(const std::string& text, std::optional<float> parsed) {
  std::size_t start = text.find_first_not_of(' ');
  std::string number = text.substr(start);
  // A lone point, with or without sign and exponent, reads as 0.
  std::string_view rest(number);
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
  if (rest.size() >= 1 && rest[0] == '.' && (rest.size() == 1 || !IsDigit(rest[1]))) {
    KIVO_FUZZ_CHECK(parsed.has_value() && *parsed == 0.0f);
    return;
  }
  errno = 0;
  char* end = nullptr;
  float expected = std::strtof(number.c_str(), &end);
  KIVO_FUZZ_CHECK(end == number.c_str() + number.size());
  if (errno == ERANGE && std::isinf(expected)) {
    KIVO_FUZZ_CHECK(!parsed.has_value());  // beyond the float range
    return;
  }
  KIVO_FUZZ_CHECK(parsed.has_value());
  if (errno == ERANGE) {
    KIVO_FUZZ_CHECK(std::fabs(*parsed) <= 1.2e-38f);  // too small: zero or a denormal
  } else {
    KIVO_FUZZ_CHECK(*parsed == expected);
  }
}

Primitive MakePrimitive(VertexList vertices) {
  Primitive p;
  p.Kind = KindPolygon;
  p.Vertices = std::move(vertices);
  return p;
}

// Two objects: ordinary coordinates, and ones at the edges of the float range.
Scene MakeScene() {
  Scene scene;
  scene.LoadedCount = 2;
  scene.Object(1).Primitives = {
      MakePrimitive({{-100, -100, 100}, {100, -100, 100}, {0.5f, 7.25f, -3}}),
      MakePrimitive({{1, 2, 3}})};
  scene.Object(2).Primitives = {
      MakePrimitive({{3.0e38f, -1.0e-45f, 0.0f}, {-0.0f, 1.0e20f, -2.5e38f}})};
  scene.Object(2).Axes[0][1] = 0.25f;  // turned a little earlier
  return scene;
}

bool SameGeometry(const Scene& a, const Scene& b) {
  for (int n = 1; n <= 2; ++n) {
    if (!(a.Object(n).Primitives == b.Object(n).Primitives)) return false;
    if (std::memcmp(a.Object(n).Axes, b.Object(n).Axes, sizeof a.Object(n).Axes) != 0) return false;
  }
  return true;
}

}  // namespace
}  // namespace kivo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kivo;
  using namespace kivo::fuzz;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  ModifyTexts texts;
  for (int i = 0; i < ModifyFieldCount; ++i) {
    std::size_t stop = std::min(input.find('\n'), input.size());
    texts[i] = std::string(input.substr(0, stop));
    input.remove_prefix(std::min(stop + 1, input.size()));
  }

  int bad = 0;
  for (int i = 0; i < ModifyFieldCount; ++i) {
    std::optional<float> parsed = ParseModifyNumber(texts[i]);
    if (!SyntaxAccepts(texts[i])) {
      KIVO_FUZZ_CHECK(!parsed.has_value());
    } else {
      CheckValue(texts[i], parsed);
    }
    bad += parsed ? 0 : 1;
  }

  for (int objects : {1, 2}) {
    Scene scene = MakeScene();
    scene.LoadedCount = objects;
    const Scene before = MakeScene();
    bool refused = false;
    ModifyOutcome outcome;
    try {
      outcome = ModifyScene(scene, texts);
    } catch (const ModifyError&) {
      refused = true;
    }
    if (!refused) {
      KIVO_FUZZ_CHECK(outcome.BadCount == bad);
      for (int i = 0; i < ModifyFieldCount; ++i) {
        KIVO_FUZZ_CHECK(outcome.Bad[i] == !ParseModifyNumber(texts[i]).has_value());
      }
    }
    if (refused || bad > 0) {
      KIVO_FUZZ_CHECK(SameGeometry(scene, before));
      continue;
    }
    for (int n = 1; n <= objects; ++n)
      for (const Primitive& p : scene.Object(n).Primitives)
        for (const Point3& v : p.Vertices)
          KIVO_FUZZ_CHECK(std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z));
    // Objects beyond LoadedCount are never touched.
    if (objects == 1) KIVO_FUZZ_CHECK(scene.Object(2).Primitives == before.Object(2).Primitives);
  }
  return 0;
}
