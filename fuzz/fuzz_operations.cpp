// A scene and what a user does to it: the input's first line is a script of operations, the rest
// a T3G file, loaded as an open would. The script's letters (anything else is skipped):
//   x A, y A, z A   turn every object about its X, Y or Z axis by the angle of table entry A
//   m G             start or send back motion group G (the byte modulo 101) in every object
//   b               start or send back every group, as Backspace does
//   f N             N frames of motion steps (N modulo 16)
//   M ABCDEFGHI     the modification with nine texts from a table, one byte each
//   a               merge the file again as one more object
//   s               save the scene, and load the saved file on its own to compare
//   r               open the last saved file in place of the scene
//   e               export the scene as a VRML world
// Properties besides no crash, leak or sanitizer report: no coordinate is ever infinite or NaN;
// a refused turn or modification changes nothing; a saved file always loads without a message,
// and, where the saver sees the records as the loader did, with the scene's vertices to the
// two decimals written; a save fails only for damage the load met or a value the loader would
// refuse; an export succeeds exactly when a save of the same scene does, and its world is well
// formed: balanced braces and brackets outside comments and strings, every number finite.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/vrml_export.h"
#include "fuzz/fuzz_support.h"
#include "scene/float_range.h"
#include "scene/load_object.h"
#include "scene/modify_scene.h"
#include "scene/motion.h"
#include "scene/save_scene.h"
#include "scene/turns.h"

namespace kivo::fuzz {
namespace {

constexpr int MostObjects = 4;
constexpr std::size_t MostOperations = 48;

const double Angles[] = {0.0,
                         5 * std::numbers::pi / 180,
                         -5 * std::numbers::pi / 180,
                         30 * std::numbers::pi / 180,
                         std::numbers::pi / 4,
                         -std::numbers::pi / 4,
                         std::numbers::pi / 2,
                         std::numbers::pi,
                         std::numbers::pi / 20,
                         1e300,
                         std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()};

const char* const ModifyWords[] = {"1",    "0",     "-1",     "2",         "0.5", "10",
                                   "1e20", "3e38",  "-3e38",  "1.5707963", "abc", "",
                                   ".5",   "1e-30", "3.4e38", "-0"};

// Every coordinate and every entry of the axes is a finite number.
void CheckFinite(const Scene& scene) {
  for (int n = 1; n <= scene.LoadedCount; ++n) {
    const ObjectSlot& object = scene.Object(n);
    for (const Primitive& p : object.Primitives)
      for (const Point3& v : p.Vertices)
        KIVO_FUZZ_CHECK(std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z));
    for (const auto& row : object.Axes)
      for (float value : row) KIVO_FUZZ_CHECK(std::isfinite(value));
  }
}

bool SameGeometry(const Scene& a, const Scene& b) {
  if (a.LoadedCount != b.LoadedCount) return false;
  for (int n = 1; n <= a.LoadedCount; ++n) {
    if (!(a.Object(n).Primitives == b.Object(n).Primitives)) return false;
    if (std::memcmp(a.Object(n).Axes, b.Object(n).Axes, sizeof a.Object(n).Axes) != 0) return false;
  }
  return true;
}

// A saved number differs from the scene's by at most the rounding to two decimals and the
// rounding back to single precision.
bool CloseAfterSaving(double value, double reloaded) {
  return std::fabs(value - reloaded) <= 0.005 + std::fabs(value) * 1.2e-7 + 1e-9;
}

// The file holds the scene's primitives one after another, object by object.
void CheckSameVertices(const Scene& scene, const ObjectSlot& reloaded) {
  std::size_t at = 0;
  for (int n = 1; n <= scene.LoadedCount; ++n) {
    for (const Primitive& a : scene.Object(n).Primitives) {
      KIVO_FUZZ_CHECK(at < reloaded.Primitives.size());
      const Primitive& b = reloaded.Primitives[at++];
      KIVO_FUZZ_CHECK(a.Kind == b.Kind && a.Colour == b.Colour);
      KIVO_FUZZ_CHECK(a.Vertices.size() == b.Vertices.size());
      for (std::size_t k = 0; k < a.Vertices.size(); ++k) {
        const Point3& u = a.Vertices[k];
        const Point3& v = b.Vertices[k];
        KIVO_FUZZ_CHECK(CloseAfterSaving(u.X, v.X) && CloseAfterSaving(u.Y, v.Y) &&
                        CloseAfterSaving(u.Z, v.Z));
      }
    }
  }
  KIVO_FUZZ_CHECK(at == reloaded.Primitives.size());
}

bool StartsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

// Well formed as far as this target asks: the header line, braces and brackets that balance
// outside comments and strings, and every number a finite one.
void CheckWorld(std::string_view world) {
  KIVO_FUZZ_CHECK(world.substr(0, 17) == "#VRML V2.0 utf8\r\n");
  std::vector<char> open;
  bool inString = false, inComment = false;
  std::string token;
  auto endToken = [&] {
    if (!token.empty() && StartsNumber(token[0])) {
      char* end = nullptr;
      const double value = std::strtod(token.c_str(), &end);
      KIVO_FUZZ_CHECK(end == token.c_str() + token.size());
      KIVO_FUZZ_CHECK(std::isfinite(value));
    }
    token.clear();
  };
  for (std::size_t i = 0; i < world.size(); ++i) {
    const char c = world[i];
    if (inComment) {
      if (c == '\n') inComment = false;
      continue;
    }
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '#':
        endToken();
        inComment = true;
        break;
      case '"':
        endToken();
        inString = true;
        break;
      case '{':
      case '[':
        endToken();
        open.push_back(c);
        break;
      case '}':
      case ']':
        endToken();
        KIVO_FUZZ_CHECK(!open.empty() && open.back() == (c == '}' ? '{' : '['));
        open.pop_back();
        break;
      case ' ':
      case '\t':
      case '\r':
      case '\n':
      case ',': endToken(); break;
      default: token += c;
    }
  }
  endToken();
  KIVO_FUZZ_CHECK(!inString && open.empty());
}

