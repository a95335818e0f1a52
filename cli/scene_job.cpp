// The shared arguments of the t3g scene commands, and the load and operations they run.
#include "cli/scene_job.h"

#include <getopt.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

#include "cli/stderr_reporter.h"
#include "scene/load_files.h"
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
  job.Width = *width;
  job.Height = *height;
  return true;
}

// File managers ask for a thumbnail by one number, the side of a square picture.
bool ParseSquareSize(const std::string& text, SceneJob& job) {
  auto side = ParseWhole(text, 1, MaxImageSide);
  if (!side) return false;
  job.Width = job.Height = *side;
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
  switch (op.What) {
    case Kind::RotateX:
    case Kind::RotateY:
    case Kind::RotateZ:
      RotateEveryObject(scene,
                        op.What == Kind::RotateX   ? TurnAxis::X
                        : op.What == Kind::RotateY ? TurnAxis::Y
                                                   : TurnAxis::Z,
                        op.Angle);
      break;
    case Kind::Modify:
      ModifyScene(scene, op.Texts);  // the texts were checked when the arguments were read
      break;
    case Kind::Motion:
      for (int n = 1; n <= scene.LoadedCount; ++n) ReverseMotion(scene, n, op.Number);
      break;
    case Kind::Frames:
      for (int frame = 0; frame < op.Number && AnyMotionRunning(scene); ++frame)
        StepAllMotions(scene);
      break;
  }
}

}  // namespace

const char* const SceneJobHelp = R"(
Scene commands take -o OUT, operations and files, mixed freely ("--" ends the options;
a long option may also be written --name=VALUE).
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

