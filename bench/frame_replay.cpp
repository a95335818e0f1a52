// Records one frame's GL calls in a compact list and replays them on the system OpenGL.
#include "bench/frame_replay.h"

#include <GL/gl.h>

#include <map>
#include <stdexcept>
#include <string>

namespace kivo::bench {

// A new operation also needs its name in the constructor's table and a case in SendUntilSwap, and
// an entry in the constructor's switch if it takes enums.
enum class FrameReplay::Op : std::uint8_t {
  Enable,
  Disable,
  ShadeModel,
  Lightf,
  Lightfv,
  LightModelf,
  Materialfv,
  Materialf,
  Normal3f,
  Vertex3f,
  Begin,
  End,
  PointSize,
  LineWidth,
  Clear,
  ClearColor,
  PolygonMode,
  Viewport,
  MatrixMode,
  LoadIdentity,
  Frustum,
  SwapBuffers,
  EnableClientState,
  DisableClientState,
  VertexPointer,
  NormalPointer,
  DrawArrays,
};

FrameReplay::FrameReplay(const std::vector<GlCall>& calls) {
  // Names are looked up only while the replay is built, so sending a frame costs no string
  // comparisons. The table is made once and shared by all replays.
  static const std::map<std::string, Op> ops = {
      {"Enable", Op::Enable},
      {"Disable", Op::Disable},
      {"ShadeModel", Op::ShadeModel},
      {"Lightf", Op::Lightf},
      {"Lightfv", Op::Lightfv},
      {"LightModelf", Op::LightModelf},
      {"Materialfv", Op::Materialfv},
      {"Materialf", Op::Materialf},
      {"Normal3f", Op::Normal3f},
      {"Vertex3f", Op::Vertex3f},
      {"Begin", Op::Begin},
      {"End", Op::End},
      {"PointSize", Op::PointSize},
      {"LineWidth", Op::LineWidth},
      {"Clear", Op::Clear},
      {"ClearColor", Op::ClearColor},
      {"PolygonMode", Op::PolygonMode},
      {"Viewport", Op::Viewport},
      {"MatrixMode", Op::MatrixMode},
      {"LoadIdentity", Op::LoadIdentity},
      {"Frustum", Op::Frustum},
      {"SwapBuffers", Op::SwapBuffers},
      {"EnableClientState", Op::EnableClientState},
      {"DisableClientState", Op::DisableClientState},
      {"VertexPointer", Op::VertexPointer},
      {"NormalPointer", Op::NormalPointer},
      {"DrawArrays", Op::DrawArrays},
  };
  calls_.reserve(calls.size());
  for (const GlCall& call : calls) {
    auto op = ops.find(call.Function);
    // An unknown function is refused, since leaving it out would make the replay cheaper than the
    // recorded frame.
    if (op == ops.end()) throw std::invalid_argument("no replay of " + call.Function);
    Call compact{op->second, 0, 0, 0, {0, 0, 0, 0}};
    const std::vector<double>& a = call.Args;
    // The recorded arguments are not used. Each pointer call opens a new empty array and keeps its
    // index in e0; the DrawArrays calls that follow fill it. Vertex and normal arrays are counted
    // separately, so the second VertexPointer gets 1 whatever the normals did.
    if (compact.op == Op::VertexPointer || compact.op == Op::NormalPointer) {
      auto& arrays = compact.op == Op::VertexPointer ? vertexArrays_ : normalArrays_;
      compact.e0 = static_cast<std::uint32_t>(arrays.size());
      arrays.emplace_back();
      calls_.push_back(compact);
      continue;
    }
    // The first three arguments are the mode, first vertex and count, which the replay passes on.
    // The rest are the vertex values, which KeepArrays stores.
    if (compact.op == Op::DrawArrays) {
      compact.e0 = static_cast<std::uint32_t>(a.at(0));
      compact.e1 = static_cast<std::uint32_t>(a.at(1));
      compact.e2 = static_cast<std::uint32_t>(a.at(2));
      KeepArrays(a);
      calls_.push_back(compact);
      continue;
    }
    // Six doubles do not fit the four floats of a Call, so they go to a list of their own. No
    // index is kept: SendUntilSwap takes them in the same order.
    if (compact.op == Op::Frustum) {
      frustums_.insert(frustums_.end(), a.begin(), a.end());
      calls_.push_back(compact);
      continue;
    }
    // Enums first, then the floats: as many enums as the function takes before its values.
    std::size_t enums = 0;
    // Lightfv with two enums and four values fills e0, e1 and f[0] to f[3]. Functions not listed,
    // such as Vertex3f and Viewport, have values only.
    switch (compact.op) {
      case Op::Lightf:
      case Op::Lightfv:
      case Op::Materialfv:
      case Op::Materialf:
      case Op::PolygonMode: enums = 2; break;
      case Op::Enable:
      case Op::Disable:
      case Op::EnableClientState:
      case Op::DisableClientState:
      case Op::ShadeModel:
      case Op::LightModelf:
      case Op::Begin:
      case Op::Clear:
      case Op::MatrixMode: enums = 1; break;
      default: break;
    }
    if (enums > 0) compact.e0 = static_cast<std::uint32_t>(a.at(0));
    if (enums > 1) compact.e1 = static_cast<std::uint32_t>(a.at(1));
    // The at() calls above have already thrown if an enum is missing, so this subtraction cannot
    // wrap. Values that are not given stay 0.
    if (a.size() - enums > 4) throw std::invalid_argument("too many values for " + call.Function);
    for (std::size_t i = enums; i < a.size(); ++i) compact.f[i - enums] = static_cast<float>(a[i]);
    calls_.push_back(compact);
  }
  // SendUntilSwap returns at the swap, so calls behind it would never be sent, and a frame without
  // one would be swapped though none was recorded. An empty list passes.
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    if ((calls_[i].op == Op::SwapBuffers) != (i + 1 == calls_.size()))
      throw std::invalid_argument("a frame ends with its swap, and only there");
  }
}

