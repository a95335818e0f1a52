/*
 * Builds the expected side of a comparison with RecordingGlApi::Calls() as plain values, from a
 * single call up to the list of a whole frame.
 */
#pragma once
// Building expected GL call lists for the recording seam.

#include <string>
#include <vector>

#include "render/gl_api.h"
#include "tests/support/recording_gl_api.h"

namespace kivo::test {

// Arguments of any GL type are held as double. A float keeps its rounded value when widened, so
// 0.2f and 0.2 are different arguments here.
inline GlCall Call(std::string function, std::vector<double> args = {}) {
  return {std::move(function), std::move(args)};
}

// The calls that pass one enabled light from its record, as SetupLights sends them.
inline std::vector<GlCall> EnabledLightCalls(GlEnum light, const LightSource& s) {
  // Nine calls, with the light off while its values change. The casts are needed because a GlEnum
  // variable may not narrow to double inside braces.
  return {
      Call("Disable", {double(light)}),
      Call("Lightfv", {double(light), gl::POSITION, s.Position[0], s.Position[1], s.Position[2],
                       s.Position[3]}),
      Call("Lightfv", {double(light), gl::SPOT_EXPONENT, s.SpotExponent}),
      Call("Lightfv", {double(light), gl::SPOT_DIRECTION, s.SpotDirection[0], s.SpotDirection[1],
                       s.SpotDirection[2]}),
      Call("Lightfv", {double(light), gl::SPOT_CUTOFF, s.SpotCutoff}),
      Call("Lightfv", {double(light), gl::AMBIENT, s.Ambient.R, s.Ambient.G, s.Ambient.B, s.Alpha}),
      Call("Lightfv", {double(light), gl::DIFFUSE, s.Diffuse.R, s.Diffuse.G, s.Diffuse.B, s.Alpha}),
      Call("Lightfv",
           {double(light), gl::SPECULAR, s.Specular.R, s.Specular.G, s.Specular.B, s.Alpha}),
      Call("Enable", {double(light)}),
  };
}

// Keeps the order of the parts; an empty part adds nothing.
inline std::vector<GlCall> Concat(std::vector<std::vector<GlCall>> parts) {
  std::vector<GlCall> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace kivo::test
