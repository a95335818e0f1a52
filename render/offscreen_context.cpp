// A headless OpenGL context on EGL's surfaceless Mesa platform, drawing into a framebuffer object.
#include "render/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <utility>
#include <vector>

#include "render/surface_request.h"

namespace kivo {

namespace {

// Framebuffer-object entry points, looked up at run time (OpenGL 3.0 and the ARB extension).
struct FramebufferCalls {
  // These pointers are null until Load has filled them, which needs a successful return before any
  // of them is called.
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;

  // F is deduced from the member passed in, so each address is cast to that member's own function
  // type.
  template <typename F>
  static bool Look(F& f, const char* name) {
    f = reinterpret_cast<F>(eglGetProcAddress(name));
    return f != nullptr;
  }
  // Stops at the first name not found and leaves the later pointers null. Initialise then gives up
  // before any buffer is generated, so the destructor has none to delete through them.
  bool Load() {
    return Look(GenFramebuffers, "glGenFramebuffers") &&
           Look(DeleteFramebuffers, "glDeleteFramebuffers") &&
           Look(BindFramebuffer, "glBindFramebuffer") &&
           Look(GenRenderbuffers, "glGenRenderbuffers") &&
           Look(DeleteRenderbuffers, "glDeleteRenderbuffers") &&
           Look(BindRenderbuffer, "glBindRenderbuffer") &&
           Look(RenderbufferStorage, "glRenderbufferStorage") &&
           Look(FramebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           Look(CheckFramebufferStatus, "glCheckFramebufferStatus");
  }
};

}  // namespace

// The starting values mean "not made yet". The destructor and MakeCurrent test them, so a handle
// must keep its starting value until the object behind it exists.
struct OffscreenContext::Handles {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  FramebufferCalls fb;
  GLuint framebuffer = 0;
  GLuint colour = 0;
  GLuint depth = 0;
};

OffscreenContext::OffscreenContext(int width, int height)
    : width_(width), height_(height), handles_(std::make_unique<Handles>()) {}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height,
                                                           std::string& error) {
  // Checked before any EGL call: 1 and 16384 are accepted, 0 and 16385 are refused.
  if (width < 1 || height < 1 || width > 16384 || height > 16384) {
    error = "the picture size must be 1..16384 pixels each way";
    return nullptr;
  }
  std::unique_ptr<OffscreenContext> context(new OffscreenContext(width, height));
  // On failure the unique_ptr destroys the half-built context, and the destructor releases
  // whatever Initialise had made so far.
  if (!context->Initialise(error)) return nullptr;
  return context;
}

// Each step needs the one before it: display, API, configuration, context, entry points, then
// buffers. A failure just sets error and returns; cleaning up is left to the destructor.
bool OffscreenContext::Initialise(std::string& error) {
  Handles& h = *handles_;
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    error = "EGL has no platform displays (eglGetPlatformDisplayEXT)";
    return false;
  }
  h.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (h.display == EGL_NO_DISPLAY || !eglInitialize(h.display, &major, &minor)) {
    error = "cannot open Mesa's surfaceless EGL display";
    // Marks the display as not open, so that the destructor makes no EGL calls on it.
    h.display = EGL_NO_DISPLAY;
    return false;
  }
  // eglCreateContext makes a context for the API bound on this thread, which is OpenGL ES by
  // default, so this must come first.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = "EGL offers no desktop OpenGL";
    return false;
  }
  // Surfaceless configurations offer only pbuffers, never windows.
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  // eglChooseConfig can succeed and still match nothing, hence the separate test of the count.
  if (!eglChooseConfig(h.display, configAttributes, &config, 1, &configCount) || configCount < 1) {
    error = "EGL has no configuration for desktop OpenGL";
    return false;
  }
  // No version asked for: Mesa gives a compatibility context, in which immediate mode works.
  h.context = eglCreateContext(h.display, config, EGL_NO_CONTEXT, nullptr);
  if (h.context == EGL_NO_CONTEXT) {
    error = "cannot create an OpenGL context";
    return false;
  }
  // The framebuffer name is still 0 here, so MakeCurrent skips BindFramebuffer, whose pointer is
  // not loaded yet.
  if (!MakeCurrent()) {
    error = "cannot make the OpenGL context current without a surface";
    return false;
  }
  if (!h.fb.Load()) {
    error = "OpenGL has no framebuffer objects";
    return false;
  }

  h.fb.GenFramebuffers(1, &h.framebuffer);
  h.fb.BindFramebuffer(GL_FRAMEBUFFER, h.framebuffer);
  h.fb.GenRenderbuffers(1, &h.colour);
  h.fb.BindRenderbuffer(GL_RENDERBUFFER, h.colour);
  h.fb.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  h.fb.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, h.colour);
  // The depth buffer by the window's rule (ChooseDepthBits) among those the driver renders into.
  h.fb.GenRenderbuffers(1, &h.depth);
  h.fb.BindRenderbuffer(GL_RENDERBUFFER, h.depth);
  const std::pair<GLenum, int> depthFormats[] = {
      {GL_DEPTH_COMPONENT32, 32}, {GL_DEPTH_COMPONENT24, 24}, {GL_DEPTH_COMPONENT16, 16}};
  // Tries one depth format on the single depth renderbuffer, replacing its earlier storage. Old
  // errors are drained first, so that the error tested afterwards belongs to RenderbufferStorage.
  auto attaches = [&](GLenum format) {
    while (glGetError() != GL_NO_ERROR) {
    }
    h.fb.RenderbufferStorage(GL_RENDERBUFFER, format, width_, height_);
    if (glGetError() != GL_NO_ERROR) return false;
    h.fb.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, h.depth);
    return h.fb.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  };
  std::vector<int> offered;
  for (const auto& [format, bits] : depthFormats) {
    if (attaches(format)) offered.push_back(bits);
  }
  const int chosen = ChooseDepthBits(offered);
  // After the trial loop the renderbuffer holds the last format that was accepted, not necessarily
  // the chosen one. If all three were offered and 24 is chosen, the storage is still 16 bits deep,
  // so the 24-bit format is attached again. depthBits_ stays 0 when no format matches or the
  // second attempt fails.
  for (const auto& [format, bits] : depthFormats) {
    if (bits == chosen && attaches(format)) depthBits_ = bits;
  }
  if (depthBits_ == 0) {
    error = "cannot build an offscreen colour and depth buffer";
    return false;
  }
  glViewport(0, 0, width_, height_);
  return true;
}

