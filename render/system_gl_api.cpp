// GlApi on the system OpenGL library: each call passed to the current context.
#include "render/system_gl_api.h"

#include <GL/gl.h>

namespace kivo {

// Our constants must be OpenGL's own numbers.
static_assert(gl::POINT_SMOOTH == GL_POINT_SMOOTH && gl::LINE_SMOOTH == GL_LINE_SMOOTH &&
              gl::POLYGON_SMOOTH == GL_POLYGON_SMOOTH && gl::LIGHTING == GL_LIGHTING &&
              gl::DEPTH_TEST == GL_DEPTH_TEST);
// Each light is compared by itself, so code that counts lights up from LIGHT0 also lands on the
// right number.
static_assert(gl::LIGHT0 == GL_LIGHT0 && gl::LIGHT1 == GL_LIGHT1 && gl::LIGHT2 == GL_LIGHT2 &&
              gl::LIGHT3 == GL_LIGHT3);
static_assert(gl::FLAT == GL_FLAT && gl::SMOOTH == GL_SMOOTH);
// These names reach glLight, glLightModel and glMaterial as they are. A wrong number would still
// compile there and set another parameter or only raise GL_INVALID_ENUM at run time, so a name
// added to gl:: needs its comparison here.
static_assert(gl::AMBIENT == GL_AMBIENT && gl::DIFFUSE == GL_DIFFUSE &&
              gl::SPECULAR == GL_SPECULAR && gl::POSITION == GL_POSITION &&
              gl::SPOT_DIRECTION == GL_SPOT_DIRECTION && gl::SPOT_EXPONENT == GL_SPOT_EXPONENT &&
              gl::SPOT_CUTOFF == GL_SPOT_CUTOFF &&
              gl::LINEAR_ATTENUATION == GL_LINEAR_ATTENUATION && gl::EMISSION == GL_EMISSION &&
              gl::SHININESS == GL_SHININESS && gl::LIGHT_MODEL_TWO_SIDE == GL_LIGHT_MODEL_TWO_SIDE);
static_assert(gl::FRONT_AND_BACK == GL_FRONT_AND_BACK && gl::FILL == GL_FILL);
static_assert(gl::POINTS == GL_POINTS && gl::LINES == GL_LINES && gl::LINE_STRIP == GL_LINE_STRIP &&
              gl::TRIANGLES == GL_TRIANGLES && gl::POLYGON == GL_POLYGON);
static_assert(gl::VERTEX_ARRAY == GL_VERTEX_ARRAY && gl::NORMAL_ARRAY == GL_NORMAL_ARRAY);
// Clear takes these as bits joined with |, so each must be the same single bit as OpenGL's.
static_assert(gl::DEPTH_BUFFER_BIT == GL_DEPTH_BUFFER_BIT &&
              gl::COLOR_BUFFER_BIT == GL_COLOR_BUFFER_BIT);
static_assert(gl::MODELVIEW == GL_MODELVIEW && gl::PROJECTION == GL_PROJECTION);

void SystemGlApi::Enable(GlEnum cap) { glEnable(cap); }
void SystemGlApi::Disable(GlEnum cap) { glDisable(cap); }
void SystemGlApi::ShadeModel(GlEnum mode) { glShadeModel(mode); }
void SystemGlApi::Lightf(GlEnum light, GlEnum pname, float param) { glLightf(light, pname, param); }
// How many floats are read depends on pname: four for POSITION and the colours, three for
// SPOT_DIRECTION, one for SPOT_CUTOFF. OpenGL transforms POSITION and SPOT_DIRECTION by the
// modelview matrix of this moment, so that matrix must be set first.
void SystemGlApi::Lightfv(GlEnum light, GlEnum pname, const float* params) {
  glLightfv(light, pname, params);
}
void SystemGlApi::LightModelf(GlEnum pname, float param) { glLightModelf(pname, param); }
void SystemGlApi::Materialfv(GlEnum face, GlEnum pname, const float* params) {
  glMaterialfv(face, pname, params);
}
void SystemGlApi::Materialf(GlEnum face, GlEnum pname, float param) {
  glMaterialf(face, pname, param);
}
// Sets the current normal, which each later Vertex3f takes with it, so the normal comes before its
// vertex.
void SystemGlApi::Normal3f(float x, float y, float z) { glNormal3f(x, y, z); }
void SystemGlApi::Vertex3f(float x, float y, float z) { glVertex3f(x, y, z); }
// Until End, OpenGL accepts little besides vertices, normals and materials; state changes such as
// Enable or LineWidth raise GL_INVALID_OPERATION.
void SystemGlApi::Begin(GlEnum mode) { glBegin(mode); }
void SystemGlApi::End() { glEnd(); }
void SystemGlApi::EnableClientState(GlEnum array) { glEnableClientState(array); }
void SystemGlApi::DisableClientState(GlEnum array) { glDisableClientState(array); }
// Three floats per vertex, closely packed (stride 0). With no buffer object bound, OpenGL keeps
// only the pointer and reads the floats in DrawArrays, so the array must live until then.
void SystemGlApi::VertexPointer(const float* xyz) { glVertexPointer(3, GL_FLOAT, 0, xyz); }
void SystemGlApi::NormalPointer(const float* xyz) { glNormalPointer(GL_FLOAT, 0, xyz); }
// Both numbers count vertices, not floats: first 3 and count 3 read floats 9 to 17 of each enabled
// array.
void SystemGlApi::DrawArrays(GlEnum mode, int first, int count) {
  glDrawArrays(mode, first, count);
}
void SystemGlApi::PointSize(float size) { glPointSize(size); }
void SystemGlApi::LineWidth(float width) { glLineWidth(width); }
void SystemGlApi::Clear(GlBitfield mask) { glClear(mask); }
void SystemGlApi::ClearColor(float red, float green, float blue, float alpha) {
  glClearColor(red, green, blue, alpha);
}
void SystemGlApi::PolygonMode(GlEnum face, GlEnum mode) { glPolygonMode(face, mode); }
void SystemGlApi::Viewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }
void SystemGlApi::MatrixMode(GlEnum mode) { glMatrixMode(mode); }
void SystemGlApi::LoadIdentity() { glLoadIdentity(); }
// Multiplies the matrix chosen by MatrixMode instead of replacing it, so LoadIdentity comes first
// or projections pile up. Both zNear and zFar must be positive.
void SystemGlApi::Frustum(double left, double right, double bottom, double top, double zNear,
                          double zFar) {
  glFrustum(left, right, bottom, top, zNear, zFar);
}
void SystemGlApi::SwapBuffers() {
  // Calling an empty std::function would throw std::bad_function_call; with this test an empty
  // swap presents nothing.
  if (swap_) swap_();
}

}  // namespace kivo
