// The light sources dialog's values, apart from the widgets.
#include "viewer/light_dialog_values.h"

#include <optional>

#include "viewer/dialog_numbers.h"
#include "viewer/slider_press.h"

namespace kivo {
namespace {

// The fields behind the edits, in the edits' order.
std::array<float*, LightEditCount> EditFields(LightSource& light) {
  // Pointers into the caller's light, so one list serves both writing in ReadLightDialog and
  // reading in FillLightDialog. They hold only as long as that light does, and reordering them
  // would swap values between edits.
  return {&light.Position[0],      &light.Position[1],      &light.Position[2],
          &light.Position[3],      &light.SpotDirection[0], &light.SpotDirection[1],
          &light.SpotDirection[2], &light.SpotExponent,     &light.SpotCutoff};
}

std::array<float*, LightBarCount> BarFields(LightSource& light) {
  return {&light.Ambient.R,  &light.Ambient.G, &light.Ambient.B,  &light.Diffuse.R,
          &light.Diffuse.G,  &light.Diffuse.B, &light.Specular.R, &light.Specular.G,
          &light.Specular.B, &light.Alpha};
}

}  // namespace

void ReadLightDialog(const LightDialogControls& controls, LightSettings& lights) {
  LightSource& edited = lights.EditedLight;
  std::array<float*, LightBarCount> bars = BarFields(edited);
  // Bars always overwrite their fields, while an edit below does so only if its text parses.
  for (int i = 0; i < LightBarCount; ++i) *bars[i] = SliderValue(controls.BarPositions[i]);
  std::array<float*, LightEditCount> edits = EditFields(edited);
  for (int i = 0; i < LightEditCount; ++i) {
    if (std::optional<float> value = ParseDialogReal(controls.EditTexts[i])) *edits[i] = *value;
  }
  LightSource& target = lights.Light(lights.SelectedSource);
  // The assignment copies the whole record, Enabled included, and EditedLight may carry another
  // light's flag after CopyLastEnabledLight. The target's own flag is therefore kept aside and put
  // back.
  bool enabled = target.Enabled;
  target = edited;
  target.Enabled = enabled;
}

void CopyLastEnabledLight(LightSettings& lights) {
  // Counts down and stops at the first hit: with lights 1 and 3 on, light 3 is copied.
  for (int i = 3; i >= 1; --i) {
    if (lights.Light(i).Enabled) {
      lights.EditedLight = lights.Light(i);
      return;
    }
  }
}

std::array<std::string, LightEditCount> FillLightDialog(LightSettings& lights) {
  // Must precede the formatting loop, so that the fourth text reads "-1". ReadLightDialog then
  // parses that text back into W and passes it on to the selected light.
  lights.EditedLight.Position[3] = -1.0f;
  std::array<float*, LightEditCount> fields = EditFields(lights.EditedLight);
  std::array<std::string, LightEditCount> texts;
  for (int i = 0; i < LightEditCount; ++i) texts[i] = FormatDialogReal(*fields[i]);
  return texts;
}

}  // namespace kivo
