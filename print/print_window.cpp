#include "print/print_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <exception>

#include "dialogs/dialog_window.h"

namespace kivo {
namespace {

template <typename Control>
Control* Place(Control* control, const char* name, int x, int y, int width, int height) {
  control->setObjectName(name);
  control->setGeometry(x, y, width, height);
  return control;
}

}  // namespace

TForm6::TForm6(UserInterface& ui, PrintDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui_(ui),
      dialogs_(dialogs),
      // The page is laid out in the printer's own pixels, not the screen's.
      printer_(QPrinter::HighResolution),
      emblemFolders_(EmblemFolders()) {
  setObjectName("Form6");
  setWindowTitle(QStringLiteral("Печать"));
  // An outer size of 129 x 223 at (250, 74), laid out like the settings dialogs; the border
  // stays resizable.
  setFont(DialogFont());
  resize(ClientOf(QSize(129, 223)));
  move(250, 74);

  Button1 = Place(new QPushButton(QStringLiteral("Настройка"), this), "Button1", 24, 16, 75, 25);
  // Only a frame around the two radio buttons, which are the window's own, so they form one
  // group.
  RadioGroup1 =
      Place(new QGroupBox(QStringLiteral("Тип печати"), this), "RadioGroup1", 8, 56, 105, 73);
  RadioButton1 =
      Place(new QRadioButton(QStringLiteral("Как есть"), this), "RadioButton1", 24, 72, 73, 17);
  RadioButton2 =
      Place(new QRadioButton(QStringLiteral("Белый фон"), this), "RadioButton2", 24, 96, 81, 17);
  RadioButton2->setChecked(true);
  Button2 = Place(new QPushButton(QStringLiteral("Печать"), this), "Button2", 24, 144, 75, 25);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->move(0, 8);
  Image1->hide();

  connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
}

TForm6::~TForm6() = default;

void TForm6::ShowCapture(const CapturedView& view) {
  capture_ = view;
  Image1->setPixmap(QPixmap::fromImage(view.Picture));
  Image1->adjustSize();
  Image1->hide();
  show();
  raise();
  activateWindow();
}

PrintType TForm6::SelectedPrintType() const {
  return RadioButton2->isChecked() ? PrintType::WhiteBackground : PrintType::AsIs;
}

void TForm6::Button1Click() { dialogs_.SetUpPrinter(printer_, this); }

void TForm6::Button2Click() {
  if (!dialogs_.ChoosePrinter(printer_, this)) {
    close();
    return;
  }
  try {
    const EmblemFiles emblems{FindEmblem(FirstEmblemFileName, emblemFolders_),
                              FindEmblem(SecondEmblemFileName, emblemFolders_)};
    lastPage_ = PrintCapturedView(printer_, capture_, SelectedPrintType(), emblems, workingFolder_);
  } catch (const std::exception& error) {
    ui_.ShowError(error.what());  // the window stays open for another try
    return;
  }
  close();
}

void PrintView(ViewTimer& timer, const QImage& clientArea, TForm6& printWindow, UserInterface& ui) {
  TimerPause pause(timer);
  try {
    CapturedView view = CaptureView(clientArea);
    printWindow.WorkingFolder().SaveBitmap(view.Picture, CaptureFileName);
    printWindow.ShowCapture(view);
  } catch (const std::exception& error) {
    ui.ShowError(error.what());
  }
}

}  // namespace kivo
