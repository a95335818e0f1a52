// The viewer's SurfaceRequest as a QSurfaceFormat: profile, version, buffers and bit depths.
#include "app/surface_format.h"

namespace kivo {

QSurfaceFormat ToSurfaceFormat(const SurfaceRequest& request) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(request.CompatibilityProfile ? QSurfaceFormat::CompatibilityProfile
                                                 : QSurfaceFormat::CoreProfile);
  format.setVersion(request.MajorVersion, request.MinorVersion);
  format.setSwapBehavior(request.DoubleBuffered ? QSurfaceFormat::DoubleBuffer
                                                : QSurfaceFormat::SingleBuffer);
  format.setRedBufferSize(request.RedBits);
  format.setGreenBufferSize(request.GreenBits);
  format.setBlueBufferSize(request.BlueBits);
  format.setAlphaBufferSize(request.AlphaBits);
  // A request, not a demand: Qt takes the nearest the driver offers (24 bits where 32 are not).
  format.setDepthBufferSize(request.DepthBits);
  format.setStencilBufferSize(request.StencilBits);
  return format;
}

}  // namespace kivo
