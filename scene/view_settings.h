#pragma once
// The viewer's view as plain data, without any drawing: the main window's start size and the
// frustum's planes, the lights and the material. The dialogs change the lights and the material,
// the frame hands them to OpenGL, the glTF export writes them. Nothing here is saved; every start
// begins from these defaults.

#include <array>

#include "scene/colour_table.h"

namespace kivo {

// The main window's outer size at start (frame, caption and menu included); its proportion
// gives the frustum's aspect, and t3g's pictures have this size unless asked otherwise.
inline constexpr int StartOuterWidth = 795;
inline constexpr int StartOuterHeight = 567;
// The frustum's near and far planes.
inline constexpr double ProjectionNear = 3.0;
inline constexpr double ProjectionFar = 20000.0;
// The fixed fall-off of light 1 while it is positional: 1 / (1 + 0.2 d) at distance d.
inline constexpr float Light1LinearAttenuation = 0.2f;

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

inline constexpr int LightCount = 3;

struct LightSettings {
  // The record the light dialog works through; after each tick's frame a copy of the last
  // enabled light.
  LightSource EditedLight = MakeDefault(false, 1.0f);
  // GL_LIGHT1..GL_LIGHT3: light 1 the only one on at start, light 2 the same light directional.
  std::array<LightSource, LightCount> Sources = {MakeDefault(true, 1.0f), MakeDefault(false, 0.0f),
                                                 MakeDefault(false, 1.0f)};
  int SelectedSource = 1;  // the light the dialog writes to, 1..3

  // Light number 1..3, as the dialog and OpenGL count them.
  LightSource& Light(int number) { return Sources.at(number - 1); }
  const LightSource& Light(int number) const { return Sources.at(number - 1); }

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
