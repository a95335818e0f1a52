/*
 * Decorates a GlApi so that drawing code written for the window can be reused unchanged at another
 * scale. The drawing code still calls PointSize and LineWidth where it would anyway, and those
 * calls put the two fixed values into the wrapped object. The remaining calls go through with
 * their arguments and order kept, so OpenGL state stays with the wrapped object and none is cached
 * here.
 */
#pragma once
// A GlApi that passes every call on to another, except that points and lines get sizes of its
// own: a picture smaller or larger than the window draws them to its own scale (thumbnails).

#include "render/gl_api.h"

namespace kivo {

class WidenedGlApi final : public GlApi {
 public:
  // Only stores its arguments and makes no OpenGL call: until the drawing code first calls
  // PointSize or LineWidth, the sizes set earlier stay in force.
  WidenedGlApi(GlApi& inner, float pointSize, float lineWidth)
      : inner_(inner), pointSize_(pointSize), lineWidth_(lineWidth) {}

  // The requested size is dropped, not scaled: with pointSize 3, requests for 1 and for 5 both set
  // 3. Drawing that tells things apart by point size therefore loses that difference here.
  void PointSize(float) override { inner_.PointSize(pointSize_); }
  void LineWidth(float) override { inner_.LineWidth(lineWidth_); }

  void Enable(GlEnum cap) override { inner_.Enable(cap); }
  void Disable(GlEnum cap) override { inner_.Disable(cap); }
  void ShadeModel(GlEnum mode) override { inner_.ShadeModel(mode); }
  void Lightf(GlEnum light, GlEnum pname, float param) override {
    inner_.Lightf(light, pname, param);
  }
  // The pointer is handed on without a copy, so the inner object reads the caller's own floats.
  void Lightfv(GlEnum light, GlEnum pname, const float* params) override {
    inner_.Lightfv(light, pname, params);
  }
  void LightModelf(GlEnum pname, float param) override { inner_.LightModelf(pname, param); }
  void Materialfv(GlEnum face, GlEnum pname, const float* params) override {
    inner_.Materialfv(face, pname, params);
  }
  void Materialf(GlEnum face, GlEnum pname, float param) override {
    inner_.Materialf(face, pname, param);
  }
  void Normal3f(float x, float y, float z) override { inner_.Normal3f(x, y, z); }
  void Vertex3f(float x, float y, float z) override { inner_.Vertex3f(x, y, z); }
  void Begin(GlEnum mode) override { inner_.Begin(mode); }
  void End() override { inner_.End(); }
  void Clear(GlBitfield mask) override { inner_.Clear(mask); }
  void ClearColor(float red, float green, float blue, float alpha) override {
    inner_.ClearColor(red, green, blue, alpha);
  }
  void PolygonMode(GlEnum face, GlEnum mode) override { inner_.PolygonMode(face, mode); }
  void Viewport(int x, int y, int width, int height) override {
    inner_.Viewport(x, y, width, height);
  }
  void MatrixMode(GlEnum mode) override { inner_.MatrixMode(mode); }
  void LoadIdentity() override { inner_.LoadIdentity(); }
  void Frustum(double left, double right, double bottom, double top, double zNear,
               double zFar) override {
    inner_.Frustum(left, right, bottom, top, zNear, zFar);
  }
  void EnableClientState(GlEnum array) override { inner_.EnableClientState(array); }
  void DisableClientState(GlEnum array) override { inner_.DisableClientState(array); }
  // Nothing is copied here either; how long the array must live is decided by the inner object.
  void VertexPointer(const float* xyz) override { inner_.VertexPointer(xyz); }
  void NormalPointer(const float* xyz) override { inner_.NormalPointer(xyz); }
  void DrawArrays(GlEnum mode, int first, int count) override {
    inner_.DrawArrays(mode, first, count);
  }
  void SwapBuffers() override { inner_.SwapBuffers(); }

 private:
  // Held by reference and not owned: the inner object must outlive this one.
  GlApi& inner_;
  float pointSize_;
  float lineWidth_;
};

}  // namespace kivo
