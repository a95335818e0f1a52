// t3g render -o OUT.png [--size WxH | --thumbnail-size N] [--fit] [OPERATION...] FILE...: load,
// work on the scene, and draw it into a PNG picture without any window system: by default as
// the main window's first frame, with --fit or --thumbnail-size the whole scene framed and lit
// for a picture of its own.

#include <new>
#include <string>

#include "cli/command_errors.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/png_file.h"
#include "cli/thumbnail_bounds.h"
#include "render/offscreen_context.h"
#include "render/offscreen_frame.h"
#include "scene/atomic_file.h"
#include "scene/motion.h"

namespace kivo::cli {

const char* const RenderHelp =
    R"(  render -o OUT.png [--size WxH | --thumbnail-size N] [--fit] [OPERATION...] FILE...
                    Apply the operations and draw the scene as the viewer's first frame
                    (default lights and material, each object at Z = -800) into the PNG
                    picture OUT.png, W x H pixels (default 795x567), without a display.
                    --fit frames the whole scene instead: it fills the picture, lit from
                    the viewer, on a transparent background.
                    --thumbnail-size N draws a fitted square of N x N pixels, as file
                    managers ask for thumbnails: OUT is written in place (the file a
                    thumbnail service holds open gets the picture; its name is the
                    service's), a model above 8 MiB is refused, a file that does not
                    load completely gets no picture, and past 2 s of processor time or
                    256 MiB of memory no picture is written.
                    -o - writes the picture to standard output, not to a terminal.
)";

namespace {

constexpr OutputFormat PngOutput = {{".png"}, "a PNG picture", true};

std::optional<RgbImage> DrawFirstFrame(Scene& scene, const SceneJob& job,
                                       PendingOffscreenContext& pending, std::string& error) {
  std::unique_ptr<OffscreenContext> context = pending.Take(error);
  if (!context) return std::nullopt;
  // The picture is the window: its size gives both the viewport and the frustum's aspect.
  OffscreenFrameRequest request;
  request.Width = request.OuterWidth = job.Width;
  request.Height = request.OuterHeight = job.Height;
  return RenderOffscreenFrame(scene, request, *context);
}

}  // namespace

ExitStatus RunRender(CommandRun& run) {
  const SceneJob& job = run.Job();
  // A thumbnail service names the file it reads back as it likes (often without ".png").
  if (!job.Thumbnail || IsStandardOutput(job.OutputPath))
    RequireOutputName(job.OutputPath, PngOutput);
  if (job.Thumbnail) RequireThumbnailInputs(job.Files);
  try {
    std::string error;
    // A fitted picture makes its context before anything is read, so that a thumbnail's bounds
    // count the work on the file and not the driver.
    std::unique_ptr<FittedPictureMaker> fitted;
    if (job.Fit || job.Thumbnail) {
      if (job.Thumbnail) PrepareThumbnailDriver();
      fitted = FittedPictureMaker::Create(
          job.Width, job.Height, error,
          job.Thumbnail ? ThumbnailStyle(job.Width) : FittedPictureStyle{});
      if (!fitted) throw CommandError("no OpenGL to draw with: " + error);
      if (job.Thumbnail) ArmThumbnailBounds();
    }
    // The first frame's context is made while the files load.
    std::optional<PendingOffscreenContext> pending;
    if (!fitted) pending.emplace(job.Width, job.Height);
    Scene& scene = run.LoadScene();
    const ExitStatus status = run.LoadStatus();
    // A thumbnail of half a file (damaged, or cut short by the memory bound) would pass for
    // the model's picture: a thumbnail is made of complete files only, and one refused is work
    // not done, as every other refused thumbnail.
    if (job.Thumbnail && status != ExitStatus::Done) {
      run.Say("no thumbnail of a file that did not load completely");
      return ExitStatus::NotDone;
    }
    std::optional<RgbImage> image = fitted ? std::optional<RgbImage>(fitted->Draw(scene))
                                           : DrawFirstFrame(scene, job, *pending, error);
    if (!image) throw CommandError("no OpenGL to draw with: " + error);
    // The viewer steps the running motions once its frame is drawn; a step refused there is
    // refused here too, and no picture is written.
    StepAllMotions(scene);
    const std::string png = EncodePng(image->Width, image->Height, image->Pixels, image->Channels);
    if (job.Thumbnail) DisarmThumbnailTimers();
    if (IsStandardOutput(job.OutputPath)) {
      WriteToStandardOutput(png);
    } else if (job.Thumbnail) {
      WriteFileInPlace(job.OutputPath, png);
    } else {
      AtomicFileWriter out(job.OutputPath);
      out.Write(png);
      out.Commit();
    }
    return status;
  } catch (const std::bad_alloc&) {
    throw CommandError("not enough memory for a picture of " + std::to_string(job.Width) + 'x' +
                       std::to_string(job.Height) + " pixels" +
                       (job.Thumbnail ? " (nothing was written)" : ""));
  }
}

}  // namespace kivo::cli
