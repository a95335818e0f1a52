// The progress bar that works as a slider: a press sets its position, a double click is a press.
#include "dialogs/press_bar.h"

#include <QMouseEvent>

#include "viewer/slider_press.h"

namespace kivo {

PressBar::PressBar(QWidget* parent, const char* objectName, int x, int y, int startPosition,
                   const QString& hint)
    : QProgressBar(parent) {
  setObjectName(QString::fromLatin1(objectName));
  setRange(0, 100);
  setValue(startPosition);
  setTextVisible(false);
  setGeometry(x, y, SliderWidth, 16);
  if (!hint.isEmpty()) setToolTip(hint);
}

void PressBar::mousePressEvent(QMouseEvent* event) {
  PressAt(event->position().x());
  event->accept();
}

void PressBar::mouseDoubleClickEvent(QMouseEvent* event) {
  PressAt(event->position().x());
  event->accept();
}

void PressBar::PressAt(double pixelOffset) {
  // Set before the signal, so a directly connected slot already reads the new value; pressing the
  // same position again still emits Pressed.
  setValue(SliderPositionFromPress(pixelOffset));
  emit Pressed();
}

}  // namespace kivo
