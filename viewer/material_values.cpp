// Converts the material dialog's six bar positions into the material settings.
#include "viewer/material_values.h"

#include "viewer/slider_press.h"

namespace kivo {

void ReadMaterialDialog(const std::array<int, MaterialBarCount>& positions,
                        MaterialSettings& material) {
  material.AmbientFactor = SliderValue(positions[0]);
  material.DiffuseFactor = SliderValue(positions[1]);
  material.SpecularFactor = SliderValue(positions[2]);
  material.EmissionFactor = SliderValue(positions[3]);
  material.Transparency = SliderValue(positions[4]);
  material.Shininess = SliderValue(positions[5]);
}

}  // namespace kivo
