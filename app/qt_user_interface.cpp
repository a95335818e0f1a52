#include "app/qt_user_interface.h"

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
  if (!choice.InitialName.empty() && !IsPattern(choice.InitialName))
    dialog.selectFile(FromUtf8(choice.InitialName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

}  // namespace

QString QtFilterText(const FileChoice& choice) {
  QStringList filters;
  for (const FileFilter& filter : choice.Filters) {
    filters << FromUtf8(filter.Name) + " (" + FromUtf8(filter.Pattern) + ")";
  }
  return filters.join(";;");
}

void QtUserInterface::ShowInformation(const std::string& text) {
  QMessageBox::information(parent_, "Информация", FromUtf8(text));
}

void QtUserInterface::ShowError(const std::string& text) {
  QMessageBox::critical(parent_, "Ошибка", FromUtf8(text));
}

bool QtUserInterface::AskYesNo(const std::string& text) {
  QMessageBox box(QMessageBox::Information, "Подтверждение", FromUtf8(text),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  box.button(QMessageBox::Yes)->setText("Да");
  box.button(QMessageBox::No)->setText("Нет");
  return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtUserInterface::ChooseOpenFile(const FileChoice& choice) {
  return RunFileDialog(parent_, choice, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtUserInterface::ChooseSaveFile(const FileChoice& choice) {
  return RunFileDialog(parent_, choice, QFileDialog::AcceptSave);
}

}  // namespace kivo
