#pragma once
// One frame of a scene drawn headless, as the main window draws its frames: the same InitGL,
// projection and RenderFrame, through the system OpenGL on an offscreen context. A picture of
// the whole scene for thumbnails is drawn the same way, framed and lit for a picture of its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/fit_view.h"
#include "render/picture_outline.h"
#include "scene/parallel_for.h"
#include "scene/scene_table.h"
#include "scene/view_settings.h"

namespace kivo {

class OffscreenContext;

struct RgbImage {
  int Width = 0;
  int Height = 0;
  int Channels = 3;                  // 3: RGB; 4: RGBA, straight alpha
  std::vector<std::uint8_t> Pixels;  // Width * Channels bytes per row, top row first

  const std::uint8_t* At(int x, int y) const {
    return Pixels.data() + (static_cast<std::size_t>(y) * Width + x) * Channels;
  }
};

struct OffscreenFrameRequest {
  int Width = StartOuterWidth;  // the picture, and the viewport
  int Height = StartOuterHeight;
  int OuterWidth = StartOuterWidth;  // the window size whose proportions give the frustum's aspect
  int OuterHeight = StartOuterHeight;
  LightSettings Lights;
  MaterialSettings Material = StartupMaterial();
  // The scene sent from vertex arrays, as the viewer sends it (the same pixels, much sooner),
  // or in immediate mode, the reference the tests compare it with.
  bool VertexArrays = true;
};

// Draws one frame of the scene as it stands (its motions take no step). Returns nothing and sets
// error when no headless OpenGL context can be made.
std::optional<RgbImage> RenderOffscreenFrame(const Scene& scene,
                                             const OffscreenFrameRequest& request,
                                             std::string& error);

// A context for RenderOffscreenFrame made on a thread of its own while the caller goes on (the
// driver's start takes some 50 ms, as long as loading a large model), taken when the scene is
// ready. Where no thread can be started (through `start`; empty: std::thread), it is made in the
// constructor.
class PendingOffscreenContext {
 public:
  PendingOffscreenContext(int width, int height, const ThreadStart& start = {});
  ~PendingOffscreenContext();
  PendingOffscreenContext(const PendingOffscreenContext&) = delete;
  PendingOffscreenContext& operator=(const PendingOffscreenContext&) = delete;

  // Waits for the context and makes it current on the calling thread; nullptr with error set
  // when none could be made. Once only.
  std::unique_ptr<OffscreenContext> Take(std::string& error);

 private:
  std::unique_ptr<OffscreenContext> context_;
  std::string error_;
  BackgroundWork maker_;  // last: it ends before the members it fills
};

// As above, on a context of request.Width x request.Height already current on this thread.
RgbImage RenderOffscreenFrame(const Scene& scene, const OffscreenFrameRequest& request,
                              OffscreenContext& context);

class OffscreenContext;

// How a fitted picture is drawn. The default is the plain one of --fit: straight on, points and
// lines as the viewer draws them, no outline.
struct FittedPictureStyle {
  FitOptions Fit;
  float PointSize = 0.0f;  // 0: as the viewer draws them
  float LineWidth = 0.0f;
  bool Outlined = false;
  OutlineWidths Outline;
};

// A thumbnail of side x side pixels that reads on a file manager's white page and on its black
// one: seen from three-quarter above, lines 2 px and points 3 px for every 256 px of the side
// (never thinner than at 256), and an outline of a dark and a light ring, 1 px each for every
// 256 px, inside a margin that keeps them on the picture.
FittedPictureStyle ThumbnailStyle(int side);

// Pictures of the whole scene that one can tell from others at a glance, for thumbnails:
// the scene moved and scaled so that its bounding box fills the picture (FitSceneToView), lit
// by one white light from the viewer's direction (no attenuation, no spot), the material opaque,
// on a transparent background. The context is made first, so that a caller can bound what the
// drawing costs apart from the driver itself.
class FittedPictureMaker {
 public:
  // Returns nullptr and sets error when no headless OpenGL context can be made.
  static std::unique_ptr<FittedPictureMaker> Create(int width, int height, std::string& error,
                                                    const FittedPictureStyle& style = {});
  ~FittedPictureMaker();
  FittedPictureMaker(const FittedPictureMaker&) = delete;
  FittedPictureMaker& operator=(const FittedPictureMaker&) = delete;

  // RGBA; the scene's geometry is changed by the framing.
  RgbImage Draw(Scene& scene);

 private:
  FittedPictureMaker(std::unique_ptr<OffscreenContext> context, int width, int height,
                     const FittedPictureStyle& style);
  std::unique_ptr<OffscreenContext> context_;
  int width_;
  int height_;
  FittedPictureStyle style_;
};

// One fitted picture (FittedPictureMaker); nothing, with error set, without a headless OpenGL.
std::optional<RgbImage> RenderFittedPicture(Scene& scene, int width, int height,
                                            std::string& error);

}  // namespace kivo
