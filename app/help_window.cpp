// The F1 help window: the built-in Russian help page shown in a text browser of our own.
#include "app/help_window.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kivo {

QString HelpWindow::HelpText() {
  QFile file(":/help/kivo_help.html");
  // An unopenable resource yields this message as the page, so the window still opens.
  if (!file.open(QIODevice::ReadOnly)) return "Справка не найдена.";
  return QString::fromUtf8(file.readAll());
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("HelpWindow");
  setWindowTitle("KIVO: справка");
  setModal(false);
  auto* text = new QTextBrowser(this);
  text->setObjectName("HelpText");
  text->setOpenExternalLinks(false);
  text->setHtml(HelpText());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text);
  resize(560, 520);
}

}  // namespace kivo
