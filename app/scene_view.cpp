#include "app/scene_view.h"

#include <QMouseEvent>

namespace kivo {

SceneView::SceneView(QWidget* parent) : QOpenGLWidget(parent) {
  setMouseTracking(true);       // pointer moves count without a button held
  setFocusPolicy(Qt::NoFocus);  // keys go to the main window
  setAttribute(Qt::WA_OpaquePaintEvent);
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
