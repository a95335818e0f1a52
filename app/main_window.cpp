// The main window: its menu, its events, the timer and the frames of the view.
#include "app/main_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>
#include <iostream>

#include "app/help_window.h"
#include "app/key_event.h"
#include "app/scene_view.h"
#include "app/surface_format.h"
#include "app/window_icon.h"
#include "render/frame.h"
#include "render/system_gl_api.h"
#include "scene/float_range.h"
#include "scene/load_files.h"
#include "scene/load_object.h"
#include "viewer/busy_scope.h"
#include "viewer/command_line.h"
#include "viewer/error_guard.h"
#include "viewer/file_choices.h"
#include "viewer/merge_file.h"
#include "viewer/tick_frame.h"

namespace kivo {

MainWindow::MainWindow(AppState& state, UserInterface& ui, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      ui_(ui),
      reporter_(ui, std::cerr),
      timer_(new QTimer(this)),
      timerControl_(*timer_) {
  setWindowTitle("KIVO OpenGL  Версия 5.0 от 27.11.2002");
  setWindowIcon(KivoIcon());
  resize(StartOuterWidth,
         StartOuterHeight);         // the frame is taken off once the window manager shows it
  setFocusPolicy(Qt::StrongFocus);  // the window sees every key (the view takes no focus)
  setAcceptDrops(true);

  view_ = new SceneView(this);
  QPalette black = view_->palette();  // the client area is black; the menu keeps its colours
  black.setColor(QPalette::Window, Qt::black);
  view_->setPalette(black);
  view_->setAutoFillBackground(true);
  view_->OnInitialize = [this] { Guarded([this] { InitializeGl(); }); };
  view_->OnResize = [this](int w, int h) { Guarded([&] { ResizeView(w, h); }); };
  view_->OnPaint = [this] { Guarded([this] { PaintFrame(); }); };
  view_->OnMousePress = [this](QMouseEvent& e) {
    MouseButton button = e.button() == Qt::LeftButton     ? MouseButton::Left
                         : e.button() == Qt::RightButton  ? MouseButton::Right
                         : e.button() == Qt::MiddleButton ? MouseButton::Middle
                                                          : MouseButton::Other;
    PressMouseButton(button, e.modifiers() & Qt::ShiftModifier);
  };
  view_->OnMouseMove = [this](QMouseEvent& e) {
    const QPoint p = e.position().toPoint();
    MovePointer(p.x(), p.y());
  };
  setCentralWidget(view_);
  BuildMenu();

  timer_->setObjectName("Timer");
  timer_->setInterval(TimerInterval);
  QObject::connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
  frameWatch_.setInterval(FrameWatchInterval);
  QObject::connect(&frameWatch_, &QTimer::timeout, this, [this] { WatchFrame(); });

  state_.View = ViewState{};
  // Qt makes the widget's rendering context when the window is first shown; it is asked for
  // here, and InitializeGl sets the fixed GL state as soon as the context exists, before any
  // frame is drawn.
  view_->setFormat(RequestedSurfaceFormat());
  timer_->start();
  state_.Scene.CurrentObject = 1;
  state_.Scene.LoadedCount = 0;
  state_.Mode = ControlMode::KeyboardRotate;
}

MainWindow::~MainWindow() { ShutDown(); }

void MainWindow::BuildMenu() {
  // Captions as the users know them; no item has an accelerator or a shortcut.
  QMenu* n1 = menuBar()->addMenu("Файлы");
  n1->setObjectName("N1");
  auto item = [this](QMenu* menu, const char* name, const QString& caption,
                     void (MainWindow::*handler)()) {
    QAction* action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  auto separator = [n1](const char* name) { n1->addSeparator()->setObjectName(name); };
  item(n1, "N2", "Загрузить", &MainWindow::OpenFile);
  item(n1, "N3", "Слияние с ....", &MainWindow::MergeWithFile);
  separator("N9");
  item(n1, "N10", "Запись", &MainWindow::SaveSceneAs);
  separator("N11");
  item(n1, "N12", "Экспорт WRML", &MainWindow::ExportVrml);
  separator("N13");
  item(n1, "N14", "Печать", &MainWindow::PrintScene);
  separator("N15");
  item(n1, "N16", "Выход", &MainWindow::Exit);
  item(nullptr, "N4", "Свет", &MainWindow::OpenLightDialog);
  item(nullptr, "N5", "Материал", &MainWindow::OpenMaterialDialog);
  item(nullptr, "N6", "Управление", &MainWindow::OpenControlModeDialog);
  item(nullptr, "N7", "Модификация", &MainWindow::OpenModificationDialog);
  item(nullptr, "N8", "О программе", &MainWindow::OpenAboutDialog);
}

void MainWindow::LoadStartupFile(const std::vector<std::string>& arguments,
                                 BackgroundLoad* preread) {
  Guarded([&] {
    const StartupRequest request = ParseCommandLine(arguments);
    if (!request.AskForFile) {
      {
        BusyScope busy(ui_);
        if (preread && preread->FileName() == request.File) {
          preread->AddTo(state_.Scene, reporter_);
        } else {
          AddObjectFromFile(state_.Scene, request.File, reporter_);
        }
      }
      if (request.Mode) state_.Mode = *request.Mode;
      if (request.ModeError) ui_.ShowError(*request.ModeError);
    } else if (std::optional<std::string> file = ui_.ChooseOpenFile(ModelFileToOpen())) {
      BusyScope busy(ui_);
      AddObjectFromFile(state_.Scene, *file, reporter_);
    }
  });
}

void MainWindow::InitializeGl() {
  gl_ = std::make_unique<SystemGlApi>([] {});  // the widget shows the frame itself
  arrays_ = std::make_unique<SceneArrays>();
  InitGL(*gl_);
}

void MainWindow::ResizeView(int width, int height) {
  if (!gl_) return;
  const QSize outer = OuterSize();
  // The viewport counts device pixels; the aspect needs only the outer size's proportion.
  const qreal scale = view_->devicePixelRatioF();
  ApplyProjection(*gl_, qRound(width * scale), qRound(height * scale), outer.width(),
                  outer.height());
  view_->update();
}

void MainWindow::PaintFrame() {
  if (!gl_) return;
  // Only the frame a tick asked for moves the view on; a paint of a size change, an expose, the
  // window manager, a dialog or a capture draws the scene as it stands.
  const bool tickFrame = tickFrameDue_ && !capturing_;
  try {
    if (tickFrame) {
      tickFrameDue_ = false;
      DrawTickFrame(*gl_, *arrays_, state_);
    } else {
      RenderFrame(*gl_, state_.Scene, state_.Lights, state_.Material, *arrays_);
    }
  } catch (const FloatRangeError& error) {
    // A refused motion step: the box comes after the paint, not inside it.
    QMetaObject::invokeMethod(
        this, [this, text = std::string(error.what())] { ui_.ShowError(text); },
        Qt::QueuedConnection);
  }
}

void MainWindow::ShutDown() {
  if (destroyed_) return;
  destroyed_ = true;
  timer_->stop();
  if (view_ && view_->context()) {
    view_->makeCurrent();
    gl_.reset();
    arrays_.reset();
    view_->doneCurrent();  // no rendering context is current any more
  }
  ClearScene(state_.Scene);
}

QSize MainWindow::OuterSize() const { return frameGeometry().size(); }

void MainWindow::RedrawView() { view_->update(); }

QImage MainWindow::CaptureView() {
  // The grab paints the view anew; that paint is not the tick's frame even when one is due.
  capturing_ = true;
  QImage picture = view_->grabFramebuffer();
  capturing_ = false;
  return picture;
}

void MainWindow::Guarded(const std::function<void()>& handler) { ShowingErrors(ui_, handler); }

void MainWindow::PressKey(NavKey key, bool shift) {
  Guarded([&] {
    switch (ApplyKey(state_, key, shift)) {
      case KeyOutcome::Nothing: break;
      case KeyOutcome::CloseWindow: close(); break;
      case KeyOutcome::ToggleTimer:
        if (timer_->isActive()) {
          timer_->stop();
        } else {
          timer_->start();
        }
        break;
      case KeyOutcome::ModificationDialog:
        if (ModificationKey) ModificationKey();
        break;
      case KeyOutcome::VrmlExport:
        if (ExportKey) ExportKey();
        break;
    }
  });
}

void MainWindow::PressMouseButton(MouseButton button, bool shift) {
  Guarded([&] { ApplyMouseButton(state_.Scene, button, shift); });
}

void MainWindow::MovePointer(int x, int y) {
  const QSize outer = OuterSize();
  ApplyPointerMove(state_.View, x, y, outer.width(), outer.height());
}

void MainWindow::Tick() {
  // Off first and on again last: the next tick comes a full interval after this one ended.
  timer_->stop();
  Guarded([this] { ApplyTick(state_); });
  tickFrameDue_ = true;
  view_->update();  // one frame for any number of requests before it; nothing is erased
  timer_->start();
}

void MainWindow::ShowHelp() {
  if (!help_) help_ = new HelpWindow(this);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // F1 opens our own help window (there is no system help viewer to hand a help file to).
    ShowHelp();
    return;
  }
  PressKey(NavKeyFromEvent(*event), event->modifiers() & Qt::ShiftModifier);
  QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (!event->isAccepted()) return;
  if (help_) help_->close();
  ShutDown();
  if (Closed) Closed();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  setFocus();
  if (shownOnce_) return;
  shownOnce_ = true;
  FitOuterSizeAndCentre();
  // The window manager adds its frame only once the window is mapped, and says how large it is
  // later still: watch for it a short while.
  frameWatchTicks_ = 0;
  frameWatch_.start();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  RefitIfFrameChanged();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RefitIfFrameChanged();
}

void MainWindow::WatchFrame() {
  RefitIfFrameChanged();
  // A frame once counted ends the watch; without a window manager (no frame ever) it ends after
  // the bound.
  if (countedFrame_ != QSize(0, 0) || ++frameWatchTicks_ >= FrameWatchTicks) frameWatch_.stop();
}

void MainWindow::RefitIfFrameChanged() {
  if (!frameWatch_.isActive()) return;
  if (frameGeometry().size() - geometry().size() != countedFrame_) FitOuterSizeAndCentre();
}

void MainWindow::FitOuterSizeAndCentre() {
  countedFrame_ = frameGeometry().size() - geometry().size();
  resize(QSize(StartOuterWidth, StartOuterHeight) - countedFrame_);
  if (QScreen* s = screen()) {
    QRect outer = frameGeometry();
    outer.setSize(QSize(StartOuterWidth, StartOuterHeight));
    outer.moveCenter(s->availableGeometry().center());
    move(outer.topLeft());
  }
}

namespace {
std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return files;
}
}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  // Several files dropped at once are read side by side and merged in the order given.
  const std::vector<std::string> files = LocalFiles(event->mimeData());
  Guarded([&] { MergeFiles(state_.Scene, files, reporter_, timerControl_, ui_); });
  event->acceptProposedAction();
}

}  // namespace kivo
