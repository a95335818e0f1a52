#include "render/offscreen_frame.h"

#include "render/frame.h"
#include "render/offscreen_context.h"
#include "render/system_gl_api.h"

namespace kivo {

std::optional<RgbImage> RenderOffscreenFrame(Scene& scene, OffscreenFrameRequest& request,
                                             std::string& error) {
  std::unique_ptr<OffscreenContext> context =
      OffscreenContext::Create(request.Width, request.Height, error);
  if (!context) return std::nullopt;
  SystemGlApi gl([&context] { context->Finish(); });
  InitGL(gl);
  ApplyProjection(gl, request.Width, request.Height, request.OuterWidth, request.OuterHeight);
  RenderFrame(gl, scene, request.Lights, request.Material);
  return RgbImage{request.Width, request.Height, context->ReadRgbRows()};
}

}  // namespace kivo
