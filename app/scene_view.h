#pragma once
// The main window's client area: an OpenGL widget that hands its GL moments and pointer events
// to the window that owns it.

#include <functional>

#include <QOpenGLWidget>

class QMouseEvent;
class QResizeEvent;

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
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Inside QOpenGLWidget's own resize handling, which paints into the new framebuffer at once.
  // That picture is never shown: a size change also asks for a repaint (the expose, when the
  // window is first shown), and only that one is composed onto the screen. So it is not drawn,
  // and neither is a motion step taken for it.
  bool resizing_ = false;
};

}  // namespace kivo