// Framebuffer and renderbuffer names belong to the context, so it must be current while they are
// deleted. Afterwards the calling thread has no current context, even if another one was current
// before; that one needs its own MakeCurrent again.
OffscreenContext::~OffscreenContext() {
  Handles& h = *handles_;
  if (h.context != EGL_NO_CONTEXT && MakeCurrent()) {
    if (h.framebuffer) h.fb.DeleteFramebuffers(1, &h.framebuffer);
    if (h.colour) h.fb.DeleteRenderbuffers(1, &h.colour);
    if (h.depth) h.fb.DeleteRenderbuffers(1, &h.depth);
  }
  if (h.display != EGL_NO_DISPLAY) {
    // A context that is still current would only be marked for destruction, so it is let go first.
    eglMakeCurrent(h.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (h.context != EGL_NO_CONTEXT) eglDestroyContext(h.display, h.context);
    // The display is shared by every context of the process, so it is not terminated here.
  }
}

// Also binds the framebuffer object again, since without a surface there is no default framebuffer
// to draw into or read from.
bool OffscreenContext::MakeCurrent() {
  const Handles& h = *handles_;
  if (!eglMakeCurrent(h.display, EGL_NO_SURFACE, EGL_NO_SURFACE, h.context)) return false;
  if (h.framebuffer) h.fb.BindFramebuffer(GL_FRAMEBUFFER, h.framebuffer);
  return true;
}

// A context can be current on only one thread at a time. PendingOffscreenContext calls this on the
// thread that made the context, so that Take can make it current on its own.
void OffscreenContext::Release() {
  eglMakeCurrent(handles_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void OffscreenContext::Finish() { glFinish(); }

// Reads from the framebuffer bound in the current context, so this context must be current on the
// calling thread.
std::vector<std::uint8_t> OffscreenContext::ReadRows(bool withAlpha) {
  const int channels = withAlpha ? 4 : 3;
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * channels;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
  // The default alignment of 4 pads rows: 5 RGB pixels take 15 bytes but would be written 16
  // apart, running past a buffer sized for packed rows.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, withAlpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
               bottomUp.data());
  // OpenGL's first row is the bottom one.
  std::vector<std::uint8_t> topDown(bottomUp.size());
  // With a height of 3, output row 0 comes from source row 2, row 1 from row 1 and row 2 from row
  // 0.
  for (int row = 0; row < height_; ++row) {
    const auto from =
        bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * (height_ - 1 - row));
    std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes),
              topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes * row));
  }
  return topDown;
}

std::vector<std::uint8_t> OffscreenContext::ReadRgbRows() { return ReadRows(false); }

std::vector<std::uint8_t> OffscreenContext::ReadRgbaRows() { return ReadRows(true); }

}  // namespace kivo
