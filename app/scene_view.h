#pragma once
// The main window's client area: an OpenGL widget that hands its GL moments and pointer events
// to the window that owns it.

#include <functional>

#include <QOpenGLWidget>

class QMouseEvent;

namespace kivo {

class SceneView : public QOpenGLWidget {
 public:
  explicit SceneView(QWidget* parent = nullptr);

  std::function<void()> OnInitialize;      // context made and current
  std::function<void(int, int)> OnResize;  // new size, context current
  std::function<void()> OnPaint;           // draw one frame, context current
  std::function<void(QMouseEvent&)> OnMousePress;
  std::function<void(QMouseEvent&)> OnMouseMove;

 protected:
  void initializeGL() override;
  void resizeGL(int width, int height) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace kivo
