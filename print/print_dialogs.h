#pragma once
// The two printer dialogs of the print window, behind a seam so tests can stand in for the user.

#include <QPrinter>
#include <QWidget>

namespace kivo {

class PrintDialogs {
 public:
  virtual ~PrintDialogs() = default;
  // The platform's print dialog; false when the user cancelled it.
  virtual bool ChoosePrinter(QPrinter& printer, QWidget* parent) = 0;
  // The printer set-up dialog; what the user sets applies to the next print.
  virtual void SetUpPrinter(QPrinter& printer, QWidget* parent) = 0;
};

// Qt's print dialog and page set-up dialog.
class QtPrintDialogs : public PrintDialogs {
 public:
  bool ChoosePrinter(QPrinter& printer, QWidget* parent) override;
  void SetUpPrinter(QPrinter& printer, QWidget* parent) override;
};

}  // namespace kivo
