// The exit statuses of the commands that write the scene to one output (save, vrml, gltf): one
// table over the commands, since they share the runner and must agree wherever they can.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "scene/load_object.h"
#include "scene/save_scene.h"
#include "scene/scene_table.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::HasSubstr;

const std::string Good = " 2 1 0 1 1 2 3\r\n";
const std::string Old = "old file";

struct Command {
  const char* name;
  const char* extension;  // of its output
};
const Command Commands[] = {{"save", ".t3g"}, {"vrml", ".wrl"}, {"gltf", ".glb"}};

// Where a case writes: the old file (it exists, "old file"), a loaded model with the output's
// name, or a new path.
enum class Target { OldFile, LoadedModel, NewPath };

struct Case {
  const char* what;
  std::vector<std::string> args;  // after the command; OUT is the target, GOOD, DAMAGED,
                                  // MISSING and LOADED the inputs
  Target target;
  const char* newPath;     // for Target::NewPath, with the command's extension unless it has one
  int status[3];           // save, vrml, gltf
  std::string stderrPart;  // where the status is not 0; "CMD" stands for the command's name
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
  return text;
}

TEST(T3gSceneCommands, ExitStatusesAsTheHelpStatesThem) {
  const Case cases[] = {
      {"all loaded", {"-o", "OUT", "GOOD"}, Target::OldFile, "", {0, 0, 0}, ""},
      {"101 files: the 101st is refused, what loaded is written",
       {"-o", "OUT", "GOOD*101"},
       Target::OldFile,
       "",
       {1, 1, 1},
       ObjectNumberMessage},
      // The save and the VRML export read the sources again; glTF writes what is in memory.
      {"a missing file", {"-o", "OUT", "MISSING"}, Target::OldFile, "", {2, 2, 1}, "missing.t3g"},
      {"a damaged file", {"-o", "OUT", "DAMAGED"}, Target::OldFile, "", {2, 2, 1}, "damaged.t3g"},
      {"no output", {"GOOD"}, Target::OldFile, "", {2, 2, 2}, "t3g CMD: no output given"},
      {"no file", {"-o", "OUT"}, Target::OldFile, "", {2, 2, 2}, "t3g CMD: no file given"},
      {"a bad angle",
       {"-o", "OUT", "--rotate-x", "1,5", "GOOD"},
       Target::OldFile,
       "",
       {2, 2, 2},
       "t3g CMD: --rotate-x wants an angle in radians, not '1,5' (see t3g CMD --help)"},
      {"a picture's option",
       {"-o", "OUT", "--size", "10x10", "GOOD"},
       Target::OldFile,
       "",
       {2, 2, 2},
       "t3g CMD: unknown option '--size'"},
      {"no such folder",
       {"-o", "OUT", "GOOD"},
       Target::NewPath,
       "no-folder/out",
       {2, 2, 2},
       "t3g CMD: "},
      {"a loaded model as the output",
       {"-o", "OUT", "GOOD", "LOADED"},
       Target::LoadedModel,
       "",
       {2, 2, 2},
       "t3g CMD: " + std::string(LoadedNameMessage)},
      {"an output of another format",
       {"-o", "OUT", "GOOD"},
       Target::NewPath,
       "scene.obj",
       {2, 2, 2},
       "t3g CMD: the output must end in ."},
  };
  for (std::size_t k = 0; k < std::size(Commands); ++k) {
    const Command& command = Commands[k];
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(command.name) + ": " + c.what);
      test::TempDir dir;
      const std::string good = dir.Write("good.t3g", Good);
      const std::string damaged = dir.Write("damaged.t3g", Good + " 2 1 x\r\n");
      const std::string old = dir.Write(std::string("old") + command.extension, Old);
      // A model whose name asks for the output's format: the command would destroy its input.
      const std::string loaded = dir.Write(std::string("model") + command.extension, Good);
      std::string target = c.target == Target::OldFile       ? old
                           : c.target == Target::LoadedModel ? loaded
                                                             : dir.File(c.newPath);
      if (c.target == Target::NewPath && std::string(c.newPath).find('.') == std::string::npos)
        target += command.extension;
      std::vector<std::string> args = {command.name};
      for (const std::string& word : c.args) {
        if (word == "GOOD*101") {
          args.insert(args.end(), MaxObjects + 1, good);
          continue;
        }
        args.push_back(word == "OUT"       ? target
                       : word == "GOOD"    ? good
                       : word == "DAMAGED" ? damaged
                       : word == "MISSING" ? dir.File("missing.t3g")
                       : word == "LOADED"  ? loaded
                                           : word);
      }
      const test::ProcessResult r = test::RunT3g(args);
      EXPECT_EQ(r.status, c.status[k]) << r.err;
      if (c.status[k] != 0) {
        EXPECT_THAT(r.err, HasSubstr(Replaced(c.stderrPart, "CMD", command.name)));
      }
      const bool written = c.status[k] < 2;
      if (c.target == Target::NewPath) {
        EXPECT_EQ(std::filesystem::exists(target), written);
      } else {
        const std::string before = c.target == Target::OldFile ? Old : Good;
        EXPECT_EQ(test::ReadBytes(target) != before, written);
      }
      EXPECT_EQ(test::ReadBytes(good), Good);  // an input is never written
    }
  }
}

}  // namespace
}  // namespace kivo
