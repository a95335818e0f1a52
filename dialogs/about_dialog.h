#pragma once
// The about dialog "О программе": credit lines, a picture, a notice on what the program is for,
// the year. No buttons and no handlers of its own; it is closed by its title bar.

#include <QDialog>

namespace kivo {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace kivo
