// The one reading of a t3g command's arguments, by glibc's getopt_long over the command's rows.

#include "cli/command_options.h"

#include <getopt.h>

#include "cli/command_errors.h"
#include "cli/scene_job.h"

namespace kivo::cli {
namespace {

constexpr int HelpCode = 'h';
// getopt_long's code of the option at index i of the command's rows, for those without a short
// form; above every character, so that getopt's own codes ('?', ':', 1) never collide.
constexpr int FirstLongCode = 1000;

// The option's name as the user wrote it, for messages: "-o", "--rotate-x".
std::string WrittenName(const char* arg) {
  std::string name = arg ? arg : "";
  const std::size_t equals = name.find('=');
  if (name.rfind("--", 0) == 0 && equals != std::string::npos) name.resize(equals);
  return name;
}

std::string ShortName(int code) { return std::string("-") + static_cast<char>(code); }

int CodeOf(std::span<const CommandOption> options, std::size_t i) {
  return options[i].ShortName != 0 ? options[i].ShortName : FirstLongCode + static_cast<int>(i);
}

const CommandOption* OptionOfCode(std::span<const CommandOption> options, int code) {
  for (std::size_t i = 0; i < options.size(); ++i)
    if (CodeOf(options, i) == code) return &options[i];
  return nullptr;
}

// getopt_long's tables: the long options with a closing null, the short ones as a string.
struct GetoptTables {
  std::vector<option> Long;
  std::string Short = "-:";  // files in place, in order; ':' for a missing value
};

GetoptTables MakeTables(std::span<const CommandOption> options) {
  GetoptTables tables;
  tables.Long.push_back({"help", no_argument, nullptr, HelpCode});
  tables.Short += static_cast<char>(HelpCode);
  for (std::size_t i = 0; i < options.size(); ++i) {
    const CommandOption& o = options[i];
    tables.Long.push_back(
        {o.LongName, o.TakesValue ? required_argument : no_argument, nullptr, CodeOf(options, i)});
    if (o.ShortName != 0) {
      tables.Short += o.ShortName;
      if (o.TakesValue) tables.Short += ':';
    }
  }
  tables.Long.push_back({nullptr, 0, nullptr, 0});
  return tables;
}

[[noreturn]] void RefuseOption(int code, const char* written) {
  if (code == ':') {
    throw UsageError((optopt > 0 && optopt < 128 ? ShortName(optopt) : WrittenName(written)) +
                     " needs a value");
  }
  if (optopt >= 128) throw UsageError(WrittenName(written) + " takes no value");
  throw UsageError("unknown option '" + (optopt > 0 ? ShortName(optopt) : WrittenName(written)) +
                   "'");
}

}  // namespace

std::vector<std::string> ParseOptions(const Arguments& args, std::span<const CommandOption> options,
                                      SceneJob& job) {
  // getopt_long wants a writable argv with the program's name first and a closing null.
  std::vector<std::string> words;
  words.reserve(args.size() + 1);
  words.push_back("t3g");
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const GetoptTables tables = MakeTables(options);

  std::vector<std::string> files;
  opterr = 0;  // the messages are ours
  optind = 0;  // a fresh scan: glibc starts again from the first argument
  const int argc = static_cast<int>(argv.size()) - 1;
  for (;;) {
    const int code =
        getopt_long(argc, argv.data(), tables.Short.c_str(), tables.Long.data(), nullptr);
    if (code == -1) break;
    const char* written = argv[optind - 1];
    if (code == 1) {
      files.emplace_back(optarg);
      continue;
    }
    if (code == '?' || code == ':') RefuseOption(code, written);
    if (code == HelpCode) {
      job.HelpRequested = true;  // nothing after it matters
      return files;
    }
    // For "-oFILE" and "--output FILE" alike the option's own word is the one before optarg.
    std::string name = optarg && written == optarg && optind >= 2 ? argv[optind - 2] : written;
    name = WrittenName(name.c_str());
    if (name.size() > 2 && name[0] == '-' && name[1] != '-') name.resize(2);
    OptionOfCode(options, code)->Take(name, optarg ? optarg : "", job);
  }
  // After "--" every remaining argument is a file.
  for (int i = optind; i < argc; ++i) files.emplace_back(argv[i]);
  return files;
}

}  // namespace kivo::cli
