#pragma once
// A progress bar used as a slider: a press with any mouse button sets the position to the
// press's pixel offset from the left edge (0..100) and tells the dialog; dragging does nothing.

#include <QProgressBar>

namespace kivo {

class PressBar : public QProgressBar {
  Q_OBJECT

 public:
  // A 100 x 16 bar with the range 0..100 at (x, y) of its parent.
  PressBar(QWidget* parent, const char* objectName, int x, int y, int startPosition,
           const QString& hint = QString());

 signals:
  // After the position has been set by a press.
  void Pressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  // The second press of a double click is a press too.
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void PressAt(double pixelOffset);
};

}  // namespace kivo
