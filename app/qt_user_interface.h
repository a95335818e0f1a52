#pragma once
// The user interface of commands as real Qt message boxes and file dialogs.

#include <QWidget>

#include "viewer/user_interface.h"

namespace kivo {

class QtUserInterface : public UserInterface {
 public:
  // Boxes and dialogs are centred on parent; nullptr centres them on the screen.
  explicit QtUserInterface(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  void ShowInformation(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  std::optional<std::string> ChooseOpenFile(const FileChoice& choice) override;
  std::optional<std::string> ChooseSaveFile(const FileChoice& choice) override;
  // The wait cursor over every window of the program, as desktop programs show work.
  void ShowBusy() override;
  void EndBusy() override;

 private:
  // The ordinary cursor over a box or dialog shown while a command works.
  class OrdinaryCursor;

  QWidget* parent_;
  int busy_ = 0;  // ShowBusy calls not yet ended
};

// Qt's filter text for a file choice: "Name (pattern)" per filter, ";;" between them.
QString QtFilterText(const FileChoice& choice);

}  // namespace kivo
