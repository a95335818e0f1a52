// The reading of a scene command's arguments: options in order, files, the mistakes named.

#include "cli/scene_job.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "cli/command_errors.h"

namespace kivo::cli {
namespace {

using ::testing::HasSubstr;
using Kind = SceneOperation::Kind;

// The command's own options: those of a command that draws a picture, or none.
const std::span<const CommandOption> Picture = PictureOptions();
// An empty span means the parser is told of no picture options, so --size, --thumbnail-size and
// --fit are refused as unknown options.
const std::span<const CommandOption> NoPicture = {};

// The job, or nothing with the mistake's text in *error.
std::optional<SceneJob> Parse(const Arguments& args, std::span<const CommandOption> options,
                              std::string* error, JobForm form = JobForm::Scene) {
  // UsageError alone becomes an empty result; an exception of another type leaves Parse and fails
  // the running test. On success *error is left as it was, so a string reused for several calls
  // may still hold the text of an earlier refusal.
  try {
    return ParseSceneJob(args, options, form);
  } catch (const UsageError& e) {
    *error = e.what();
    return std::nullopt;
  }
}

// Files stand between the options here, yet the job keeps two separate lists, each in command-line
// order. The order of Operations matters, since a turn followed by a modify need not give the same
// scene as the reverse.
TEST(ParseSceneJob, OperationsInTheOrderGivenAndFilesAsGiven) {
  std::string error;
  auto job = Parse({"first.t3g", "--rotate-x", "-1.5", "-o", "out.t3g", "--modify",
                    "2,1,1,10,0,0,0,0,.", "--motion", "3", "--frames", "12", "--rotate-z", "1e-3",
                    "dir/second.t3g", "--", "-dash.t3g", "--frames"},
                   NoPicture, &error);
  ASSERT_TRUE(job) << error;
  EXPECT_EQ(job->OutputPath, "out.t3g");
  // "--frames" is given twice: before "--" it is an option that takes 12 as its value, after it
  // the same word is a file name.
  EXPECT_EQ(job->Files,
            (std::vector<std::string>{"first.t3g", "dir/second.t3g", "-dash.t3g", "--frames"}));
  ASSERT_EQ(job->Operations.size(), 5u);
  EXPECT_EQ(job->Operations[0].What, Kind::RotateX);
  EXPECT_EQ(job->Operations[0].Angle, -1.5);
  EXPECT_EQ(job->Operations[1].What, Kind::Modify);
  // The nine fields are kept as the texts typed, not as numbers, and a lone "." passes as the
  // ninth.
  EXPECT_EQ(job->Operations[1].Texts, (ModifyTexts{"2", "1", "1", "10", "0", "0", "0", "0", "."}));
  EXPECT_EQ(job->Operations[2].What, Kind::Motion);
  EXPECT_EQ(job->Operations[2].Number, 3);
  EXPECT_EQ(job->Operations[3].What, Kind::Frames);
  EXPECT_EQ(job->Operations[3].Number, 12);
  EXPECT_EQ(job->Operations[4].What, Kind::RotateZ);
  EXPECT_EQ(job->Operations[4].Angle, 1e-3);
  // No size was given, and with NoPicture none could be, but the job still carries the default
  // picture size.
  EXPECT_EQ(job->Width, 795);
  EXPECT_EQ(job->Height, 567);
}

TEST(ParseSceneJob, SizeOnlyWhereTheCommandAllowsIt) {
  std::string error;
  auto sized = Parse({"-o", "out.png", "--size", "640x480", "a.t3g"}, Picture, &error);
  ASSERT_TRUE(sized) << error;
  EXPECT_EQ(sized->Width, 640);
  EXPECT_EQ(sized->Height, 480);
  auto plain = Parse({"-o", "out.png", "a.t3g"}, Picture, &error);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Width, SceneJob::DefaultWidth);
  // The option and its value are those of the first parse; the list of allowed options is what
  // turns them into a mistake.
  EXPECT_FALSE(Parse({"-o", "out.t3g", "--size", "640x480", "a.t3g"}, NoPicture, &error));
  EXPECT_THAT(error, HasSubstr("unknown option '--size'"));
}

// File managers pass the thumbnail's size as one number: the side of a square.
TEST(ParseSceneJob, ThumbnailSizeIsASquare) {
  struct Case {
    const char* side;
    int expected;  // 0: refused
  };
  // Sides from 1 to 16384 are accepted, and both ends are tried beside their refused neighbours 0
  // and 16385. The whole text has to be an integer: "12.5", "256x256" and "128 " with its trailing
  // space are refused, not cut down to their leading digits.
  const Case cases[] = {{"256", 256}, {"1", 1}, {"16384", 16384}, {"0", 0},    {"-5", 0},
                        {"16385", 0}, {"", 0},  {"256x256", 0},   {"12.5", 0}, {"128 ", 0}};
  for (const Case& c : cases) {
    std::string error;
    auto job = Parse({"-o", "t.png", "--thumbnail-size", c.side, "a.t3g"}, Picture, &error);
    if (c.expected == 0) {
      EXPECT_FALSE(job) << c.side;
      EXPECT_THAT(error, HasSubstr("--thumbnail-size wants the side of a square picture"))
          << c.side;
      continue;
    }
    // An ASSERT leaves the whole test, not just this case, because the lines below dereference
    // job.
    ASSERT_TRUE(job) << c.side << ": " << error;
    EXPECT_EQ(job->Width, c.expected);
    EXPECT_EQ(job->Height, c.expected);
  }
  std::string error;
  EXPECT_FALSE(Parse({"-o", "t.t3g", "--thumbnail-size", "256", "a.t3g"}, NoPicture, &error));
  EXPECT_THAT(error, HasSubstr("unknown option '--thumbnail-size'"));
}

TEST(ParseSceneJob, MistakesAreNamed) {
  // The --modify rows try eight and ten fields around the nine wanted. With nine, all bad fields
  // are gathered into one message under their names: in "1,x,1,0,0,0,0,abc,0 " the second, eighth
  // and ninth are bad, hence SY, RY and RZ, the last for its trailing space alone. An empty field
  // is bad too: the fifth one gives TY ''. The --motion rows lie just outside 1..100.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"a.t3g"}, "no output given"},
      {{"-o", "out.t3g"}, "no file given"},
      {{"-o", "out.t3g", "-o", "other.t3g", "a.t3g"}, "more than one output"},
      {{"-o", "", "a.t3g"}, "-o needs a file name"},
      {{"-o", "out.t3g", "a.t3g", "--rotate-x"}, "--rotate-x needs a value"},
      {{"-o", "out.t3g", "--spin", "a.t3g"}, "unknown option '--spin'"},
      {{"-o", "out.t3g", "--rotate-y", "1,5", "a.t3g"},
       "--rotate-y wants an angle in radians, not '1,5'"},
      {{"-o", "out.t3g", "--rotate-z", "abc", "a.t3g"}, "not 'abc'"},
      {{"-o", "out.t3g", "--modify", "1,1,1,0,0,0,0,0", "a.t3g"}, "--modify wants nine"},
      {{"-o", "out.t3g", "--modify", "1,1,1,0,0,0,0,0,0,0", "a.t3g"}, "--modify wants nine"},
      {{"-o", "out.t3g", "--modify", "1,x,1,0,0,0,0,abc,0 ", "a.t3g"},
       "--modify: not a number: SY 'x', RY 'abc', RZ '0 ' (nothing was changed)"},
      {{"-o", "out.t3g", "--modify", "1,1,1,0,,0,0,0,0", "a.t3g"}, "TY ''"},
      {{"-o", "out.t3g", "--motion", "0", "a.t3g"},
       "--motion wants a group number 1..100, not '0'"},
      {{"-o", "out.t3g", "--motion", "101", "a.t3g"}, "not '101'"},
      {{"-o", "out.t3g", "--frames", "-1", "a.t3g"}, "--frames wants a number of frames 0 or more"},
      {{"-o", "out.t3g", "--frames", "2.5", "a.t3g"}, "not '2.5'"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case keeps the text of the previous refusal from satisfying this
    // one's check.
    std::string error;
    EXPECT_FALSE(Parse(c.args, NoPicture, &error)) << c.error;
    EXPECT_THAT(error, HasSubstr(c.error));
  }
  // A thumbnail has one size, in either order.
  for (const auto& args : {std::vector<std::string>{"--size", "64x64", "--thumbnail-size", "64"},
                           std::vector<std::string>{"--thumbnail-size=128", "--size=640x480"}}) {
    // An output and a file are supplied first, so the clash of the two size options is the one
    // mistake left to report. It is refused even where both ask for the same picture, as 64x64 and
    // 64 do.
    std::vector<std::string> all = {"-o", "t.png", "a.t3g"};
    all.insert(all.end(), args.begin(), args.end());
    std::string error;
    EXPECT_FALSE(Parse(all, Picture, &error)) << args[0];
    EXPECT_THAT(error, HasSubstr("--size and --thumbnail-size cannot be given together"));
  }
  // In turn: a zero width, no height, a capital X, no width, a width too large, and a space inside
  // a number.
  for (const char* size : {"0x5", "640x", "640X480", "x480", "99999x10", "64 0x480"}) {
    std::string error;
    EXPECT_FALSE(Parse({"-o", "o.png", "--size", size, "a.t3g"}, Picture, &error)) << size;
    EXPECT_THAT(error, HasSubstr("--size wants WIDTHxHEIGHT"));
  }
}

// The forms getopt_long reads besides "--name VALUE": "--name=VALUE", "-oOUT", and a negative
// number as a value; after "--" even "--help" is a file.
TEST(ParseSceneJob, AttachedValuesAndTheEndOfOptions) {
  std::string error;
  // "-0" begins with a dash but follows --frames, so it is read as that option's value and gives
  // 0, which the range allows. The last "-o" stands after "--" and is therefore a file, neither a
  // second output nor an option without its value.
  auto job = Parse({"--rotate-x=-0.5", "-oout.png", "--size=64x48", "--fit", "a.t3g", "--frames",
                    "-0", "--", "--help", "-o"},
                   Picture, &error);
  ASSERT_TRUE(job) << error;
  EXPECT_EQ(job->OutputPath, "out.png");
  EXPECT_EQ(job->Width, 64);
  EXPECT_EQ(job->Height, 48);
  EXPECT_TRUE(job->Fit);
  EXPECT_FALSE(job->Thumbnail);
  EXPECT_FALSE(job->HelpRequested);
  ASSERT_EQ(job->Operations.size(), 2u);
  EXPECT_EQ(job->Operations[0].Angle, -0.5);
  EXPECT_EQ(job->Operations[1].Number, 0);
  EXPECT_EQ(job->Files, (std::vector<std::string>{"a.t3g", "--help", "-o"}));
  // Thumbnail records which option set the size, something Width and Height alone could not tell:
  // the job above, sized by --size, leaves it false.
  auto thumbnail = Parse({"--thumbnail-size", "128", "-o", "t.png", "a.t3g"}, Picture, &error);
  ASSERT_TRUE(thumbnail) << error;
  EXPECT_TRUE(thumbnail->Thumbnail);
}

// --help wins over whatever is missing or wrong after it; a mistake before it is still named.
TEST(ParseSceneJob, HelpStopsTheReading) {
  struct Case {
    std::vector<std::string> args;
    bool help;
  } cases[] = {
      {{"--help"}, true},
      {{"a.t3g", "--help", "--spin"}, true},
      {{"-o", "x", "--help", "-o", "y"}, true},
      {{"--spin", "--help"}, false},
      {{"--", "--help"}, false},
  };
  // A row expecting false passes if Parse refuses the arguments or if the flag is off. In "--
  // --help" the word is a file and no output is given, so the job is refused. In the true rows
  // reading ends at --help: the unknown --spin, the second -o and the absent output are not
  // reported.
  for (const Case& c : cases) {
    std::string error;
    auto job = Parse(c.args, NoPicture, &error);
    EXPECT_EQ(job && job->HelpRequested, c.help) << c.args.back() << ": " << error;
  }
}

TEST(ParseSceneJob, OptionMistakesNameTheOptionAsWritten) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"-o", "out.t3g", "-x", "a.t3g"}, "unknown option '-x'"},
      {{"-o", "out.t3g", "--spin=3", "a.t3g"}, "unknown option '--spin'"},
      {{"-o", "out.t3g", "--fit", "a.t3g"}, "unknown option '--fit'"},
      {{"a.t3g", "-o"}, "-o needs a value"},
      {{"a.t3g", "-o", "out.t3g", "--motion"}, "--motion needs a value"},
      {{"-o", "out.t3g", "--rotate-x=1,5", "a.t3g"},
       "--rotate-x wants an angle in radians, not '1,5'"},
      {{"-oout.t3g", "-o", "again.t3g", "a.t3g"}, "more than one output given"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, NoPicture, &error)) << c.error;
    // The whole message is compared here, not a part of it, so "--spin=3" has to be named without
    // its "=3".
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_FALSE(Parse({"-o", "o.png", "--fit=yes", "a.t3g"}, Picture, &error));
  EXPECT_EQ(error, "--fit takes no value");
}

