#pragma once
// The OpenGL 1.1 calls the renderer makes, plus the buffer swap. The renderer only ever draws
// through this seam: SystemGlApi sends the calls to the system OpenGL, RecordingGlApi
// (tests/support) keeps them for tests. No GL header is included here; the enum values below are
// OpenGL's own numbers.

#include <cstdint>

namespace kivo {

using GlEnum = std::uint32_t;
using GlBitfield = std::uint32_t;

namespace gl {
// Capabilities for Enable / Disable.
constexpr GlEnum POINT_SMOOTH = 0x0B10;
constexpr GlEnum LINE_SMOOTH = 0x0B20;
constexpr GlEnum POLYGON_SMOOTH = 0x0B41;
constexpr GlEnum LIGHTING = 0x0B50;
constexpr GlEnum DEPTH_TEST = 0x0B71;
constexpr GlEnum LIGHT0 = 0x4000;
constexpr GlEnum LIGHT1 = 0x4001;
constexpr GlEnum LIGHT2 = 0x4002;
constexpr GlEnum LIGHT3 = 0x4003;

// Shade models.
constexpr GlEnum FLAT = 0x1D00;
constexpr GlEnum SMOOTH = 0x1D01;

// Light and material parameters.
constexpr GlEnum AMBIENT = 0x1200;
constexpr GlEnum DIFFUSE = 0x1201;
constexpr GlEnum SPECULAR = 0x1202;
constexpr GlEnum POSITION = 0x1203;
constexpr GlEnum SPOT_DIRECTION = 0x1204;
constexpr GlEnum SPOT_EXPONENT = 0x1205;
constexpr GlEnum SPOT_CUTOFF = 0x1206;
constexpr GlEnum LINEAR_ATTENUATION = 0x1208;
constexpr GlEnum EMISSION = 0x1600;
constexpr GlEnum SHININESS = 0x1601;
constexpr GlEnum LIGHT_MODEL_TWO_SIDE = 0x0B52;

// Faces and polygon modes.
constexpr GlEnum FRONT_AND_BACK = 0x0408;
constexpr GlEnum FILL = 0x1B02;

// Primitive modes for Begin.
constexpr GlEnum POINTS = 0x0000;
constexpr GlEnum LINES = 0x0001;
constexpr GlEnum LINE_STRIP = 0x0003;
constexpr GlEnum TRIANGLES = 0x0004;
constexpr GlEnum POLYGON = 0x0009;

// Client-side arrays for EnableClientState / DisableClientState.
constexpr GlEnum VERTEX_ARRAY = 0x8074;
constexpr GlEnum NORMAL_ARRAY = 0x8075;

// Buffers for Clear.
constexpr GlBitfield DEPTH_BUFFER_BIT = 0x00000100;
constexpr GlBitfield COLOR_BUFFER_BIT = 0x00004000;

// Matrix modes.
constexpr GlEnum MODELVIEW = 0x1700;
constexpr GlEnum PROJECTION = 0x1701;

// Number of floats that Lightfv / Materialfv read for a parameter name (0 for an unknown name).
constexpr int ParameterCount(GlEnum pname) {
  switch (pname) {
    case AMBIENT:
    case DIFFUSE:
    case SPECULAR:
    case POSITION:
    case EMISSION: return 4;
    case SPOT_DIRECTION: return 3;
    case SPOT_EXPONENT:
    case SPOT_CUTOFF:
    case LINEAR_ATTENUATION:
    case SHININESS: return 1;
    default: return 0;
  }
}
}  // namespace gl

class GlApi {
 public:
  virtual ~GlApi() = default;

  virtual void Enable(GlEnum cap) = 0;
  virtual void Disable(GlEnum cap) = 0;
  virtual void ShadeModel(GlEnum mode) = 0;
  virtual void Lightf(GlEnum light, GlEnum pname, float param) = 0;
  // params holds gl::ParameterCount(pname) floats.
  virtual void Lightfv(GlEnum light, GlEnum pname, const float* params) = 0;
  virtual void LightModelf(GlEnum pname, float param) = 0;
  // params holds gl::ParameterCount(pname) floats.
  virtual void Materialfv(GlEnum face, GlEnum pname, const float* params) = 0;
  virtual void Materialf(GlEnum face, GlEnum pname, float param) = 0;
  virtual void Normal3f(float x, float y, float z) = 0;
  virtual void Vertex3f(float x, float y, float z) = 0;
  virtual void Begin(GlEnum mode) = 0;
  virtual void End() = 0;
  // Vertices sent from arrays in the caller's memory: three floats per vertex, packed. The
  // arrays must stay until the DrawArrays calls that read them have returned.
  virtual void EnableClientState(GlEnum array) = 0;
  virtual void DisableClientState(GlEnum array) = 0;
  virtual void VertexPointer(const float* xyz) = 0;
  virtual void NormalPointer(const float* xyz) = 0;
  virtual void DrawArrays(GlEnum mode, int first, int count) = 0;
  virtual void PointSize(float size) = 0;
  virtual void LineWidth(float width) = 0;
  virtual void Clear(GlBitfield mask) = 0;
  virtual void ClearColor(float red, float green, float blue, float alpha) = 0;
  virtual void PolygonMode(GlEnum face, GlEnum mode) = 0;
  virtual void Viewport(int x, int y, int width, int height) = 0;
  virtual void MatrixMode(GlEnum mode) = 0;
  virtual void LoadIdentity() = 0;
  virtual void Frustum(double left, double right, double bottom, double top, double zNear,
                       double zFar) = 0;
  // Shows the frame just drawn.
  virtual void SwapBuffers() = 0;
};

}  // namespace kivo