void FrameReplay::KeepArrays(const std::vector<double>& args) {
  // Counted in floats, three to a vertex: a draw of 4 vertices from vertex 4 has first = 12 and
  // values = 12, so the array needs 24 floats and args holds 15, or 27 with normals.
  const std::size_t first = static_cast<std::size_t>(args.at(1)) * 3;
  const std::size_t values = static_cast<std::size_t>(args.at(2)) * 3;
  auto keep = [&](std::vector<std::vector<float>>& arrays, std::size_t from) {
    if (arrays.empty()) throw std::invalid_argument("DrawArrays before its pointer");
    std::vector<float>& array = arrays.back();
    // Several draws can read from one pointer call, so the array only grows and each draw writes
    // its own range. Vertices that no draw uses stay 0.
    if (array.size() < first + values) array.resize(first + values);
    for (std::size_t i = 0; i < values; ++i) array[first + i] = static_cast<float>(args[from + i]);
  };
  // Must come before keep, which reads args without a bounds check. Either positions alone or
  // positions and as many normals are accepted.
  if (args.size() != 3 + values && args.size() != 3 + 2 * values)
    throw std::invalid_argument("DrawArrays without its vertices");
  keep(vertexArrays_, 3);
  if (args.size() == 3 + 2 * values) keep(normalArrays_, 3 + values);
}

void FrameReplay::SendUntilSwap() const {
  // Starts at the first Frustum call's values on each send and moves on by six per call, so the
  // same replay can be sent again and again.
  const double* frustum = frustums_.data();
  for (const Call& c : calls_) {
    switch (c.op) {
      case Op::Enable: glEnable(c.e0); break;
      case Op::Disable: glDisable(c.e0); break;
      case Op::ShadeModel: glShadeModel(c.e0); break;
      case Op::Lightf: glLightf(c.e0, c.e1, c.f[0]); break;
      case Op::Lightfv: glLightfv(c.e0, c.e1, c.f); break;
      case Op::LightModelf: glLightModelf(c.e0, c.f[0]); break;
      case Op::Materialfv: glMaterialfv(c.e0, c.e1, c.f); break;
      case Op::Materialf: glMaterialf(c.e0, c.e1, c.f[0]); break;
      case Op::Normal3f: glNormal3f(c.f[0], c.f[1], c.f[2]); break;
      case Op::Vertex3f: glVertex3f(c.f[0], c.f[1], c.f[2]); break;
      case Op::Begin: glBegin(c.e0); break;
      case Op::End: glEnd(); break;
      case Op::PointSize: glPointSize(c.f[0]); break;
      case Op::LineWidth: glLineWidth(c.f[0]); break;
      case Op::Clear: glClear(c.e0); break;
      case Op::ClearColor: glClearColor(c.f[0], c.f[1], c.f[2], c.f[3]); break;
      case Op::PolygonMode: glPolygonMode(c.e0, c.e1); break;
      case Op::Viewport:
        // Viewport values were stored as floats, which hold whole numbers exactly up to
        // 16,777,216.
        glViewport(static_cast<GLint>(c.f[0]), static_cast<GLint>(c.f[1]),
                   static_cast<GLsizei>(c.f[2]), static_cast<GLsizei>(c.f[3]));
        break;
      case Op::MatrixMode: glMatrixMode(c.e0); break;
      case Op::LoadIdentity: glLoadIdentity(); break;
      case Op::Frustum:
        glFrustum(frustum[0], frustum[1], frustum[2], frustum[3], frustum[4], frustum[5]);
        frustum += 6;
        break;
      case Op::EnableClientState: glEnableClientState(c.e0); break;
      case Op::DisableClientState: glDisableClientState(c.e0); break;
      // OpenGL reads client arrays when it draws, not here. The arrays are complete once the
      // constructor ends and do not move afterwards, so the pointer stays valid for the draws that
      // follow.
      case Op::VertexPointer: glVertexPointer(3, GL_FLOAT, 0, vertexArrays_[c.e0].data()); break;
      case Op::NormalPointer: glNormalPointer(GL_FLOAT, 0, normalArrays_[c.e0].data()); break;
      case Op::DrawArrays:
        glDrawArrays(c.e0, static_cast<GLint>(c.e1), static_cast<GLsizei>(c.e2));
        break;
      case Op::SwapBuffers: return;  // the caller's swap follows
    }
  }
}

}  // namespace kivo::bench
