// The viewer's UserInterface on real Qt: message boxes, file dialogs with the choices' filters,
// the wait cursor as the sign of work (the arrow over a box shown meanwhile).
#include "app/qt_user_interface.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kivo {
namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The dialog's preset file name; a pattern such as "*.t3g" only says what the filter says.
bool IsPattern(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

std::optional<std::string> RunFileDialog(QWidget* parent, const FileChoice& choice,
                                         QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  // The same dialog on every desktop; the save command asks before it overwrites, and the path
  // is taken as the user types it (no extension added).
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilter(QtFilterText(choice));
  // "scene.t3g" is preset as the name, while "*.t3g" would land in the name field as if it were a
  // file.
  if (!choice.InitialName.empty() && !IsPattern(choice.InitialName))
    dialog.selectFile(FromUtf8(choice.InitialName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Encoded the way Qt encodes file names for the system, so the result is a path in bytes and not
  // display text.
  return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

}  // namespace

// Remembers in pushed_ whether it pushed, so the destructor pops only its own push even if busy_
// has changed while the box was open. A copy would pop twice, hence no copying.
class QtUserInterface::OrdinaryCursor {
 public:
  explicit OrdinaryCursor(const QtUserInterface& ui) : pushed_(ui.busy_ > 0) {
    if (pushed_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~OrdinaryCursor() {
    if (pushed_) QApplication::restoreOverrideCursor();
  }
  OrdinaryCursor(const OrdinaryCursor&) = delete;
  OrdinaryCursor& operator=(const OrdinaryCursor&) = delete;

 private:
  bool pushed_;
};

void QtUserInterface::ShowBusy() {
  ++busy_;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUserInterface::EndBusy() {
  // An EndBusy without its ShowBusy must not pop a cursor that was set elsewhere.
  if (busy_ == 0) return;
  --busy_;
  QApplication::restoreOverrideCursor();
}

QString QtFilterText(const FileChoice& choice) {
  QStringList filters;
  for (const FileFilter& filter : choice.Filters) {
    filters << FromUtf8(filter.Name) + " (" + FromUtf8(filter.Pattern) + ")";
  }
  return filters.join(";;");
}

void QtUserInterface::ShowInformation(const std::string& text) {
  OrdinaryCursor cursor(*this);
  QMessageBox::information(parent_, "Информация", FromUtf8(text));
}

void QtUserInterface::ShowError(const std::string& text) {
  OrdinaryCursor cursor(*this);
  QMessageBox::critical(parent_, "Ошибка", FromUtf8(text));
}

bool QtUserInterface::AskYesNo(const std::string& text) {
  OrdinaryCursor cursor(*this);
  QMessageBox box(QMessageBox::Information, "Подтверждение", FromUtf8(text),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  // Only the labels change; the buttons keep their standard identity, which the comparison below
  // relies on.
  box.button(QMessageBox::Yes)->setText("Да");
  box.button(QMessageBox::No)->setText("Нет");
  // Esc or closing the box counts as No, since Qt takes the single No button as the escape button.
  return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtUserInterface::ChooseOpenFile(const FileChoice& choice) {
  OrdinaryCursor cursor(*this);
  return RunFileDialog(parent_, choice, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtUserInterface::ChooseSaveFile(const FileChoice& choice) {
  OrdinaryCursor cursor(*this);
  return RunFileDialog(parent_, choice, QFileDialog::AcceptSave);
}

}  // namespace kivo
