// One frame of a scene drawn headless, and the fitted pictures for thumbnails.
#include "render/offscreen_frame.h"

#include <GL/gl.h>

#include <system_error>

#include "render/array_drawing.h"
#include "render/fit_view.h"
#include "render/frame.h"
#include "render/offscreen_context.h"
#include "render/system_gl_api.h"

namespace kivo {

std::optional<RgbImage> RenderOffscreenFrame(const Scene& scene,
                                             const OffscreenFrameRequest& request,
                                             std::string& error) {
  KeepDriverOffRefusedThreads(0);
  std::unique_ptr<OffscreenContext> context =
      OffscreenContext::Create(request.Width, request.Height, error);
  if (!context) return std::nullopt;
  return RenderOffscreenFrame(scene, request, *context);
}

RgbImage RenderOffscreenFrame(const Scene& scene, const OffscreenFrameRequest& request,
                              OffscreenContext& context) {
  SystemGlApi gl([&context] { context.Finish(); });
  InitGL(gl);
  ApplyProjection(gl, request.Width, request.Height, request.OuterWidth, request.OuterHeight);
  RenderFrame(gl, scene, request.Lights, request.Material,
              request.VertexArrays ? DrawSceneWithArrays : DrawScene);
  return RgbImage{request.Width, request.Height, 3, context.ReadRgbRows()};
}

PendingOffscreenContext::PendingOffscreenContext(int width, int height) {
  auto make = [this, width, height] {
    context_ = OffscreenContext::Create(width, height, error_);
    if (context_) context_->Release();
  };
  // The maker, and the load's workers that start while the driver starts its own.
  KeepDriverOffRefusedThreads(1 + static_cast<int>(std::thread::hardware_concurrency()));
  try {
    maker_ = std::thread(make);
  } catch (const std::system_error&) {
    make();  // no thread to be had: made here, before the files load
  }
}

PendingOffscreenContext::~PendingOffscreenContext() {
  if (maker_.joinable()) maker_.join();
}

std::unique_ptr<OffscreenContext> PendingOffscreenContext::Take(std::string& error) {
  if (maker_.joinable()) maker_.join();
  if (context_ && !context_->MakeCurrent()) {
    context_.reset();
    error_ = "cannot make the offscreen context current";
  }
  if (!context_) error = error_.empty() ? "no context" : error_;
  return std::move(context_);
}

std::unique_ptr<FittedPictureMaker> FittedPictureMaker::Create(int width, int height,
                                                               std::string& error) {
  KeepDriverOffRefusedThreads(0);
  std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(width, height, error);
  if (!context) return nullptr;
  return std::unique_ptr<FittedPictureMaker>(
      new FittedPictureMaker(std::move(context), width, height));
}

FittedPictureMaker::FittedPictureMaker(std::unique_ptr<OffscreenContext> context, int width,
                                       int height)
    : context_(std::move(context)), width_(width), height_(height) {}

FittedPictureMaker::~FittedPictureMaker() = default;

RgbImage FittedPictureMaker::Draw(Scene& scene) {
  FitSceneToView(scene, double(width_) / double(height_));

  LightSettings lights;
  LightSource& light = lights.Light(1);  // the only light on
  light.Position[0] = light.Position[1] = 0.0f;
  light.Position[2] = 1.0f;
  light.Position[3] = 0.0f;  // directional: from the viewer, and never attenuated
  light.SpotCutoff = 180.0f;
  MaterialSettings material = StartupMaterial();
  material.Transparency = 1.0f;  // the colours' alpha is what the picture's alpha shows

  OffscreenContext& context = *context_;
  SystemGlApi gl([&context] { context.Finish(); });
  InitGL(gl);
  // The polygons' normals are not of unit length in general; under one light from the front
  // their brightness should depend on their direction only. Smoothing of polygons would write
  // partial alpha along the shared edges of a surface.
  glEnable(GL_NORMALIZE);
  glDisable(GL_POLYGON_SMOOTH);
  ApplyProjection(gl, width_, height_, width_, height_);
  RenderFrame(gl, scene, lights, material);
  return RgbImage{width_, height_, 4, context.ReadRgbaRows()};
}

std::optional<RgbImage> RenderFittedPicture(Scene& scene, int width, int height,
                                            std::string& error) {
  std::unique_ptr<FittedPictureMaker> maker = FittedPictureMaker::Create(width, height, error);
  if (!maker) return std::nullopt;
  return maker->Draw(scene);
}

}  // namespace kivo
