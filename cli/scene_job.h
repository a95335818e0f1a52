#pragma once
// The common shape of the t3g commands that work on a whole scene and write one output:
//
//   -o OUT [--size WxH | --thumbnail-size N] [--fit] [OPERATION...] FILE...
//
// The FILEs are loaded in order as the viewer's open and merges would (the first is object 1,
// each further file the next object; the path is stored as given), then the OPERATIONs are
// applied in the order given to every loaded object:
//   --rotate-x A, --rotate-y A, --rotate-z A   turn by A radians about the object's X, Y or Z axis
//   --modify SX,SY,SZ,TX,TY,TZ,RX,RY,RZ        the modification: scale, shift, then turn
//   --motion G                                 start or send back motion group G (1..100)
//   --frames N                                 N frames of motion steps
// Options and files may be mixed; after "--" every argument is a file. The options are read
// by glibc's getopt_long: "--name=VALUE" and "-oOUT" work too.

#include <getopt.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "scene/modify_scene.h"
#include "scene/scene_table.h"
#include "scene/view_settings.h"

namespace kivo::cli {

struct SceneOperation {
  enum class Kind { RotateX, RotateY, RotateZ, Modify, Motion, Frames };
  Kind What = Kind::RotateX;
  double Angle = 0.0;   // RotateX/Y/Z, radians
  ModifyTexts Texts{};  // Modify: scale X Y Z, shift X Y Z, turn X Y Z
  int Number = 0;       // Motion: the group number; Frames: how many
};

struct SceneJob {
  static constexpr int DefaultWidth = StartOuterWidth;
  static constexpr int DefaultHeight = StartOuterHeight;

  std::string OutputPath;
  int Width = DefaultWidth;  // --size, only where the command allows it
  int Height = DefaultHeight;
  bool Thumbnail = false;      // --thumbnail-size: a file manager's thumbnail, bounded work
  bool Fit = false;            // --fit: the whole scene framed and lit for a picture of its own
  bool HelpRequested = false;  // --help: nothing else was checked; print the command's help
  std::vector<SceneOperation> Operations;
  std::vector<std::string> Files;
};

struct SceneJobRules {
  // whether the picture options --size WxH, --thumbnail-size N and --fit belong to the command
  bool AllowSize = false;
};

// Parses the arguments after the command's name. On a mistake returns nothing and sets *error
// to one line that says what is wrong (a --modify text that is not a number is such a mistake:
// the line names the bad fields). With --help anywhere before a mistake it returns a job with
// HelpRequested set and nothing else checked.
std::optional<SceneJob> ParseSceneJob(const Arguments& args, const SceneJobRules& rules,
                                      std::string* error);

// Called for each option found, in order: its code (getopt_long's val), the name as written
// ("-o", "--rotate-x") and its value (empty for an option without one). Returns false to stop,
// with the caller's error set.
using OptionHandler =
    std::function<bool(int code, const std::string& name, const std::string& value)>;

// The one reading of a t3g command's arguments, shared by every command: the options of the
// table (a short form where val is a character), files in order between them, "--" ending the
// options. Returns the files, or nothing with *error set ("unknown option '--spin'",
// "--rotate-x needs a value") or with the handler's error.
std::optional<std::vector<std::string>> ParseOptions(const Arguments& args,
                                                     const std::vector<option>& options,
                                                     const OptionHandler& handle,
                                                     std::string* error);

// Loads the job's files into the scene and applies its operations. Load messages go to standard
// error and the job goes on. Returns 0 when every file loaded, 1 when a load message was shown,
// 2 when an operation was refused (a turn, motion step or modification whose result would leave
// the single-precision range; said on standard error after `command`): then nothing is to be
// written.
int PrepareScene(const SceneJob& job, Scene& scene, const std::string& command);

// The lines of `t3g --help` that describe the shared options, for every command that uses them.
extern const char* const SceneJobHelp;

}  // namespace kivo::cli
