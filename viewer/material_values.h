#pragma once
// The material dialog's six bars -> MaterialSettings: ambient, diffuse, specular, emission,
// transparency, shininess, each position / 100. All six are written every time.

#include <array>

#include "scene/view_settings.h"

namespace kivo {

inline constexpr int MaterialBarCount = 6;

// The bars' positions when the dialog is created; they give StartupMaterial().
inline constexpr std::array<int, MaterialBarCount> MaterialStartPositions = {30, 90, 80,
                                                                             10, 50, 50};

void ReadMaterialDialog(const std::array<int, MaterialBarCount>& positions,
                        MaterialSettings& material);

}  // namespace kivo
