#include "cli/scene_job.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

#include "cli/stderr_reporter.h"
#include "scene/load_object.h"
#include "scene/modify_number.h"
#include "scene/motion.h"
#include "scene/t3g_numbers.h"
#include "scene/turns.h"

namespace kivo::cli {
namespace {

constexpr const char* ModifyFieldNames[ModifyFieldCount] = {"SX", "SY", "SZ", "TX", "TY",
                                                            "TZ", "RX", "RY", "RZ"};
// A window larger than this is no view anyone asked for; it would only exhaust memory.
constexpr int MaxImageSide = 16384;

std::optional<double> ParseAngle(const std::string& text) {
  double value = 0.0;
  if (ParseT3gRealAsDouble(text, &value) != RealParse::Ok) return std::nullopt;
  return value;
}

std::optional<int> ParseWhole(std::string_view text, int low, int high) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::optional<ModifyTexts> SplitModify(const std::string& text) {
  ModifyTexts texts;
  std::size_t field = 0, start = 0;
  for (;;) {
    std::size_t comma = text.find(',', start);
    if (field == ModifyFieldCount) return std::nullopt;
    texts[field++] =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (field != ModifyFieldCount) return std::nullopt;
  return texts;
}

bool ParseSize(const std::string& text, SceneJob& job) {
  std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto width = ParseWhole(std::string_view(text).substr(0, x), 1, MaxImageSide);
  auto height = ParseWhole(std::string_view(text).substr(x + 1), 1, MaxImageSide);
  if (!width || !height) return false;
  job.width = *width;
  job.height = *height;
  return true;
}

// File managers ask for a thumbnail by one number, the side of a square picture.
bool ParseSquareSize(const std::string& text, SceneJob& job) {
  auto side = ParseWhole(text, 1, MaxImageSide);
  if (!side) return false;
  job.width = job.height = *side;
  return true;
}

// A motion run ends after its steps; once nothing runs, further frames change nothing.
bool AnyMotionRunning(const Scene& scene) {
  for (int n = 1; n <= scene.LoadedCount; ++n)
    for (int g = 1; g <= MaxGroupNumber; ++g)
      if (scene.Object(n).MotionState[g] > 0) return true;
  return false;
}

void Apply(const SceneOperation& op, Scene& scene) {
  using Kind = SceneOperation::Kind;
  switch (op.kind) {
    case Kind::RotateX:
    case Kind::RotateY:
    case Kind::RotateZ:
      for (int n = 1; n <= scene.LoadedCount; ++n) {
        if (op.kind == Kind::RotateX) RotateObjectX(scene, n, op.angle);
        if (op.kind == Kind::RotateY) RotateObjectY(scene, n, op.angle);
        if (op.kind == Kind::RotateZ) RotateObjectZ(scene, n, op.angle);
      }
      break;
    case Kind::Modify:
      ModifyScene(scene, op.texts);  // the texts were checked when the arguments were read
      break;
    case Kind::Motion:
      for (int n = 1; n <= scene.LoadedCount; ++n) ReverseMotion(scene, n, op.number);
      break;
    case Kind::Frames:
      for (int frame = 0; frame < op.number && AnyMotionRunning(scene); ++frame)
        StepAllMotions(scene);
      break;
  }
}

}  // namespace

const char* const SceneJobHelp = R"(
Scene commands take -o OUT, operations and files, mixed freely ("--" ends the options).
The operations are applied in the order given to every loaded object:
  --rotate-x A, --rotate-y A, --rotate-z A
                    turn by A radians about the object's own X, Y or Z axis
  --modify SX,SY,SZ,TX,TY,TZ,RX,RY,RZ
                    scale, then shift, then turn (radians), as the modification
                    dialog does; a field that is not a number is named, nothing is
                    changed or written (exit 2)
  --motion G        start or send back motion group G (1..100), as the digit keys do
  --frames N        N frames of motion steps
)";

std::optional<SceneJob> ParseSceneJob(const Arguments& args, const SceneJobRules& rules,
                                      std::string* error) {
  SceneJob job;
  bool haveOutput = false;
  bool onlyFiles = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
      job.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyFiles = true;
      continue;
    }
    bool known = arg == "-o" || arg == "--output" || arg == "--rotate-x" || arg == "--rotate-y" ||
                 arg == "--rotate-z" || arg == "--modify" || arg == "--motion" ||
                 arg == "--frames" ||
                 ((arg == "--size" || arg == "--thumbnail-size") && rules.allowSize);
    if (!known) {
      *error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      *error = arg + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    SceneOperation op;
    if (arg == "-o" || arg == "--output") {
      if (haveOutput) {
        *error = "more than one output given";
        return std::nullopt;
      }
      if (value.empty()) {
        *error = arg + " needs a file name";
        return std::nullopt;
      }
      job.outputPath = value;
      haveOutput = true;
      continue;
    }
    if (arg == "--size") {
      if (!ParseSize(value, job)) {
        *error = "--size wants WIDTHxHEIGHT in pixels (1.." + std::to_string(MaxImageSide) +
                 "), not '" + value + "'";
        return std::nullopt;
      }
      continue;
    }
    if (arg == "--thumbnail-size") {
      if (!ParseSquareSize(value, job)) {
        *error = "--thumbnail-size wants the side of a square picture in pixels (1.." +
                 std::to_string(MaxImageSide) + "), not '" + value + "'";
        return std::nullopt;
      }
      continue;
    }
    if (arg == "--rotate-x" || arg == "--rotate-y" || arg == "--rotate-z") {
      auto angle = ParseAngle(value);
      if (!angle) {
        *error = arg + " wants an angle in radians, not '" + value + "'";
        return std::nullopt;
      }
      op.kind = arg == "--rotate-x"   ? SceneOperation::Kind::RotateX
                : arg == "--rotate-y" ? SceneOperation::Kind::RotateY
                                      : SceneOperation::Kind::RotateZ;
      op.angle = *angle;
    } else if (arg == "--modify") {
      auto texts = SplitModify(value);
      if (!texts) {
        *error = "--modify wants nine comma-separated numbers SX,SY,SZ,TX,TY,TZ,RX,RY,RZ, not '" +
                 value + "'";
        return std::nullopt;
      }
      std::string bad;
      for (int f = 0; f < ModifyFieldCount; ++f) {
        if (!ParseModifyNumber((*texts)[f])) {
          bad += (bad.empty() ? "" : ", ") + std::string(ModifyFieldNames[f]) + " '" + (*texts)[f] +
                 "'";
        }
      }
      if (!bad.empty()) {
        *error = "--modify: not a number: " + bad + " (nothing was changed)";
        return std::nullopt;
      }
      op.kind = SceneOperation::Kind::Modify;
      op.texts = *texts;
    } else if (arg == "--motion") {
      auto group = ParseWhole(value, 1, MaxGroupNumber);
      if (!group) {
        *error = "--motion wants a group number 1..100, not '" + value + "'";
        return std::nullopt;
      }
      op.kind = SceneOperation::Kind::Motion;
      op.number = *group;
    } else {  // --frames
      auto frames = ParseWhole(value, 0, std::numeric_limits<int>::max());
      if (!frames) {
        *error = "--frames wants a number of frames 0 or more, not '" + value + "'";
        return std::nullopt;
      }
      op.kind = SceneOperation::Kind::Frames;
      op.number = *frames;
    }
    job.operations.push_back(op);
  }
  if (!haveOutput) {
    *error = "no output given (-o OUT)";
    return std::nullopt;
  }
  if (job.files.empty()) {
    *error = "no file given";
    return std::nullopt;
  }
  return job;
}

int PrepareScene(const SceneJob& job, Scene& scene, const std::string& command) {
  StderrReporter reporter;
  for (const std::string& file : job.files) AddObjectFromFile(scene, file, reporter);
  try {
    for (const SceneOperation& op : job.operations) Apply(op, scene);
  } catch (const ModifyError& e) {
    std::cerr << "t3g " << command << ": " << e.what() << " (nothing was written)\n";
    return 2;
  }
  return reporter.AnyMessage() ? 1 : 0;
}

}  // namespace kivo::cli
