#pragma once
// Helpers for the dialogs' widget tests: finding controls by name, pressing and typing.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/support/fake_timer.h"
#include "viewer/user_interface.h"
#include "viewer/view_timer.h"

namespace kivo::test {

// The control of the given name and type; fails the test when there is none.
template <typename Control>
Control* Find(QWidget& dialog, const char* name) {
  auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

inline void ShowAndWait(QWidget& dialog) {
  dialog.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

// A press with the given button at a pixel offset from the bar's left edge, half way down.
inline void PressBarAt(QProgressBar* bar, int x, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(bar, button, Qt::NoModifier, QPoint(x, bar->height() / 2));
  QTest::mouseRelease(bar, button, Qt::NoModifier, QPoint(x, bar->height() / 2));
}

// Replaces an edit's text and presses Enter in it.
inline void TypeAndEnter(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  edit->setText(text);
  QTest::keyClick(edit, Qt::Key_Return);
}

inline std::string Text(QLineEdit* edit) { return edit->text().toStdString(); }

// Runs `whileOpen` once the dialog's modal loop is running.
inline void WhenModal(QDialog& dialog, std::function<void()> whileOpen) {
  QTimer::singleShot(0, &dialog, [&dialog, whileOpen] {
    EXPECT_TRUE(dialog.isVisible());
    whileOpen();
  });
}

}  // namespace kivo::test
