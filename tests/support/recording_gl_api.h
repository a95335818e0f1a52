#pragma once
// GlApi that records every call with its arguments, for tests of the drawing code.

#include <ostream>
#include <string>
#include <vector>

#include "render/gl_api.h"

namespace kivo {

// One recorded call: the function's name as in GlApi ("Enable", "Lightfv", ...) and its
// arguments in order, enums and integers included, each held as a double (exact for floats,
// GL enums and ints). The arrays of Lightfv and Materialfv follow their two enum arguments.
// VertexPointer and NormalPointer keep no arguments; DrawArrays(mode, first, count) is followed
// by the x, y, z of the count vertices it read, then, when the normal array was enabled, their
// normals likewise.
struct GlCall {
  std::string Function;
  std::vector<double> Args;
  bool operator==(const GlCall&) const = default;
};

// "Lightfv(0x4001, 0x1203, 0, 0, 1000, 1)": enums in hexadecimal where the function takes them.
std::string ToString(const GlCall& call);
inline void PrintTo(const GlCall& call, std::ostream* out) { *out << ToString(call); }

class RecordingGlApi final : public GlApi {
 public:
  const std::vector<GlCall>& Calls() const { return calls_; }
  // The recorded calls of one function, in order.
  std::vector<GlCall> CallsOf(const std::string& function) const;
  void ClearCalls() { calls_.clear(); }

  void Enable(GlEnum cap) override;
  void Disable(GlEnum cap) override;
  void ShadeModel(GlEnum mode) override;
  void Lightf(GlEnum light, GlEnum pname, float param) override;
  void Lightfv(GlEnum light, GlEnum pname, const float* params) override;
  void LightModelf(GlEnum pname, float param) override;
  void Materialfv(GlEnum face, GlEnum pname, const float* params) override;
  void Materialf(GlEnum face, GlEnum pname, float param) override;
  void Normal3f(float x, float y, float z) override;
  void Vertex3f(float x, float y, float z) override;
  void Begin(GlEnum mode) override;
  void End() override;
  void EnableClientState(GlEnum array) override;
  void DisableClientState(GlEnum array) override;
  void VertexPointer(const float* xyz) override;
  void NormalPointer(const float* xyz) override;
  void DrawArrays(GlEnum mode, int first, int count) override;
  void PointSize(float size) override;
  void LineWidth(float width) override;
  void Clear(GlBitfield mask) override;
  void ClearColor(float red, float green, float blue, float alpha) override;
  void PolygonMode(GlEnum face, GlEnum mode) override;
  void Viewport(int x, int y, int width, int height) override;
  void MatrixMode(GlEnum mode) override;
  void LoadIdentity() override;
  void Frustum(double left, double right, double bottom, double top, double zNear,
               double zFar) override;
  void SwapBuffers() override;

 private:
  void Record(std::string function, std::vector<double> args) {
    calls_.push_back({std::move(function), std::move(args)});
  }
  void RecordArray(std::string function, GlEnum first, GlEnum pname, const float* params);

  std::vector<GlCall> calls_;
  const float* vertices_ = nullptr;
  const float* normals_ = nullptr;
  bool vertexArray_ = false;
  bool normalArray_ = false;
};

}  // namespace kivo
