#pragma once
// The viewer's help, opened with F1: a window of our own that shows the Russian help text kept
// in resources/help/kivo_help.html (built into the program).

#include <QDialog>

namespace kivo {

class HelpWindow : public QDialog {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  // The help text as HTML.
  static QString HelpText();
};

}  // namespace kivo
