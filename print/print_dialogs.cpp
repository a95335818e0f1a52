// Qt's print and page set-up dialogs behind the PrintDialogs seam.
#include "print/print_dialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

namespace kivo {

bool QtPrintDialogs::ChoosePrinter(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName("PrintDialog1");
  return dialog.exec() == QDialog::Accepted;
}

void QtPrintDialogs::SetUpPrinter(QPrinter& printer, QWidget* parent) {
  QPageSetupDialog dialog(&printer, parent);
  dialog.setObjectName("PrinterSetupDialog1");
  dialog.exec();
}

}  // namespace kivo
