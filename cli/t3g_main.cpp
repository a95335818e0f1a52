// t3g: the scene operations of Kivo without a window.

#include <clocale>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "platform/file_size_signal.h"
#include "platform/heap_settings.h"

namespace {

constexpr const char* VersionText = "t3g (Kivo) " KIVO_VERSION "\n";

}  // namespace

int main(int argc, char** argv) {
  kivo::IgnoreFileSizeSignal();
  kivo::KeepFreedMemoryForReuse();
  kivo::UseOneHeapArenaWhereAddressSpaceIsBounded();
  kivo::BackHeapWithLargePages();
  // Dates in saved files follow the user's formats; numbers never depend on the locale.
  std::setlocale(LC_TIME, "");
  kivo::cli::Arguments args(argv + 1, argv + argc);
  if (args.empty()) {
    kivo::cli::PrintUsage(std::cerr);
    return static_cast<int>(kivo::cli::ExitStatus::NotDone);
  }
  // The command comes first; before it only the tool's own options.
  const std::string command = args.front();
  if (command == "--help" || command == "-h" || command == "help") {
    kivo::cli::PrintUsage(std::cout);
    return static_cast<int>(kivo::cli::ExitStatus::Done);
  }
  if (command == "--version" || command == "-V") {
    std::cout << VersionText;
    return static_cast<int>(kivo::cli::ExitStatus::Done);
  }
  args.erase(args.begin());
  if (const kivo::cli::CommandRow* row = kivo::cli::FindCommand(command))
    return static_cast<int>(kivo::cli::RunCommand(*row, args));
  if (!command.empty() && command[0] == '-') {
    std::cerr << "t3g: unknown option '" << command << "' (see t3g --help)\n";
  } else {
    std::cerr << "t3g: unknown command '" << command << "' (see t3g --help)\n";
  }
  return static_cast<int>(kivo::cli::ExitStatus::NotDone);
}
