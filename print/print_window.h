#pragma once
// The print window "Печать": printer set-up, the print type and the print of the latest capture.
// Created once at start-up and shown modeless by the print command; closing it only hides it.

#include <QPrinter>
#include <QStringList>
#include <QWidget>

#include "print/capture.h"
#include "print/print_dialogs.h"
#include "print/print_page.h"
#include "print/working_files.h"
#include "viewer/user_interface.h"
#include "viewer/view_timer.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kivo {

class PrintWindow : public QWidget {
  Q_OBJECT

 public:
  // emblemFolders: where the emblems are looked for, in order (the program passes
  // EmblemFolders(): the program's folder, its data folder, then the current one).
  PrintWindow(UserInterface& ui, PrintDialogs& dialogs, QStringList emblemFolders,
              QWidget* parent = nullptr);
  ~PrintWindow() override;

  // Takes a new capture and shows the window (modeless).
  void ShowCapture(const CapturedView& view);

  // Where the captures are written.
  PrintWorkingFolder& WorkingFolder() { return workingFolder_; }
  PrintType SelectedPrintType() const;

  // "Настройка": the page set-up dialog.
  void SetUpPage();
  // "Печать": the print dialog, then the page; the window closes unless the print failed.
  void Print();

  QPushButton* SetUpButton = nullptr;
  QGroupBox* PrintTypeGroup = nullptr;
  QRadioButton* AsIsButton = nullptr;
  QRadioButton* WhiteBackgroundButton = nullptr;
  QPushButton* PrintButton = nullptr;
  QLabel* CaptureImage = nullptr;

 private:
  UserInterface& ui_;
  PrintDialogs& dialogs_;
  QPrinter printer_;
  PrintWorkingFolder workingFolder_;
  QStringList emblemFolders_;
  CapturedView capture_;
};

// The print command of the main window: the timer off while it works, the client area as drawn
// captured and written as "temp1.bmp", the print window shown. An error (the bitmap cannot be
// written) is shown in an error box and the print window stays hidden; the timer is started
// again however the command ends, so the view never stays frozen.
void PrintView(ViewTimer& timer, const QImage& clientArea, PrintWindow& printWindow,
               UserInterface& ui);

}  // namespace kivo
