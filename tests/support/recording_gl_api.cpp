// The recording GlApi's calls, each kept by name with its arguments.
#include "tests/support/recording_gl_api.h"

#include <charconv>
#include <set>

namespace kivo {

namespace {

// How many leading arguments of each function are GL enums (shown in hexadecimal).
int EnumArgumentCount(const std::string& function) {
  // The names must match the strings the recording methods pass to Record, letter for letter. A
  // function in neither set counts as having no enums, so its arguments are all written in
  // decimal. The sets are static, so they are built on the first call and then kept.
  static const std::set<std::string> one = {
      "Enable", "Disable",    "ShadeModel",        "LightModelf",        "Begin",
      "Clear",  "MatrixMode", "EnableClientState", "DisableClientState", "DrawArrays"};
  static const std::set<std::string> two = {"Lightf", "Lightfv", "Materialfv", "Materialf",
                                            "PolygonMode"};
  if (one.contains(function)) return 1;
  if (two.contains(function)) return 2;
  return 0;
}

// Without a precision, std::to_chars writes the shortest text that reads back as the same double,
// whatever the locale: 1000.0 becomes "1000", while the float 0.1f, widened to double, becomes
// "0.10000000149011612". With asHex the value must not be negative, because it is converted to an
// unsigned integer first.
void AppendNumber(std::string& out, double value, bool asHex) {
  // The shortest form of a double takes at most 24 characters and an unsigned long at most 16
  // hexadecimal digits, so the conversion cannot run out of room and its error code is not looked
  // at.
  char buffer[64];
  std::to_chars_result result =
      asHex ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long>(value), 16)
            : std::to_chars(buffer, buffer + sizeof buffer, value);
  if (asHex) out += "0x";
  out.append(buffer, result.ptr);
}

}  // namespace

std::string ToString(const GlCall& call) {
  std::string out = call.Function + "(";
  const int enums = EnumArgumentCount(call.Function);
  for (std::size_t i = 0; i < call.Args.size(); ++i) {
    if (i > 0) out += ", ";
    // A negative value in an enum position is written in decimal, since converting it to unsigned
    // would be undefined.
    AppendNumber(out, call.Args[i], static_cast<int>(i) < enums && call.Args[i] >= 0);
  }
  return out + ")";
}

// Returns copies, so the result stays valid after ClearCalls or further recording. It is empty
// when the function was not called.
std::vector<GlCall> RecordingGlApi::CallsOf(const std::string& function) const {
  std::vector<GlCall> found;
  for (const GlCall& call : calls_) {
    if (call.Function == function) found.push_back(call);
  }
  return found;
}

// The values are copied during the call, so the caller may reuse its array afterwards. It must
// hold as many floats as gl::ParameterCount gives for pname.
void RecordingGlApi::RecordArray(std::string function, GlEnum first, GlEnum pname,
                                 const float* params) {
  std::vector<double> args = {static_cast<double>(first), static_cast<double>(pname)};
  for (int i = 0; i < gl::ParameterCount(pname); ++i) args.push_back(params[i]);
  Record(std::move(function), std::move(args));
}

