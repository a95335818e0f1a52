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

class QAction;
class QMouseEvent;

namespace kivo {

class GlApi;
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

class TfrmCube : public QMainWindow {
 public:
  static constexpr int OuterWidth = 795;
  static constexpr int OuterHeight = 567;
  static constexpr int TimerInterval = 100;  // ms

  // Builds the window and runs FormCreate with the command-line arguments (after the program's
  // name): with none it asks for the start-up file through ui.
  TfrmCube(AppState& state, UserInterface& ui, const std::vector<std::string>& arguments,
           QWidget* parent = nullptr);
  ~TfrmCube() override;

  // Commands that other parts of the viewer fill in; an empty one does nothing.
  std::function<void()> OpenCommand;         // N2 "Загрузить"
  std::function<void()> MergeCommand;        // N3 "Слияние с ...."
  std::function<void()> SaveCommand;         // N10 "Запись"
  std::function<void()> ExportCommand;       // N12 "Экспорт WRML" (timer off around it)
  std::function<void()> PrintCommand;        // N14 "Печать"
  std::function<void()> LightDialog;         // N4 "Свет"
  std::function<void()> MaterialDialog;      // N5 "Материал"
  std::function<void()> ControlModeDialog;   // N6 "Управление"
  std::function<void()> ModificationDialog;  // N7 "Модификация" (timer off around it)
  std::function<void()> AboutDialog;         // N8 "О программе"
  std::function<void()> ModificationKey;     // the M key (timer left running)
  std::function<void()> ExportKey;           // the W key (timer left running)
  std::function<void()> Closed;              // after FormDestroy, when the window has closed

  // Event handlers, callable from tests as the window's events call them.
  void FormKeyDown(NavKey key, bool shift);
  void FormMouseDown(MouseButton button, bool shift);
  void FormMouseMove(int x, int y);
  void TimerTimer();
  void N2Click() { Run(OpenCommand); }
  void N3Click() { Run(MergeCommand); }
  void N10Click() { Run(SaveCommand); }
  void N12Click() { Run(ExportCommand); }
  void N14Click() { Run(PrintCommand); }
  void N16Click() { close(); }
  void N4Click() { Run(LightDialog); }
  void N5Click() { Run(MaterialDialog); }
  void N6Click() { Run(ControlModeDialog); }
  void N7Click() { Run(ModificationDialog); }
  void N8Click() { Run(AboutDialog); }
  void ShowHelp();

  // Adds a file as the merge command does (timer off while it loads).
  void MergeDroppedFile(const std::string& path);

  AppState& State() { return state_; }
  UserInterface& Ui() { return ui_; }
  LoadReporter& Reporter() { return reporter_; }
  ViewTimer& TimerControl() { return timerControl_; }
  SceneView& View() { return *view_; }
  // The window's outer size: frame, caption and menu bar included, as far as the window
  // manager tells it.
  QSize OuterSize() const;
  // The client area as last drawn (for printing).
  QImage CaptureView();
  // Frames drawn so far.
  long FrameCount() const { return frameCount_; }

  QTimer Timer;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenu();
  void FormCreate(const std::vector<std::string>& arguments);
  void InitializeGl();
  void FormResize(int width, int height);
  void FormPaint();
  void FormDestroy();
  void FitOuterSizeAndCentre();
  // Runs an event handler; an error it raises is shown in the error box and the program goes on.
  void Guarded(const std::function<void()>& handler);
  void Run(const std::function<void()>& command) {
    if (command) Guarded(command);
  }

  AppState& state_;
  UserInterface& ui_;
  InformationBoxReporter reporter_;
  QtViewTimer timerControl_;
  SceneView* view_ = nullptr;
  std::unique_ptr<GlApi> gl_;
  HelpWindow* help_ = nullptr;
  bool destroyed_ = false;
  bool shownOnce_ = false;
  long frameCount_ = 0;
};

}  // namespace kivo
