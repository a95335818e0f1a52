#pragma once
// The main window: the lit scene in its client area, the menu, the keyboard and mouse
// navigation, and the 100 ms timer that moves and redraws the view.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QTimer>

#include "viewer/app_state.h"
#include "viewer/load_messages.h"
#include "viewer/navigation.h"
#include "viewer/user_interface.h"
#include "viewer/view_timer.h"

class QAction;
class QMouseEvent;

namespace kivo {

class BackgroundLoad;
class GlApi;
class SceneArrays;
class SceneView;
class HelpWindow;

// The timer as commands see it.
class QtViewTimer : public ViewTimer {
 public:
  explicit QtViewTimer(QTimer& timer) : timer_(timer) {}
  void Stop() override { timer_.stop(); }
  void Start() override { timer_.start(); }
  bool IsRunning() const override { return timer_.isActive(); }

 private:
  QTimer& timer_;
};

class MainWindow : public QMainWindow {
 public:
  static constexpr int TimerInterval = 100;  // ms
  // How long the window waits for the window manager's frame after the first show.
  static constexpr int FrameWatchInterval = 20;  // ms
  static constexpr int FrameWatchTicks = 250;    // 5 s in all

  // Builds the window with the scene empty, the control mode "Повороты от клавиатуры" and the
  // timer running; nothing is loaded yet.
  explicit MainWindow(AppState& state, UserInterface& ui, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up load, once the window exists (the program calls it after showing the window):
  // the command-line arguments after the options (app/command_options.h); with none it asks for the
  // file through ui. An error is shown and the program goes on; what was done stays done.
  // `preread`, when given, is the first argument's file already being read (the program starts
  // it before Qt makes the window): it is added as the load would add it.
  void LoadStartupFile(const std::vector<std::string>& arguments,
                       BackgroundLoad* preread = nullptr);

  // Commands that other parts of the viewer fill in; an empty one does nothing.
  std::function<void()> OpenCommand;            // N2 "Загрузить"
  std::function<void()> MergeCommand;           // N3 "Слияние с ...."
  std::function<void()> SaveCommand;            // N10 "Запись"
  std::function<void()> ExportCommand;          // N12 "Экспорт WRML" (timer off around it)
  std::function<void()> PrintCommand;           // N14 "Печать"
  std::function<void()> LightDialogCommand;     // N4 "Свет"
  std::function<void()> MaterialDialogCommand;  // N5 "Материал"
  std::function<void()> ControlModeDialogCommand;  // N6 "Управление"
  std::function<void()> ModificationDialogCommand;  // N7 "Модификация" (timer off around it)
  std::function<void()> AboutDialogCommand;         // N8 "О программе"
  std::function<void()> ModificationKey;            // the M key (timer left running)
  std::function<void()> ExportKey;                  // the W key (timer left running)
  std::function<void()> Closed;                     // after ShutDown, when the window has closed

  // Event handlers, callable from tests as the window's events call them.
  void PressKey(NavKey key, bool shift);
  void PressMouseButton(MouseButton button, bool shift);
  void MovePointer(int x, int y);
  // The timer's tick: the pointer-driven control mode, then a frame; the motions step once that
  // frame is drawn.
  void Tick();
  void OpenFile() { Run(OpenCommand); }
  void MergeWithFile() { Run(MergeCommand); }
  void SaveSceneAs() { Run(SaveCommand); }
  void ExportVrml() { Run(ExportCommand); }
  void PrintScene() { Run(PrintCommand); }
  void Exit() { close(); }
  void OpenLightDialog() { Run(LightDialogCommand); }
  void OpenMaterialDialog() { Run(MaterialDialogCommand); }
  void OpenControlModeDialog() { Run(ControlModeDialogCommand); }
  void OpenModificationDialog() { Run(ModificationDialogCommand); }
  void OpenAboutDialog() { Run(AboutDialogCommand); }
  void ShowHelp();

  AppState& State() { return state_; }
  UserInterface& Ui() { return ui_; }
  LoadReporter& Reporter() { return reporter_; }
  // The 100 ms timer, as commands and tests see it.
  ViewTimer& TimerControl() { return timerControl_; }
  // The client area drawn anew as the scene stands (for printing): no motion steps for it.
  QImage CaptureView();
  // Asks for the view to be drawn again as the scene stands (after the scene was replaced
  // outside a tick); the paint takes no motion step.
  void RedrawView();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenu();
  void InitializeGl();
  void ResizeView(int width, int height);
  void PaintFrame();
  void ShutDown();
  // The window's outer size: frame, caption and menu bar included, as far as the window
  // manager tells it.
  QSize OuterSize() const;
  void FitOuterSizeAndCentre();
  // While the frame is watched: fits again when the frame differs from the one last counted.
  void RefitIfFrameChanged();
  void WatchFrame();
  // Runs an event handler; an error it raises is shown in the error box and the program goes on.
  void Guarded(const std::function<void()>& handler);
  void Run(const std::function<void()>& command) {
    if (command) Guarded(command);
  }

  AppState& state_;
  UserInterface& ui_;
  InformationBoxReporter reporter_;
  QTimer* timer_;  // object name "Timer"
  QtViewTimer timerControl_;
  SceneView* view_ = nullptr;
  std::unique_ptr<GlApi> gl_;
  // The scene as the view's vertex arrays, followed from frame to frame.
  std::unique_ptr<SceneArrays> arrays_;
  HelpWindow* help_ = nullptr;
  bool destroyed_ = false;
  bool shownOnce_ = false;
  // After the first show the window manager reports its frame some time later, as a property of
  // the window; Qt's frame geometry is right only from then on. The window looks at it for a
  // short while, on every move and resize and on a short poll.
  QTimer frameWatch_;
  int frameWatchTicks_ = 0;
  QSize countedFrame_;  // frame size (outer less inner) the last fit counted
  // A tick asked for a frame that has not been drawn yet: the next paint is the tick's frame.
  bool tickFrameDue_ = false;
  bool capturing_ = false;  // inside CaptureView's grab
};

}  // namespace kivo
