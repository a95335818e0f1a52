// Tests of the material dialog: its creation sets the material; a press rewrites all six factors.
#include "dialogs/material_dialog.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <memory>
#include <string>

#include "tests/dialogs/widget_test_support.h"

namespace kivo {
namespace {

using test::Find;

// Creates the dialog on a MaterialSettings of the test's own, presses its bars and compares the
// whole struct. Bar n stands for the nth factor, and a press at pixel x gives x / 100. The factors
// flow one way, from bars to struct, so a value put into the struct afterwards lasts only until
// the next press.
QProgressBar* Bar(QWidget& dialog, int n) {
  return Find<QProgressBar>(dialog, ("ProgressBar" + std::to_string(n)).c_str());
}

TEST(MaterialDialog, CreationSetsTheMaterialWithoutShowing) {
  MaterialSettings material;
  MaterialDialog dialog(material);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(material, StartupMaterial());
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Материал");
  EXPECT_EQ(dialog.toolTip().toStdString(), "Рассеянное освещение");
  const char* hints[] = {"Рассеянное освещение", "Диффузное освещение", "Зеркальное освещение",
                         "Самосвечение",         "Прозрачность",        "Зеркальность"};
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(Bar(dialog, n)->toolTip().toStdString(), hints[n - 1]) << n;
    // The bars stand 24 pixels apart, so bar 6 starts at 16 + 24 * 5 = 136.
    EXPECT_EQ(Bar(dialog, n)->geometry(), QRect(16, 16 + 24 * (n - 1), 100, 16)) << n;
  }
}

TEST(MaterialDialog, APressRewritesAllSixFactors) {
  struct Case {
    int bar;
    int x;
    MaterialSettings expected;
  };
  // In each row only the pressed bar's factor leaves its start value: bar 6 at 80 gives 0.8 in the
  // last place.
  const Case cases[] = {
      {6, 80, {0.3f, 0.9f, 0.8f, 0.1f, 0.5f, 0.8f}},
      {5, 0, {0.3f, 0.9f, 0.8f, 0.1f, 0.0f, 0.5f}},  // the left edge: fully transparent
      {1, 99, {0.99f, 0.9f, 0.8f, 0.1f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    MaterialSettings material;
    MaterialDialog dialog(material);
    test::ShowAndWait(dialog);
    // Without this, five factors would already be right before the press, and a press that wrote
    // only its own factor would pass.
    material = MaterialSettings{0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f};  // not what the bars say
    test::PressBarAt(Bar(dialog, c.bar), c.x);
    EXPECT_EQ(Bar(dialog, c.bar)->value(), c.x);
    EXPECT_EQ(material, c.expected);
  }
}

}  // namespace
}  // namespace kivo
