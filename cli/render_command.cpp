// t3g render -o OUT.png [--size WxH | --thumbnail-size N] [OPERATION...] FILE...: load, work on the
// scene, and draw it as the main window's first frame into a PNG picture, without any window
// system.

#include <iostream>
#include <new>

#include "cli/commands.h"
#include "cli/png_file.h"
#include "cli/scene_job.h"
#include "render/offscreen_frame.h"
#include "scene/atomic_file.h"

namespace kivo::cli {

int RunRender(const Arguments& args) {
  std::string error;
  SceneJobRules rules;
  rules.allowSize = true;
  std::optional<SceneJob> job = ParseSceneJob(args, rules, &error);
  if (!job) {
    std::cerr << "t3g render: " << error << " (see t3g --help)\n";
    return 2;
  }
  Scene scene;
  const int status = PrepareScene(*job, scene, "render");
  if (status == 2) return 2;

  // The picture is the window: its size gives both the viewport and the frustum's aspect.
  OffscreenFrameRequest request;
  request.Width = request.OuterWidth = job->width;
  request.Height = request.OuterHeight = job->height;
  try {
    std::optional<RgbImage> image = RenderOffscreenFrame(scene, request, error);
    if (!image) {
      std::cerr << "t3g render: no OpenGL to draw with: " << error << '\n';
      return 2;
    }
    AtomicFileWriter out(job->outputPath);
    out.Write(EncodePng(image->Width, image->Height, image->Pixels));
    out.Commit();
  } catch (const std::bad_alloc&) {
    std::cerr << "t3g render: not enough memory for a picture of " << job->width << 'x'
              << job->height << " pixels\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "t3g render: " << e.what() << '\n';
    return 2;
  }
  return status;
}

}  // namespace kivo::cli
