// The scene job: its options, the reading of its arguments, and the load and operations it asks
// for.

#include "cli/scene_job.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

#include "cli/command_errors.h"
#include "cli/stderr_reporter.h"
#include "scene/load_files.h"
#include "scene/load_object.h"
#include "scene/modify_number.h"
#include "scene/motion.h"
#include "scene/t3g_numbers.h"
#include "scene/turns.h"

namespace kivo::cli {
namespace {

// Turns a command's arguments into a SceneJob and later carries that job out on a scene.
// ParseSceneJob hands a table of options to ParseOptions; the Take functions named in it check
// each value and either store it in the job or throw UsageError. Operations are appended to one
// list, which keeps their command-line order. PrepareScene then loads the files and runs that list
// through Apply. Parsing touches no scene, so a malformed value is refused before any file is
// loaded.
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
  // from_chars stops at the first character that does not fit, so the test of end refuses "12px".
  // An empty text or a number too large for int sets ec.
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
    // This test comes before the store because a tenth field would be written past the array. A
    // trailing comma after nine numbers counts as a tenth, empty field and is refused here.
    if (field == ModifyFieldCount) return std::nullopt;
    texts[field++] =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Too few fields end up here: "1,2" leaves the loop with field at 2. An empty field between
  // commas still counts, and its text is judged later by TakeModify.
  if (field != ModifyFieldCount) return std::nullopt;
  return texts;
}

bool ParseSize(const std::string& text, SceneJob& job) {
  // The first 'x' splits the text: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2"
  // for the height, which ParseWhole refuses.
  std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto width = ParseWhole(std::string_view(text).substr(0, x), 1, MaxImageSide);
  auto height = ParseWhole(std::string_view(text).substr(x + 1), 1, MaxImageSide);
  // Both sides are checked before either is stored, so a refused text leaves the job's size as it
  // was.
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
      // The running test comes before each step, so a huge count costs only the steps the motions
      // need. Operations run in order: a --frames placed before --motion G does not advance the
      // motion that G starts.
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

void TakeOutput(const std::string& name, const std::string& value, SceneJob& job) {
  // An empty OutputPath means that no output was given yet. That is why an empty value is refused
  // below: stored, it would look like a missing -o and let a second one through.
  if (!job.OutputPath.empty()) throw UsageError("more than one output given");
  if (value.empty()) throw UsageError(name + " needs a file name");
  job.OutputPath = value;
}

// A thumbnail's size is the one its file manager asks for: a second size beside it would be
// dropped without a word, whichever came last.
constexpr const char* TwoSizesMistake =
    "--size and --thumbnail-size cannot be given together (a thumbnail is a square of "
    "--thumbnail-size pixels)";

void TakeSize(const std::string&, const std::string& value, SceneJob& job) {
  // TakeSize and TakeThumbnailSize each test the flag the other sets, so the pair is refused in
  // either order. Repeating the same option is allowed, and the last value wins.
  if (job.Thumbnail) throw UsageError(TwoSizesMistake);
  if (!ParseSize(value, job)) {
    throw UsageError("--size wants WIDTHxHEIGHT in pixels (1.." + std::to_string(MaxImageSide) +
                     "), not '" + value + "'");
  }
  job.SizeGiven = true;
}

void TakeThumbnailSize(const std::string&, const std::string& value, SceneJob& job) {
  if (job.SizeGiven) throw UsageError(TwoSizesMistake);
  if (!ParseSquareSize(value, job)) {
    throw UsageError("--thumbnail-size wants the side of a square picture in pixels (1.." +
                     std::to_string(MaxImageSide) + "), not '" + value + "'");
  }
  job.Thumbnail = true;
}

void TakeFit(const std::string&, const std::string&, SceneJob& job) { job.Fit = true; }

// The option's name is passed along only for the error message; the kind alone picks the axis when
// Apply runs.
void TakeRotation(SceneOperation::Kind kind, const std::string& name, const std::string& value,
                  SceneJob& job) {
  auto angle = ParseAngle(value);
  if (!angle) throw UsageError(name + " wants an angle in radians, not '" + value + "'");
  SceneOperation op;
  op.What = kind;
  op.Angle = *angle;
  job.Operations.push_back(op);
}

// A handler in the option table receives no axis, so each rotation option has its own small
// function.
void TakeRotateX(const std::string& name, const std::string& value, SceneJob& job) {
  TakeRotation(SceneOperation::Kind::RotateX, name, value, job);
}
void TakeRotateY(const std::string& name, const std::string& value, SceneJob& job) {
  TakeRotation(SceneOperation::Kind::RotateY, name, value, job);
}
void TakeRotateZ(const std::string& name, const std::string& value, SceneJob& job) {
  TakeRotation(SceneOperation::Kind::RotateZ, name, value, job);
}

void TakeModify(const std::string&, const std::string& value, SceneJob& job) {
  auto texts = SplitModify(value);
  if (!texts) {
    throw UsageError(
        "--modify wants nine comma-separated numbers SX,SY,SZ,TX,TY,TZ,RX,RY,RZ, not '" + value +
        "'");
  }
  // Bad fields are collected before throwing, so one message names them all: "1,a,1,0,0,b,0,0,0"
  // reports SY 'a', TZ 'b'.
  std::string bad;
  for (int f = 0; f < ModifyFieldCount; ++f) {
    if (!ParseModifyNumber((*texts)[f])) {
      bad +=
          (bad.empty() ? "" : ", ") + std::string(ModifyFieldNames[f]) + " '" + (*texts)[f] + "'";
    }
  }
  if (!bad.empty()) throw UsageError("--modify: not a number: " + bad + " (nothing was changed)");
  SceneOperation op;
  op.What = SceneOperation::Kind::Modify;
  // The operation keeps the texts, not parsed numbers, because ModifyScene takes texts.
  op.Texts = *texts;
  job.Operations.push_back(op);
}

void TakeMotion(const std::string&, const std::string& value, SceneJob& job) {
  // The upper limit is the one AnyMotionRunning loops to, so every group accepted here is seen by
  // the --frames loop.
  auto group = ParseWhole(value, 1, MaxGroupNumber);
  if (!group) throw UsageError("--motion wants a group number 1..100, not '" + value + "'");
  SceneOperation op;
  op.What = SceneOperation::Kind::Motion;
  op.Number = *group;
  job.Operations.push_back(op);
}

void TakeFrames(const std::string&, const std::string& value, SceneJob& job) {
  // Zero is accepted and adds an operation that steps nothing.
  auto frames = ParseWhole(value, 0, std::numeric_limits<int>::max());
  if (!frames) {
    throw UsageError("--frames wants a number of frames 0 or more, not '" + value + "'");
  }
  SceneOperation op;
  op.What = SceneOperation::Kind::Frames;
  op.Number = *frames;
  job.Operations.push_back(op);
}

// Each row holds the long name, the short letter (0 for none), whether a value follows, and the
// handler that stores it.
const CommandOption SceneOptionRows[] = {
    {"output", 'o', true, TakeOutput},  {"rotate-x", 0, true, TakeRotateX},
    {"rotate-y", 0, true, TakeRotateY}, {"rotate-z", 0, true, TakeRotateZ},
    {"modify", 0, true, TakeModify},    {"motion", 0, true, TakeMotion},
    {"frames", 0, true, TakeFrames},
};
// These rows stay apart from the scene's, so that --size and the others exist only for a command
// that passes PictureOptions() to ParseSceneJob.
const CommandOption PictureOptionRows[] = {
    {"size", 0, true, TakeSize},
    {"thumbnail-size", 0, true, TakeThumbnailSize},
    {"fit", 0, false, TakeFit},
};

}  // namespace

// The span points into a static array and stays valid for the whole run.
std::span<const CommandOption> PictureOptions() { return PictureOptionRows; }

SceneJob ParseSceneJob(const Arguments& args, std::span<const CommandOption> commandOptions,
                       JobForm form) {
  std::vector<CommandOption> options;
  // The Files form starts with an empty table, so -o and the operations are not options there.
  if (form == JobForm::Scene) options.assign(SceneOptionRows, std::end(SceneOptionRows));
  options.insert(options.end(), commandOptions.begin(), commandOptions.end());
  SceneJob job;
  job.Files = ParseOptions(args, options, job);
  // Help returns before the checks below, so asking for it needs neither an output nor a file.
  if (job.HelpRequested) return job;
  if (form == JobForm::Scene && job.OutputPath.empty())
    throw UsageError("no output given (-o OUT)");
  if (job.Files.empty()) throw UsageError("no file given");
  return job;
}

ExitStatus PrepareScene(const SceneJob& job, Scene& scene) {
  // One reporter serves the whole load, and its message count decides the status at the end.
  StderrReporter reporter;
  AddObjectsFromFiles(scene, job.Files, reporter);  // read side by side, merged in order
  try {
    // Operations change the scene in place: if the third is refused, the first two stay applied.
    // The exception keeps the caller from going on to write that half-changed scene.
    for (const SceneOperation& op : job.Operations) Apply(op, scene);
  } catch (const FloatRangeError& e) {  // a turn, motion step or modification that would overflow
    throw CommandError(std::string(e.what()) + " (nothing was written)");
  }
  // Load messages do not stop the operations; they only change the status returned, so a caller
  // can still write its output.
  return reporter.AnyMessage() ? ExitStatus::LoadMessage : ExitStatus::Done;
}

}  // namespace kivo::cli
