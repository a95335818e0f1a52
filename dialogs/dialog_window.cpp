// The dialogs' shared helpers: their 8-point font, client sizes and placement, and the labels and
// edits they place by hand.
#include "dialogs/dialog_window.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace kivo {

QFont DialogFont() {
  // The substitution table is shared by the whole process, so it is filled once, on the first
  // call.
  static const bool substituted = [] {
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
         QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    return true;
  }();
  (void)substituted;
  QFont font(QStringLiteral("MS Sans Serif"));
  // 8 * 96 / 72 is 10.67, rounded to 11.
  font.setPixelSize(11);  // 8 pt at 96 dpi, whatever the screen reports
  return font;
}

void SetUpDialog(QDialog& dialog, const char* objectName, const QString& caption, QPoint position,
                 QSize client, bool fixedSize) {
  dialog.setObjectName(QString::fromLatin1(objectName));
  dialog.setWindowTitle(caption);
  // Must come before labels are placed: they inherit this font, and PlaceLabel measures their text
  // with it.
  dialog.setFont(DialogFont());
  if (fixedSize) {
    dialog.setFixedSize(client);
  } else {
    dialog.resize(client);
  }
  dialog.move(position);
}

QLabel* PlaceLabel(QWidget* parent, const char* objectName, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->adjustSize();
  label->move(x, y);
  return label;
}

QLineEdit* PlaceEdit(QWidget* parent, const char* objectName, int x, int y, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(objectName));
  edit->setGeometry(x, y, width, 21);
  return edit;
}

}  // namespace kivo