// info's form: files and --help only, no output and no operations.
TEST(ParseSceneJob, TheFilesFormTakesFilesOnly) {
  std::string error;
  // With JobForm::Files a missing output is no mistake, and OutputPath stays empty. After "--" a
  // dashed name is a file in this form as well.
  auto job = Parse({"a.t3g", "--", "-b.t3g"}, NoPicture, &error, JobForm::Files);
  ASSERT_TRUE(job) << error;
  EXPECT_EQ(job->Files, (std::vector<std::string>{"a.t3g", "-b.t3g"}));
  EXPECT_EQ(job->OutputPath, "");
  auto help = Parse({"a.t3g", "-h"}, NoPicture, &error, JobForm::Files);
  ASSERT_TRUE(help) << error;
  EXPECT_TRUE(help->HelpRequested);
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "no file given"},
      {{"-o", "out.t3g", "a.t3g"}, "unknown option '-o'"},
      {{"--rotate-x", "1", "a.t3g"}, "unknown option '--rotate-x'"},
  };
  // "-o" and "--rotate-x", known to the scene form, are unknown here, so the refusal names the
  // option itself and not its value.
  for (const Case& c : cases) {
    EXPECT_FALSE(Parse(c.args, NoPicture, &error, JobForm::Files)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace kivo::cli
