// Builds the print window's controls and runs its two buttons; PrintView, the print command.
#include "print/print_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/dialog_window.h"
#include "viewer/busy_scope.h"
#include "viewer/error_guard.h"
#include "viewer/view_timer.h"

namespace kivo {
namespace {

template <typename Control>
Control* Place(Control* control, const char* name, int x, int y, int width, int height) {
  control->setObjectName(name);
  control->setGeometry(x, y, width, height);
  return control;
}

// Qt describes a plain top-level QWidget as a client area ("filler" to a screen reader); the
// print window is a window of its own, with its caption as its name.
QAccessibleInterface* PrintWindowAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(PrintWindow::staticMetaObject.className())) return nullptr;
  auto* window = qobject_cast<PrintWindow*>(object);
  return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

}  // namespace

PrintWindow::PrintWindow(UserInterface& ui, PrintDialogs& dialogs, QStringList emblemFolders,
                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui_(ui),
      dialogs_(dialogs),
      // The page is laid out in the printer's own pixels, not the screen's.
      printer_(QPrinter::HighResolution),
      emblemFolders_(std::move(emblemFolders)) {
  setObjectName("Form6");
  QAccessible::installFactory(PrintWindowAccessible);  // once: Qt keeps a factory only once
  setWindowTitle(QStringLiteral("Печать"));
  // An outer size of 129 x 223 at (250, 74), laid out like the settings dialogs; the border
  // stays resizable.
  setFont(DialogFont());
  resize(ClientOf(QSize(129, 223)));
  move(250, 74);

  SetUpButton =
      Place(new QPushButton(QStringLiteral("Настройка"), this), "Button1", 24, 16, 75, 25);
  // Only a frame around the two radio buttons, which are the window's own, so they form one
  // group.
  PrintTypeGroup =
      Place(new QGroupBox(QStringLiteral("Тип печати"), this), "RadioGroup1", 8, 56, 105, 73);
  AsIsButton =
      Place(new QRadioButton(QStringLiteral("Как есть"), this), "RadioButton1", 24, 72, 73, 17);
  WhiteBackgroundButton =
      Place(new QRadioButton(QStringLiteral("Белый фон"), this), "RadioButton2", 24, 96, 81, 17);
  WhiteBackgroundButton->setChecked(true);
  PrintButton = Place(new QPushButton(QStringLiteral("Печать"), this), "Button2", 24, 144, 75, 25);
  CaptureImage = new QLabel(this);
  CaptureImage->setObjectName("Image1");
  CaptureImage->move(0, 8);
  CaptureImage->hide();

  connect(SetUpButton, &QPushButton::clicked, this, &PrintWindow::SetUpPage);
  connect(PrintButton, &QPushButton::clicked, this, &PrintWindow::Print);
}

PrintWindow::~PrintWindow() = default;

void PrintWindow::ShowCapture(const CapturedView& view) {
  capture_ = view;
  CaptureImage->setPixmap(QPixmap::fromImage(view.Picture));
  CaptureImage->adjustSize();
  CaptureImage->hide();
  show();
  raise();
  activateWindow();
}

PrintType PrintWindow::SelectedPrintType() const {
  return WhiteBackgroundButton->isChecked() ? PrintType::WhiteBackground : PrintType::AsIs;
}

void PrintWindow::SetUpPage() { dialogs_.SetUpPrinter(printer_, this); }

void PrintWindow::Print() {
  if (!dialogs_.ChoosePrinter(printer_, this)) {
    close();
    return;
  }
  const bool printed = ShowingErrors(ui_, [&] {
    BusyScope busy(ui_);  // ended before an error box is shown
    const EmblemFiles emblems{FindEmblem(FirstEmblemFileName, emblemFolders_),
                              FindEmblem(SecondEmblemFileName, emblemFolders_)};
    PrintCapturedView(printer_, capture_, SelectedPrintType(), emblems, workingFolder_);
  });
  if (printed) close();  // after an error the window stays open for another try
}

void PrintView(ViewTimer& timer, const QImage& clientArea, PrintWindow& printWindow,
               UserInterface& ui) {
  TimerPause pause(timer);
  ShowingErrors(ui, [&] {
    CapturedView view;
    {
      BusyScope busy(ui);
      view = CaptureView(clientArea);
      printWindow.WorkingFolder().SaveBitmap(view.Picture, CaptureFileName);
    }
    printWindow.ShowCapture(view);
  });
}

}  // namespace kivo
