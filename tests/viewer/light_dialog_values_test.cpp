// The light dialog's values: controls to lights, lights to edits, the record after a frame.
#include "viewer/light_dialog_values.h"

#include <gtest/gtest.h>

#include "viewer/slider_press.h"

namespace kivo {
namespace {

// The controls as the dialog shows them right after creation.
LightDialogControls StartControls() {
  LightDialogControls controls;
  // Three bars each for ambient, diffuse and specular, then one for alpha. A position counts
  // hundredths: 10 gives 0.1, 50 gives 0.5 and 70 gives 0.7.
  controls.BarPositions = {10, 10, 10, 50, 50, 50, 70, 70, 70, 0};
  // Four position edits, three for the spot direction, then the exponent and the cutoff; the tests
  // below rely on these indices, as with 8 for the cutoff.
  controls.EditTexts = {"0", "0", "1000", "-1", "0", "0", "-1", "50", "50"};
  return controls;
}

TEST(FillLightDialog, ShowsTheEditedLightWithWAsMinusOne) {
  LightSettings lights;
  std::array<std::string, LightEditCount> texts = FillLightDialog(lights);
  EXPECT_EQ(texts, StartControls().EditTexts);
  // Filling changes the edited light as well as giving texts: its W becomes -1.
  EXPECT_EQ(lights.EditedLight.Position[3], -1.0f);

  lights.EditedLight.Position[0] = 0.1f;
  lights.EditedLight.SpotCutoff = 180.0f;
  // A W of 0 is still shown as "-1", so this text does not follow the value held before the call.
  lights.EditedLight.Position[3] = 0.0f;
  texts = FillLightDialog(lights);
  EXPECT_EQ(texts[0], "0.100000001490116");  // always ".", whatever the locale
  EXPECT_EQ(texts[3], "-1");
  EXPECT_EQ(texts[8], "180");
}

// Only the edited light takes the new W; the three numbered lights stay as they are until the
// controls are read.
TEST(FillLightDialog, LeavesTheLightsAlone) {
  LightSettings lights;
  LightSettings before = lights;
  FillLightDialog(lights);
  EXPECT_EQ(lights.Light(1), before.Light(1));
  EXPECT_EQ(lights.Light(2), before.Light(2));
  EXPECT_EQ(lights.Light(3), before.Light(3));
}

TEST(ReadLightDialog, FirstChangeGivesTheSelectedLightTheBarsColoursAndWMinusOne) {
  LightSettings lights;
  FillLightDialog(lights);
  ReadLightDialog(StartControls(), lights);
  const LightSource& light = lights.Light(1);
  EXPECT_TRUE(light.Enabled);
  EXPECT_EQ(light.Ambient, (Rgb{0.1f, 0.1f, 0.1f}));
  EXPECT_EQ(light.Diffuse, (Rgb{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(light.Specular, (Rgb{0.7f, 0.7f, 0.7f}));
  EXPECT_EQ(light.Alpha, 0.0f);
  EXPECT_EQ(light.Position[0], 0.0f);
  EXPECT_EQ(light.Position[2], 1000.0f);
  EXPECT_EQ(light.Position[3], -1.0f);
  EXPECT_EQ(light.SpotDirection[2], -1.0f);
  EXPECT_EQ(light.SpotExponent, 50.0f);
  EXPECT_EQ(light.SpotCutoff, 50.0f);
  // A freshly made LightSettings supplies the startup values to compare with, so a write to a
  // light that is not selected would show.
  EXPECT_EQ(lights.Light(2), LightSettings().Light(2));
  EXPECT_EQ(lights.Light(3), LightSettings().Light(3));
}

TEST(ReadLightDialog, WritesTheSelectedLightOnlyAndKeepsItsSwitch) {
  for (int source : {1, 2, 3}) {
    SCOPED_TRACE(source);
    LightSettings lights;
    lights.SelectedSource = source;
    LightDialogControls controls = StartControls();
    // Bar 4 is the green of the diffuse colour, so position 37 has to come out as 0.37.
    controls.BarPositions[4] = 37;
    controls.EditTexts[8] = "120";  // out of range for OpenGL, passed on all the same
    ReadLightDialog(controls, lights);
    for (int other = 1; other <= 3; ++other) {
      if (other == source) continue;
      EXPECT_EQ(lights.Light(other), LightSettings().Light(other));
    }
    const LightSource& light = lights.Light(source);
    EXPECT_EQ(light.Enabled, LightSettings().Light(source).Enabled);
    EXPECT_EQ(light.Diffuse.G, 0.37f);
    EXPECT_EQ(light.SpotCutoff, 120.0f);
    // The selected light equals the edited one in all but its switch. The expected copy therefore
    // takes Enabled from the light itself before the two are compared whole.
    LightSource expected = lights.EditedLight;
    expected.Enabled = light.Enabled;
    EXPECT_EQ(light, expected);
  }
}

TEST(ReadLightDialog, ABadTextKeepsItsFieldAndTheOthersApply) {
  const char* badTexts[] = {"1,5", "", "-", "1e", "12abc", "12.5 "};
  for (const char* bad : badTexts) {
    SCOPED_TRACE(bad);
    LightSettings lights;
    // 7 differs from the 0 that this edit starts with, so a kept value can be told from one reset
    // to zero.
    lights.EditedLight.Position[0] = 7.0f;
    LightDialogControls controls = StartControls();
    controls.EditTexts[0] = bad;
    controls.EditTexts[1] = "  12.5";
    ReadLightDialog(controls, lights);
    EXPECT_EQ(lights.EditedLight.Position[0], 7.0f);
    // The kept value reaches the selected light too: a bad text blocks only its own edit, and the
    // copy to the light still takes place.
    EXPECT_EQ(lights.Light(1).Position[0], 7.0f);
    EXPECT_EQ(lights.Light(1).Position[1], 12.5f);
  }
}

TEST(ReadLightDialog, AValueFilledInReadsBackUnchanged) {
  // Fractional values written into the edits must survive the next change of any control.
  LightSettings lights;
  lights.EditedLight.Position[0] = 0.1f;
  lights.EditedLight.SpotDirection[1] = -0.7071f;
  lights.EditedLight.SpotExponent = 12.75f;
  // Only the edit texts come from the filled dialog; the bars keep their starting positions,
  // because the colours are not under test here.
  LightDialogControls controls = StartControls();
  controls.EditTexts = FillLightDialog(lights);
  ReadLightDialog(controls, lights);
  EXPECT_EQ(lights.Light(1).Position[0], 0.1f);
  EXPECT_EQ(lights.Light(1).SpotDirection[1], -0.7071f);
  EXPECT_EQ(lights.Light(1).SpotExponent, 12.75f);
}

// After each tick's frame the dialog's record is the highest-numbered enabled light, whole
// (Enabled included), or stays as it was when no light is on.
TEST(CopyLastEnabledLight, TakesTheHighestNumberedEnabledLight) {
  struct Case {
    const char* name;
    bool enabled[3];
    int copied;  // 0: the record is left as it was
  };
  const Case cases[] = {
      {"the defaults", {true, false, false}, 1}, {"one and three", {true, false, true}, 3},
      {"two alone", {false, true, false}, 2},    {"all three", {true, true, true}, 3},
      {"none", {false, false, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LightSettings lights;
    for (int i = 1; i <= 3; ++i) {
      // The array counts from 0 and the lights from 1. The exponent and X get different values for
      // each light, such as 30 and -750 for light 3, so a copy from the wrong light fails the
      // comparison.
      lights.Light(i).Enabled = c.enabled[i - 1];
      lights.Light(i).SpotExponent = 10.0f * i;
      lights.Light(i).Position[0] = -250.0f * i;
    }
    lights.EditedLight.Position[3] = -1.0f;  // what the light dialog leaves there
    lights.EditedLight.SpotExponent = 3.0f;
    // Copied beforehand because the call may overwrite the record. With no light on, this is what
    // must still be there.
    const LightSource before = lights.EditedLight;
    CopyLastEnabledLight(lights);
    EXPECT_EQ(lights.EditedLight, c.copied ? lights.Light(c.copied) : before);
  }
}

struct PressCase {
  double offset;
  int position;
};

TEST(SliderPositionFromPress, IsThePixelOffsetWithinTheRange) {
  // Fractions are cut off and not rounded, so 37.9 gives 37. Offsets past the ends stop at 0 and
  // 100.
  const PressCase cases[] = {{0, 0},     {37, 37},   {37.9, 37}, {99, 99},
                             {100, 100}, {250, 100}, {-3, 0},    {0.5, 0}};
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(SliderPositionFromPress(c.offset), c.position);
  }
  EXPECT_EQ(SliderValue(37), 0.37f);
  EXPECT_EQ(SliderValue(0), 0.0f);
  EXPECT_EQ(SliderValue(100), 1.0f);
}

}  // namespace
}  // namespace kivo
