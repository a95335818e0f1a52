// Lays out the about dialog: its credit lines, picture, notice and year, placed by pixel.
#include "dialogs/about_dialog.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>

#include "dialogs/dialog_window.h"

namespace kivo {
namespace {

// Twelve lines: a heading, then three short paragraphs with blank lines between them.
const char* const NoticeText[] = {
    "Внимание!",
    "",
    "Эта версия программы создана, чтобы отработать приёмы работы с трёхмерными",
    "файлами в оконной среде на основе OpenGL.",
    "",
    "Программа предназначена для опытов с OpenGL: меняйте параметры источников",
    "света и свойства материала и смотрите, что получается.",
    "",
    "Программа не задумывалась как законченный продукт,",
    "поэтому в ней возможны ошибки.",
    "Ошибки эти безвредны, и автор заранее",
    "приносит за них извинения.",
};

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  SetUpDialog(*this, "Form4", QStringLiteral("О программе"), {200, 108}, ClientOf({544, 375}),
              /*fixedSize=*/false);

  // One credit line in two halves.
  PlaceLabel(this, "Label1", QStringLiteral("Программа подготовлена в лаборатории трёхмерной"), 16,
             8);
  PlaceLabel(this, "Label2", QStringLiteral("графики и моделирования"), 304, 8);
  PlaceLabel(this, "Label3", QStringLiteral("Автор: группа разработчиков Kivo"), 152, 88);

  // Shown from its top left corner at its own size, cut to the box.
  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("Image1"));
  image->setGeometry(368, 24, 129, 129);
  image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  image->setScaledContents(false);
  image->setPixmap(QPixmap(QStringLiteral(":/kivo/about.bmp")));

  auto* memo = new QPlainTextEdit(this);
  memo->setObjectName(QStringLiteral("Memo1"));
  memo->setGeometry(8, 160, 513, 153);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Without scroll bars all twelve lines must fit: a margin of one pixel and the stand-in face
  // one pixel smaller, whose lines are taller than those of the dialogs' own face.
  memo->document()->setDocumentMargin(1);
  QFont memoFont = DialogFont();
  memoFont.setPixelSize(10);
  memo->setFont(memoFont);
  QStringList lines;
  for (const char* line : NoticeText) lines << QString::fromUtf8(line);
  memo->setPlainText(lines.join(QLatin1Char('\n')));

  PlaceLabel(this, "Label4", QStringLiteral("2002"), 256, 328);
}

}  // namespace kivo
