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

#include <span>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "cli/exit_status.h"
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
  bool SizeGiven = false;      // --size: never together with --thumbnail-size
  bool Thumbnail = false;      // --thumbnail-size: a file manager's thumbnail, bounded work
  bool Fit = false;            // --fit: the whole scene framed and lit for a picture of its own
  bool HelpRequested = false;  // --help: nothing else was checked; print the command's help
  bool WithLights = false;     // --lights: the export carries the enabled lights
  double Scale = 1.0;          // --scale: metres per scene unit in a glTF export
  std::vector<SceneOperation> Operations;
  std::vector<std::string> Files;
};

// What a command's arguments hold besides its own options: FILE... only (info), or the
// scene job's -o OUT, operations and FILE... (the commands that write one output).
enum class JobForm { Files, Scene };

// The picture's options of a command that draws: --size WxH, --thumbnail-size N, --fit.
std::span<const CommandOption> PictureOptions();

// Parses the arguments after the command's name by the form's options and the command's own.
// A mistake throws UsageError with one line that says what is wrong (a --modify text that is
// not a number is such a mistake: the line names the bad fields). With --help anywhere before a
// mistake it returns a job with HelpRequested set and nothing else checked.
SceneJob ParseSceneJob(const Arguments& args, std::span<const CommandOption> commandOptions = {},
                       JobForm form = JobForm::Scene);

// Loads the job's files into the scene and applies its operations. Load messages go to standard
// error and the job goes on: the status is Done when every file loaded, LoadMessage when a
// message was shown. An operation that was refused (a turn, motion step or modification whose
// result would leave the single-precision range) throws CommandError: nothing is to be written.
ExitStatus PrepareScene(const SceneJob& job, Scene& scene);

// The lines of `t3g --help` that describe the shared options, for every command that uses them.
extern const char* const SceneJobHelp;

}  // namespace kivo::cli
