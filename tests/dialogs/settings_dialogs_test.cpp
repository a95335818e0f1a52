// The settings dialogs made at start-up: hidden, placed, and with their start effects.
#include "dialogs/settings_dialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "dialogs/about_dialog.h"
#include "dialogs/control_mode_dialog.h"
#include "dialogs/light_dialog.h"
#include "dialogs/material_dialog.h"
#include "dialogs/modification_dialog.h"
#include "tests/dialogs/widget_test_support.h"
#include "tests/support/scripted_user_interface.h"

namespace kivo {
namespace {

TEST(SettingsDialogs, CreatedHiddenWithTheirStartEffects) {
  LightSettings lights;
  MaterialSettings material;  // the storage's 0.5 each
  ControlMode mode = StartControlMode;
  Scene scene;
  test::ScriptedUserInterface ui;
  QWidget mainWindow;
  SettingsDialogs dialogs(lights, material, mode, scene, ui, &mainWindow);
  for (QDialog* dialog :
       {static_cast<QDialog*>(dialogs.Lights), static_cast<QDialog*>(dialogs.MaterialFactors),
        static_cast<QDialog*>(dialogs.ControlModeChoice), static_cast<QDialog*>(dialogs.About),
        static_cast<QDialog*>(dialogs.Modification)}) {
    EXPECT_FALSE(dialog->isVisible()) << dialog->objectName().toStdString();
    EXPECT_EQ(dialog->parent(), &mainWindow);
  }
  EXPECT_EQ(material, StartupMaterial());
  EXPECT_EQ(lights.EditedLight.Position[3], -1.0f);
  EXPECT_EQ(test::Find<QLineEdit>(*dialogs.Lights, "Edit4")->text().toStdString(), "-1");
  EXPECT_EQ(mode, StartControlMode);
  // Shown at their own places, not centred over the main window.
  dialogs.Modification->show();
  EXPECT_EQ(dialogs.Modification->pos(), QPoint(200, 108));
  dialogs.Modification->hide();
}

}  // namespace
}  // namespace kivo
