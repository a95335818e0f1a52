#pragma once
// What commands need from the user, without Qt: message boxes, a yes/no question and the file
// choices. The viewer shows real boxes and dialogs; tests script the answers and record the texts.
// All texts are UTF-8.

#include <optional>
#include <string>
#include <vector>

namespace kivo {

struct FileFilter {
  std::string Name;     // e.g. "Все"
  std::string Pattern;  // e.g. "*.*"
};

struct FileChoice {
  std::string InitialName;          // e.g. "*.t3g"
  std::vector<FileFilter> Filters;  // in the order shown, the first selected
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  virtual void ShowInformation(const std::string& text) = 0;
  virtual void ShowError(const std::string& text) = 0;
  // True for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseOpenFile(const FileChoice& choice) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const FileChoice& choice) = 0;
  // The sign that a command is at work (the viewer's wait cursor), from ShowBusy to the EndBusy
  // that matches it; the pairs may nest. Hold one through BusyScope (viewer/busy_scope.h). A box
  // or question shown meanwhile is answered with the ordinary cursor. An interface with no such
  // sign leaves them empty.
  virtual void ShowBusy() {}
  virtual void EndBusy() {}
};

}  // namespace kivo