namespace {

// getopt_long's codes for the long options without a short form.
enum OptionCode : int {
  OptionOutput = 'o',
  OptionHelp = 'h',
  OptionRotateX = 1000,
  OptionRotateY,
  OptionRotateZ,
  OptionModify,
  OptionMotion,
  OptionFrames,
  OptionSize,
  OptionThumbnailSize,
  OptionFit,
};

const option SharedOptions[] = {
    {"output", required_argument, nullptr, OptionOutput},
    {"help", no_argument, nullptr, OptionHelp},
    {"rotate-x", required_argument, nullptr, OptionRotateX},
    {"rotate-y", required_argument, nullptr, OptionRotateY},
    {"rotate-z", required_argument, nullptr, OptionRotateZ},
    {"modify", required_argument, nullptr, OptionModify},
    {"motion", required_argument, nullptr, OptionMotion},
    {"frames", required_argument, nullptr, OptionFrames},
};
const option PictureOptions[] = {
    {"size", required_argument, nullptr, OptionSize},
    {"thumbnail-size", required_argument, nullptr, OptionThumbnailSize},
    {"fit", no_argument, nullptr, OptionFit},
};

// The option's name as the user wrote it, for messages: "-o", "--rotate-x".
std::string WrittenName(const char* arg) {
  std::string name = arg ? arg : "";
  const std::size_t equals = name.find('=');
  if (name.rfind("--", 0) == 0 && equals != std::string::npos) name.resize(equals);
  return name;
}

// One option and its value; false with *error set on a bad value.
bool TakeOption(int code, const std::string& name, const std::string& value, SceneJob& job,
                bool& haveOutput, std::string* error) {
  SceneOperation op;
  switch (code) {
    case OptionOutput:
      if (haveOutput) {
        *error = "more than one output given";
        return false;
      }
      if (value.empty()) {
        *error = name + " needs a file name";
        return false;
      }
      job.OutputPath = value;
      haveOutput = true;
      return true;
    case OptionSize:
      if (!ParseSize(value, job)) {
        *error = "--size wants WIDTHxHEIGHT in pixels (1.." + std::to_string(MaxImageSide) +
                 "), not '" + value + "'";
        return false;
      }
      return true;
    case OptionThumbnailSize:
      if (!ParseSquareSize(value, job)) {
        *error = "--thumbnail-size wants the side of a square picture in pixels (1.." +
                 std::to_string(MaxImageSide) + "), not '" + value + "'";
        return false;
      }
      job.Thumbnail = true;
      return true;
    case OptionFit: job.Fit = true; return true;
    case OptionRotateX:
    case OptionRotateY:
    case OptionRotateZ: {
      auto angle = ParseAngle(value);
      if (!angle) {
        *error = name + " wants an angle in radians, not '" + value + "'";
        return false;
      }
      op.What = code == OptionRotateX   ? SceneOperation::Kind::RotateX
                : code == OptionRotateY ? SceneOperation::Kind::RotateY
                                        : SceneOperation::Kind::RotateZ;
      op.Angle = *angle;
      break;
    }
    case OptionModify: {
      auto texts = SplitModify(value);
      if (!texts) {
        *error = "--modify wants nine comma-separated numbers SX,SY,SZ,TX,TY,TZ,RX,RY,RZ, not '" +
                 value + "'";
        return false;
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
        return false;
      }
      op.What = SceneOperation::Kind::Modify;
      op.Texts = *texts;
      break;
    }
    case OptionMotion: {
      auto group = ParseWhole(value, 1, MaxGroupNumber);
      if (!group) {
        *error = "--motion wants a group number 1..100, not '" + value + "'";
        return false;
      }
      op.What = SceneOperation::Kind::Motion;
      op.Number = *group;
      break;
    }
    default: {  // OptionFrames
      auto frames = ParseWhole(value, 0, std::numeric_limits<int>::max());
      if (!frames) {
        *error = "--frames wants a number of frames 0 or more, not '" + value + "'";
        return false;
      }
      op.What = SceneOperation::Kind::Frames;
      op.Number = *frames;
      break;
    }
  }
  job.Operations.push_back(op);
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> ParseOptions(const Arguments& args,
                                                     const std::vector<option>& options,
                                                     const OptionHandler& handle,
                                                     std::string* error) {
  // getopt_long wants a writable argv with the program's name first and a closing null.
  std::vector<std::string> words;
  words.reserve(args.size() + 1);
  words.push_back("t3g");
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<option> table = options;
  table.push_back({nullptr, 0, nullptr, 0});
  std::string shortOptions = "-:";  // files in place, in order; ':' for a missing value
  for (const option& o : options) {
    if (o.val > 0 && o.val < 128) {
      shortOptions += static_cast<char>(o.val);
      if (o.has_arg == required_argument) shortOptions += ':';
    }
  }

  std::vector<std::string> files;
  opterr = 0;  // the messages are ours
  optind = 0;  // a fresh scan: glibc starts again from the first argument
  const int argc = static_cast<int>(argv.size()) - 1;
  for (;;) {
    const int code = getopt_long(argc, argv.data(), shortOptions.c_str(), table.data(), nullptr);
    if (code == -1) break;
    const char* written = argv[optind - 1];
    if (code == 1) {
      files.emplace_back(optarg);
      continue;
    }
    if (code == '?') {
      if (optopt >= 128) {
        *error = WrittenName(written) + " takes no value";
      } else {
        *error =
            "unknown option '" +
            (optopt > 0 ? std::string("-") + static_cast<char>(optopt) : WrittenName(written)) +
            "'";
      }
      return std::nullopt;
    }
    if (code == ':') {
      *error = (optopt > 0 && optopt < 128 ? std::string("-") + static_cast<char>(optopt)
                                           : WrittenName(written)) +
               " needs a value";
      return std::nullopt;
    }
    // For "-oFILE" and "--output FILE" alike the option's own word is the one before optarg.
    std::string name = optarg && written == optarg && optind >= 2 ? argv[optind - 2] : written;
    name = WrittenName(name.c_str());
    if (name.size() > 2 && name[0] == '-' && name[1] != '-') name.resize(2);
    if (!handle(code, name, optarg ? optarg : "")) return std::nullopt;
  }
  // After "--" every remaining argument is a file.
  for (int i = optind; i < argc; ++i) files.emplace_back(argv[i]);
  return files;
}

std::optional<SceneJob> ParseSceneJob(const Arguments& args, const SceneJobRules& rules,
                                      std::string* error) {
  std::vector<option> options(std::begin(SharedOptions), std::end(SharedOptions));
  if (rules.AllowSize)
    options.insert(options.end(), std::begin(PictureOptions), std::end(PictureOptions));
  SceneJob job;
  bool haveOutput = false;
  auto files = ParseOptions(
      args, options,
      [&](int code, const std::string& name, const std::string& value) {
        if (code == OptionHelp) {
          job.HelpRequested = true;
          return false;  // nothing after it matters
        }
        return TakeOption(code, name, value, job, haveOutput, error);
      },
      error);
  if (job.HelpRequested) return job;
  if (!files) return std::nullopt;
  job.Files = std::move(*files);
  if (!haveOutput) {
    *error = "no output given (-o OUT)";
    return std::nullopt;
  }
  if (job.Files.empty()) {
    *error = "no file given";
    return std::nullopt;
  }
  return job;
}

int PrepareScene(const SceneJob& job, Scene& scene, const std::string& command) {
  StderrReporter reporter;
  AddObjectsFromFiles(scene, job.Files, reporter);  // read side by side, merged in order
  try {
    for (const SceneOperation& op : job.Operations) Apply(op, scene);
  } catch (const FloatRangeError& e) {  // a turn, motion step or modification that would overflow
    std::cerr << "t3g " << command << ": " << e.what() << " (nothing was written)\n";
    return 2;
  }
  return reporter.AnyMessage() ? 1 : 0;
}

}  // namespace kivo::cli
