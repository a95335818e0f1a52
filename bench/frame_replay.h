#pragma once
// One frame's GL calls, recorded through the seam, kept in a compact form and sent again straight
// to the system OpenGL: the floor of a frame, what the calls alone cost the driver. The vertices
// that DrawArrays calls read are kept in arrays of the replay's own, one per VertexPointer and
// NormalPointer call, so the replay sends the same pointers' calls with the same vertices.

#include <cstdint>
#include <vector>

#include "tests/support/recording_gl_api.h"

namespace kivo::bench {

class FrameReplay {
 public:
  // The recorded calls; throws std::invalid_argument on a function it does not know.
  explicit FrameReplay(const std::vector<GlCall>& calls);
  // Sends every call to the context current on this thread; SwapBuffers calls `swap`.
  template <typename Swap>
  void Send(Swap&& swap) const {
    SendUntilSwap();
    swap();
  }
  std::size_t Calls() const { return calls_.size(); }

 private:
  enum class Op : std::uint8_t;
  struct Call {
    Op op;
    std::uint32_t e0, e1, e2;
    float f[4];
  };
  void SendUntilSwap() const;
  // A DrawArrays call's vertices (and normals) into the arrays of the last pointer calls.
  void KeepArrays(const std::vector<double>& args);

  std::vector<Call> calls_;
  std::vector<std::vector<float>> vertexArrays_;
  std::vector<std::vector<float>> normalArrays_;
  std::vector<double> frustums_;  // six values for each Frustum call, in order
};

}  // namespace kivo::bench