// The script, read a byte at a time; past its end every byte reads as 0.
class Script {
 public:
  explicit Script(std::string_view text) : text_(text) {}
  bool Done() const { return at_ >= text_.size(); }
  unsigned char Next() {
    return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : (++at_, 0);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

class Session {
 public:
  Session(std::string source, bool exact)
      : source_(std::move(source)), sourceExact_(exact), exact_(exact) {}

  void Load() {
    CountingReporter report;
    AddObjectFromFile(scene_, source_, report);
    damaged_ |= report.messages > 0;
    exact_ &= sourceExact_;
  }

  void Turn(TurnAxis axis, double angle) {
    const Scene before = scene_;
    try {
      RotateEveryObject(scene_, axis, angle);
      KIVO_FUZZ_CHECK(std::isfinite(angle));
    } catch (const FloatRangeError&) {
      KIVO_FUZZ_CHECK(SameGeometry(scene_, before));  // all objects or none
    }
  }

  void Frames(int count) {
    for (int k = 0; k < count; ++k) {
      try {
        StepAllMotions(scene_);
      } catch (const FloatRangeError&) {
        // The refused runs stopped; the others went on.
      }
      CheckFinite(scene_);
    }
  }

  void Motion(int group) {
    for (int n = 1; n <= scene_.LoadedCount; ++n) ReverseMotion(scene_, n, group);
  }
  void AllMotions() {
    for (int n = 1; n <= scene_.LoadedCount; ++n)
      for (int g = 1; g <= MaxGroupNumber; ++g)
        if (scene_.Object(n).MotionState[g] >= MotionAtRest) ReverseMotion(scene_, n, g);
  }

  void Modify(const ModifyTexts& texts) {
    const Scene before = scene_;
    try {
      ModifyOutcome outcome = ModifyScene(scene_, texts);
      if (!outcome.Applied()) KIVO_FUZZ_CHECK(SameGeometry(scene_, before));
    } catch (const ModifyError&) {
      KIVO_FUZZ_CHECK(SameGeometry(scene_, before));
    }
  }

  void Merge() {
    if (scene_.LoadedCount < MostObjects) Load();
  }

  // Saves into the working name that is not the scene's source; true when it was written.
  bool Save() {
    ScratchDir& dir = ScratchDir::Get();
    const std::string target =
        dir.File(reopened_ == dir.File("saved_a.t3g") ? "saved_b.t3g" : "saved_a.t3g");
    try {
      SaveScene(scene_, target, SaveTimestamp{"01.02.2003", "04:05:06"});
    } catch (const SaveError& e) {
      // Only damage the load met too, or a value the file could not carry, stops a save.
      KIVO_FUZZ_CHECK(damaged_ || !exact_ || std::strstr(e.what(), "single-precision") != nullptr);
      return false;
    }
    savedPath_ = target;
    Scene reloaded;
    CountingReporter report;
    AddObjectFromFile(reloaded, target, report);
    KIVO_FUZZ_CHECK(report.messages == 0 && report.notOpened == 0);
    if (exact_ && !damaged_) CheckSameVertices(scene_, reloaded.Object(1));
    return true;
  }

  void Reopen() {
    if (savedPath_.empty()) return;
    ClearScene(scene_);
    CountingReporter report;
    reopened_ = savedPath_;
    AddObjectFromFile(scene_, reopened_, report);
    KIVO_FUZZ_CHECK(report.messages == 0);
    // A saved file stands one record on a line, and it loaded without a message.
    damaged_ = false;
    exact_ = true;
  }

  void Export() {
    const std::string target = ScratchDir::Get().File("world.wrl");
    bool exported = true;
    try {
      ExportSceneToVrml(scene_, target);
    } catch (const std::runtime_error&) {
      exported = false;
    }
    // The export is the save and then the conversion: they succeed or fail together.
    const Scene unchanged = scene_;
    KIVO_FUZZ_CHECK(exported == Save());
    KIVO_FUZZ_CHECK(SameGeometry(scene_, unchanged));
    if (exported) CheckWorld(ReadWholeFile(target));
  }

  const Scene& State() const { return scene_; }

 private:
  std::string source_;
  bool sourceExact_;      // the input's records stand one on a line
  bool exact_;            // the saver sees the records as the loader did
  bool damaged_ = false;  // a load of the scene's sources met damage
  Scene scene_;
  std::string savedPath_;  // the last file saved
  std::string reopened_;   // the saved file the scene was opened from, if any
};

}  // namespace
}  // namespace kivo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kivo;
  using namespace kivo::fuzz;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = std::min(input.find('\n'), input.size());
  const std::string_view script = input.substr(0, lineEnd);
  const std::string_view model = input.substr(std::min(lineEnd + 1, input.size()));

  ScratchDir& dir = ScratchDir::Get();
  const std::string source =
      dir.Write("source.t3g", reinterpret_cast<const std::uint8_t*>(model.data()), model.size());
  Session session(source, PrimitivesStandOnOneLine(model));
  session.Load();
  CheckFinite(session.State());

  Script ops(script);
  for (std::size_t done = 0; !ops.Done() && done < MostOperations; ++done) {
    switch (ops.Next()) {
      case 'x': session.Turn(TurnAxis::X, Angles[ops.Next() % std::size(Angles)]); break;
      case 'y': session.Turn(TurnAxis::Y, Angles[ops.Next() % std::size(Angles)]); break;
      case 'z': session.Turn(TurnAxis::Z, Angles[ops.Next() % std::size(Angles)]); break;
      case 'm': session.Motion(ops.Next() % 101); break;
      case 'b': session.AllMotions(); break;
      case 'f': session.Frames(ops.Next() % 16); break;
      case 'M': {
        kivo::ModifyTexts texts;
        for (std::string& text : texts) text = ModifyWords[ops.Next() % std::size(ModifyWords)];
        session.Modify(texts);
        break;
      }
      case 'a': session.Merge(); break;
      case 's': session.Save(); break;
      case 'r': session.Reopen(); break;
      case 'e': session.Export(); break;
      default: break;  // not an operation
    }
    CheckFinite(session.State());
  }
  return 0;
}
