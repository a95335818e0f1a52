#pragma once
// A headless OpenGL context with a colour and depth buffer of its own, for drawing frames
// without any window system (the `t3g render` command, tests and benchmarks).
//
// It uses EGL on Mesa's surfaceless platform and draws into a framebuffer object, so no X
// server or display is needed. The context is a compatibility one: immediate mode works.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kivo {

// Mesa's software driver (llvmpipe) starts worker threads with its first context and waits for
// ever for one it could not start. Where the system would refuse them (a bound on the user's
// processes and threads, or on memory), counting `otherThreads` that the caller starts
// meanwhile, it is told to draw on the calling thread instead (LP_NUM_THREADS=0). Call before the
// first context of the process, while no other thread runs.
void KeepDriverOffRefusedThreads(int otherThreads);

class OffscreenContext {
 public:
  // Creates the context with a width x height buffer and makes it current on this thread.
  // Returns nullptr and sets error when no headless OpenGL is available.
  static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string& error);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int DepthBits() const { return depthBits_; }

  // Makes this context current on the calling thread again.
  bool MakeCurrent();
  // Leaves no context current on the calling thread, so that another thread may take this one.
  void Release();
  // Waits until every call sent so far has been drawn; the "swap" of this context.
  void Finish();
  // The pixels as RGB bytes, width * 3 per row, top row first.
  std::vector<std::uint8_t> ReadRgbRows();
  // The pixels as RGBA bytes, width * 4 per row, top row first; alpha as drawn.
  std::vector<std::uint8_t> ReadRgbaRows();

 private:
  struct Handles;
  OffscreenContext(int width, int height);
  bool Initialise(std::string& error);
  std::vector<std::uint8_t> ReadRows(bool withAlpha);

  int width_;
  int height_;
  int depthBits_ = 0;
  std::unique_ptr<Handles> handles_;
};

}  // namespace kivo
