#pragma once
// What the light sources dialog does with its values, apart from the widgets: its ten bars
// (ambient R G B, diffuse R G B, specular R G B, alpha) and nine edits (position X Y Z W,
// spot direction X Y Z, spot exponent, spot cut-off), in that order.

#include <array>
#include <string>

#include "scene/view_settings.h"

namespace kivo {

inline constexpr int LightBarCount = 10;
inline constexpr int LightEditCount = 9;

struct LightDialogControls {
  std::array<int, LightBarCount> BarPositions{};      // 0..100
  std::array<std::string, LightEditCount> EditTexts;  // UTF-8
};

// Controls -> EditedLight -> the light numbered SelectedSource. An edit whose text is not a
// number leaves its field as EditedLight holds it; nothing is reported. The selected light's
// Enabled is left alone: only its own check box switches it.
void ReadLightDialog(const LightDialogControls& controls, LightSettings& lights);

// The record the dialog works through, after a frame: a copy of the highest-numbered enabled
// light, Enabled included; unchanged when no light is on. So choosing a source shows the last
// enabled light as the last frame lit it. Called once per timer tick, after its frame.
void CopyLastEnabledLight(LightSettings& lights);

// EditedLight -> the nine edit texts. Sets EditedLight's W to -1 first, which Edit4 then shows.
// The numbers are written with ".", never the locale's separator: the edits are read with "."
// only, so with a comma every fractional value shown would be lost on the next change.
std::array<std::string, LightEditCount> FillLightDialog(LightSettings& lights);

}  // namespace kivo
