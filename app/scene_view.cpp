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
  if (OnPaint) OnPaint();
}

void SceneView::mousePressEvent(QMouseEvent* event) {
  if (OnMousePress) OnMousePress(*event);
}

void SceneView::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(*event);
}

}  // namespace kivo
