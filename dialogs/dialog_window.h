#pragma once
// Shared set-up of the dialog windows: pixel layout for 96 dpi with the dialogs' 8-point font,
// window placement, and the small controls every dialog places by hand.

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

namespace kivo {

// The windows are laid out for a classic frame: 4-pixel borders and a 19-pixel caption. Where a
// window's outer size is given, its client area is that size less this frame; the window
// manager adds its own frame around it.
inline constexpr QSize ClassicFrame{8, 27};
inline QSize ClientOf(QSize outer) { return outer - ClassicFrame; }

// The dialogs' font: "MS Sans Serif" 8 pt at 96 dpi (11 pixels), with narrow sans-serif
// stand-ins that carry Cyrillic where that face is missing.
QFont DialogFont();

// Caption, object name, font, screen position (of the frame) and client size of a dialog.
// A fixed window cannot be resized; the others can, as an ordinary border allows.
void SetUpDialog(QDialog& dialog, const char* objectName, const QString& caption, QPoint position,
                 QSize client, bool fixedSize);

// A label sized to its text at (x, y) of its parent.
QLabel* PlaceLabel(QWidget* parent, const char* objectName, const QString& text, int x, int y);
// A one-line edit of the standard height 21 at (x, y) of its parent.
QLineEdit* PlaceEdit(QWidget* parent, const char* objectName, int x, int y, int width);

}  // namespace kivo
