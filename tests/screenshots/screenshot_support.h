#pragma once
// What the programs that draw docs/images share: a user interface that shows no box (nothing is
// pressed while the pictures are taken; an error goes to standard error) and the output folder.

#include <QDir>
#include <QTextStream>
#include <optional>
#include <string>

#include "viewer/user_interface.h"

namespace kivo::screenshots {

class SilentUserInterface : public UserInterface {
 public:
  void ShowInformation(const std::string&) override {}
  void ShowError(const std::string& text) override { QTextStream(stderr) << text.c_str() << "\n"; }
  bool AskYesNo(const std::string&) override { return false; }
  std::optional<std::string> ChooseOpenFile(const FileChoice&) override { return {}; }
  std::optional<std::string> ChooseSaveFile(const FileChoice&) override { return {}; }
};

// The folder named by the program's one argument, made if missing; nothing (and a word on
// standard error) when the arguments are wrong or it cannot be made.
inline std::optional<QDir> OutputFolder(int argc, char** argv, const char* program) {
  if (argc != 2) {
    QTextStream(stderr) << "usage: " << program << " OUTPUT_FOLDER\n";
    return std::nullopt;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    QTextStream(stderr) << "cannot create " << folder.path() << "\n";
    return std::nullopt;
  }
  return folder;
}

}  // namespace kivo::screenshots
