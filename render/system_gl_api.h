#pragma once
// GlApi on the system OpenGL: every call goes to the context current on this thread.

#include <functional>

#include "render/gl_api.h"

namespace kivo {

class SystemGlApi final : public GlApi {
 public:
  // swap presents the frame: the Qt widget swaps by itself and passes a no-op, an offscreen
  // context passes its own.
  explicit SystemGlApi(std::function<void()> swap) : swap_(std::move(swap)) {}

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
  std::function<void()> swap_;
};

}  // namespace kivo
