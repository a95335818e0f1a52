// Frames drawn headless: the viewer's first frame, the context made ahead of the load, and the
// fitted pictures of --fit and of thumbnails.

#include "render/offscreen_frame.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

#include "render/fit_view.h"
#include "render/frame.h"
#include "render/offscreen_context.h"
#include "render/system_gl_api.h"
#include "render/widened_gl_api.h"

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
  if (request.VertexArrays) {
    SceneArrays arrays(SceneArrays::Use::Once);
    RenderFrame(gl, scene, request.Lights, request.Material, arrays);
  } else {
    RenderFrame(gl, scene, request.Lights, request.Material);
  }
  return RgbImage{request.Width, request.Height, 3, context.ReadRgbRows()};
}

namespace {

// The driver's threads are counted before the maker starts: with the maker and the load's
// workers, which start while the driver starts its own.
const ThreadStart& StartAfterCheckingDriverThreads(const ThreadStart& start) {
  KeepDriverOffRefusedThreads(1 + static_cast<int>(std::thread::hardware_concurrency()));
  return start;
}

}  // namespace

PendingOffscreenContext::PendingOffscreenContext(int width, int height, const ThreadStart& start)
    : maker_(
          [this, width, height] {
            context_ = OffscreenContext::Create(width, height, error_);
            if (context_) context_->Release();
          },
          // With no thread to be had, it is made there, before the files load.
          StartAfterCheckingDriverThreads(start)) {}

PendingOffscreenContext::~PendingOffscreenContext() = default;  // the maker waits for its work

std::unique_ptr<OffscreenContext> PendingOffscreenContext::Take(std::string& error) {
  maker_.Wait();
  if (context_ && !context_->MakeCurrent()) {
    context_.reset();
    error_ = "cannot make the offscreen context current";
  }
  if (!context_) error = error_.empty() ? "no context" : error_;
  return std::move(context_);
}

FittedPictureStyle ThumbnailStyle(int side) {
  const double scale = std::max(side, 1) / 256.0;
  FittedPictureStyle style;
  style.Fit.TurnAboutY = ThreeQuarterTurnAboutY;
  style.Fit.TurnAboutX = ThreeQuarterTurnAboutX;
  style.LineWidth = static_cast<float>(2.0 * std::max(scale, 1.0));
  style.PointSize = static_cast<float>(3.0 * std::max(scale, 1.0));
  style.Outlined = true;
  const int ring = std::max(1, static_cast<int>(std::lround(scale)));
  style.Outline = {ring, ring};
  // The margin round the box's front face holds the rings, half a point and a pixel to spare on
  // each side; a tiny picture keeps at least half of itself for the model.
  const double margin = 2.0 * ring + style.PointSize / 2.0 + 1.0;
  style.Fit.Fill = std::clamp(std::min(FitFill, 1.0 - 2.0 * margin / std::max(side, 1)), 0.5, 1.0);
  return style;
}

std::unique_ptr<FittedPictureMaker> FittedPictureMaker::Create(int width, int height,
                                                               std::string& error,
                                                               const FittedPictureStyle& style) {
  KeepDriverOffRefusedThreads(0);
  std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(width, height, error);
  if (!context) return nullptr;
  return std::unique_ptr<FittedPictureMaker>(
      new FittedPictureMaker(std::move(context), width, height, style));
}

FittedPictureMaker::FittedPictureMaker(std::unique_ptr<OffscreenContext> context, int width,
                                       int height, const FittedPictureStyle& style)
    : context_(std::move(context)), width_(width), height_(height), style_(style) {}

FittedPictureMaker::~FittedPictureMaker() = default;

RgbImage FittedPictureMaker::Draw(Scene& scene) {
  FitSceneToView(scene, double(width_) / double(height_), style_.Fit);

  LightSettings lights;
  LightSource& light = lights.Light(1);  // the only light on
  light.Position[0] = light.Position[1] = 0.0f;
  light.Position[2] = 1.0f;
  light.Position[3] = 0.0f;  // directional: from the viewer, and never attenuated
  light.SpotCutoff = 180.0f;
  MaterialSettings material = StartupMaterial();
  material.Transparency = 1.0f;  // the colours' alpha is what the picture's alpha shows

  OffscreenContext& context = *context_;
  SystemGlApi system([&context] { context.Finish(); });
  const bool widened = style_.PointSize > 0.0f && style_.LineWidth > 0.0f;
  WidenedGlApi wide(system, style_.PointSize, style_.LineWidth);
  GlApi& gl = widened ? static_cast<GlApi&>(wide) : system;
  InitGL(gl);
  // The polygons' normals are not of unit length in general; under one light from the front
  // their brightness should depend on their direction only. Smoothing of polygons would write
  // partial alpha along the shared edges of a surface.
  glEnable(GL_NORMALIZE);
  glDisable(GL_POLYGON_SMOOTH);
  ApplyProjection(gl, width_, height_, width_, height_);
  RenderFrame(gl, scene, lights, material);
  RgbImage image{width_, height_, 4, context.ReadRgbaRows()};
  if (style_.Outlined) AddOutline(image.Pixels, width_, height_, style_.Outline);
  return image;
}

std::optional<RgbImage> RenderFittedPicture(Scene& scene, int width, int height,
                                            std::string& error) {
  // The context lives only for this call; keeping one FittedPictureMaker saves making it again for
  // each picture.
  std::unique_ptr<FittedPictureMaker> maker = FittedPictureMaker::Create(width, height, error);
  if (!maker) return std::nullopt;
  return maker->Draw(scene);
}

}  // namespace kivo
