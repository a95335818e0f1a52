#pragma once
// The lights and the material of the viewer: changed by the light and material dialogs, handed to
// OpenGL once per frame. Nothing here is saved; every start begins from these defaults.

#include "scene/colour_table.h"

namespace kivo {

struct LightSource {
  bool Enabled = false;
  Rgb Ambient;
  Rgb Diffuse;
  Rgb Specular;
  float Alpha = 1.0f;                               // fourth component of all three colours
  float Position[4] = {0.0f, 0.0f, 1000.0f, 1.0f};  // W = 0: a directional light
  float SpotDirection[3] = {0.0f, 0.0f, -1.0f};
  float SpotExponent = 50.0f;
  float SpotCutoff = 50.0f;
  bool operator==(const LightSource&) const = default;
};

struct LightSettings {
  // The record the light dialog works through; after each frame a copy of the last enabled light.
  LightSource EditedLight = MakeDefault(false, 1.0f);
  LightSource Light1 = MakeDefault(true, 1.0f);   // GL_LIGHT1, the only one on at start
  LightSource Light2 = MakeDefault(false, 0.0f);  // GL_LIGHT2: the same light, directional
  LightSource Light3 = MakeDefault(false, 1.0f);  // GL_LIGHT3
  int SelectedSource = 1;                         // the light the dialog writes to, 1..3

  // Light i of 1..3.
  LightSource& Light(int i) { return i == 1 ? Light1 : i == 2 ? Light2 : Light3; }
  const LightSource& Light(int i) const { return i == 1 ? Light1 : i == 2 ? Light2 : Light3; }

  static LightSource MakeDefault(bool enabled, float w) {
    LightSource light;
    light.Enabled = enabled;
    light.Position[3] = w;
    return light;
  }
};

// Six factors, each 0..1, applied to every primitive's base colour. The storage starts at 0.5;
// the material dialog sets them from its sliders when it is created, before the first frame.
struct MaterialSettings {
  float AmbientFactor = 0.5f;
  float DiffuseFactor = 0.5f;
  float SpecularFactor = 0.5f;
  float EmissionFactor = 0.5f;
  float Transparency = 0.5f;  // alpha of all four material colours
  float Shininess = 0.5f;     // passed to GL_SHININESS unchanged
  bool operator==(const MaterialSettings&) const = default;
};

// What the material dialog's sliders give at start-up.
inline MaterialSettings StartupMaterial() { return {0.30f, 0.90f, 0.80f, 0.10f, 0.50f, 0.50f}; }

}  // namespace kivo