// Integer arguments need the explicit double(...), here and below: a braced list refuses the
// narrowing from an integer variable, while a float widens by itself.
void RecordingGlApi::Enable(GlEnum cap) { Record("Enable", {double(cap)}); }
void RecordingGlApi::Disable(GlEnum cap) { Record("Disable", {double(cap)}); }
void RecordingGlApi::ShadeModel(GlEnum mode) { Record("ShadeModel", {double(mode)}); }
void RecordingGlApi::Lightf(GlEnum light, GlEnum pname, float param) {
  Record("Lightf", {double(light), double(pname), param});
}
void RecordingGlApi::Lightfv(GlEnum light, GlEnum pname, const float* params) {
  RecordArray("Lightfv", light, pname, params);
}
void RecordingGlApi::LightModelf(GlEnum pname, float param) {
  Record("LightModelf", {double(pname), param});
}
void RecordingGlApi::Materialfv(GlEnum face, GlEnum pname, const float* params) {
  RecordArray("Materialfv", face, pname, params);
}
void RecordingGlApi::Materialf(GlEnum face, GlEnum pname, float param) {
  Record("Materialf", {double(face), double(pname), param});
}
void RecordingGlApi::Normal3f(float x, float y, float z) { Record("Normal3f", {x, y, z}); }
void RecordingGlApi::Vertex3f(float x, float y, float z) { Record("Vertex3f", {x, y, z}); }
void RecordingGlApi::Begin(GlEnum mode) { Record("Begin", {double(mode)}); }
void RecordingGlApi::End() { Record("End", {}); }
// The flag decides what a later DrawArrays reads. ClearCalls empties only the list of calls, so
// flags and pointers last from one frame to the next.
void RecordingGlApi::EnableClientState(GlEnum array) {
  if (array == gl::VERTEX_ARRAY) vertexArray_ = true;
  if (array == gl::NORMAL_ARRAY) normalArray_ = true;
  Record("EnableClientState", {double(array)});
}
void RecordingGlApi::DisableClientState(GlEnum array) {
  if (array == gl::VERTEX_ARRAY) vertexArray_ = false;
  if (array == gl::NORMAL_ARRAY) normalArray_ = false;
  Record("DisableClientState", {double(array)});
}
// Only the address is kept. The coordinates are read at DrawArrays, so the array must still exist
// then, and changes made in between show up in the record.
void RecordingGlApi::VertexPointer(const float* xyz) {
  vertices_ = xyz;
  Record("VertexPointer", {});
}
void RecordingGlApi::NormalPointer(const float* xyz) {
  normals_ = xyz;
  Record("NormalPointer", {});
}
// Copies the drawn vertices out of the arrays, three packed floats each. With first 2 and count 3
// it takes floats 6 to 14, so Args holds 3 + 9 values, or 21 with normals. Neither first nor count
// may be negative.
void RecordingGlApi::DrawArrays(GlEnum mode, int first, int count) {
  std::vector<double> args = {double(mode), double(first), double(count)};
  const std::size_t from = static_cast<std::size_t>(first) * 3;
  const std::size_t to = from + static_cast<std::size_t>(count) * 3;
  // Without the vertex array enabled GL draws nothing; nothing is read then.
  if (vertexArray_ && vertices_) args.insert(args.end(), vertices_ + from, vertices_ + to);
  if (vertexArray_ && normalArray_ && normals_)
    args.insert(args.end(), normals_ + from, normals_ + to);
  Record("DrawArrays", std::move(args));
}
void RecordingGlApi::PointSize(float size) { Record("PointSize", {size}); }
void RecordingGlApi::LineWidth(float width) { Record("LineWidth", {width}); }
void RecordingGlApi::Clear(GlBitfield mask) { Record("Clear", {double(mask)}); }
void RecordingGlApi::ClearColor(float red, float green, float blue, float alpha) {
  Record("ClearColor", {red, green, blue, alpha});
}
void RecordingGlApi::PolygonMode(GlEnum face, GlEnum mode) {
  Record("PolygonMode", {double(face), double(mode)});
}
void RecordingGlApi::Viewport(int x, int y, int width, int height) {
  Record("Viewport", {double(x), double(y), double(width), double(height)});
}
void RecordingGlApi::MatrixMode(GlEnum mode) { Record("MatrixMode", {double(mode)}); }
void RecordingGlApi::LoadIdentity() { Record("LoadIdentity", {}); }
void RecordingGlApi::Frustum(double left, double right, double bottom, double top, double zNear,
                             double zFar) {
  Record("Frustum", {left, right, bottom, top, zNear, zFar});
}
// Kept in the same list as the drawing, so its place shows which calls came before the swap.
void RecordingGlApi::SwapBuffers() { Record("SwapBuffers", {}); }

}  // namespace kivo
