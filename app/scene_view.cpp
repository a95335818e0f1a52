// The OpenGL widget of the client area: passes initialise, resize, paint and pointer events on
// to the main window.
#include "app/scene_view.h"

#include <time.h>

#include <cstdio>

#include <QMouseEvent>

namespace kivo {

SceneView::SceneView(QWidget* parent) : QOpenGLWidget(parent) {
  setMouseTracking(true);       // pointer moves count without a button held
  setFocusPolicy(Qt::NoFocus);  // keys go to the main window
  setAttribute(Qt::WA_OpaquePaintEvent);
  // For timing the start by hand (bench/first_picture.sh): the moment the first frame reaches
  // the screen, on the system's real-time clock, on standard error.
  if (qEnvironmentVariableIsSet("KIVO_REPORT_FIRST_FRAME")) {
    connect(this, &QOpenGLWidget::frameSwapped, this, [reported = false]() mutable {
      if (reported) return;
      reported = true;
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      std::fprintf(stderr, "kivo: first frame shown at %lld.%09ld\n",
                   static_cast<long long>(now.tv_sec), now.tv_nsec);
    });
  }
}

void SceneView::initializeGL() {
  if (OnInitialize) OnInitialize();
}

void SceneView::resizeGL(int width, int height) {
  if (OnResize) OnResize(width, height);
}

void SceneView::paintGL() {
  if (OnPaint && !resizing_) OnPaint();
}

void SceneView::resizeEvent(QResizeEvent* event) {
  resizing_ = true;
  try {
    QOpenGLWidget::resizeEvent(event);
  } catch (...) {
    resizing_ = false;
    throw;
  }
  resizing_ = false;
}

void SceneView::mousePressEvent(QMouseEvent* event) {
  if (OnMousePress) OnMousePress(*event);
}

void SceneView::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(*event);
}

}  // namespace kivo
