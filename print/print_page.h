#pragma once
// The printed page: the captured view scaled to the page, the two emblems, six credit lines and
// a frame, sent to the printer as one job.

#include <QPrinter>
#include <QString>
#include <QStringList>

#include "print/capture.h"
#include "print/working_files.h"
#include "scene/error.h"
#include "viewer/page_layout.h"

namespace kivo {

enum class PrintType {
  AsIs,             // "Как есть": the view as drawn, white lines and frame
  WhiteBackground,  // "Белый фон": black made white, black lines and frame
};

// A print job the printer refused to begin or to finish; the text is what the user is shown.
class PrintJobError : public Error {
 public:
  using Error::Error;
};

// The emblem pictures to draw; an empty path, or a file that cannot be read, is left out.
struct EmblemFiles {
  QString First;   // "vorlan1.bmp", beside the first group of lines
  QString Second;  // "emblem1.bmp", beside the second group
};

// The six credit lines, in the order printed.
QStringList CreditLines();

// What went onto the page, for the caller's information.
struct PrintedPage {
  int PageWidth = 0;  // printer pixels
  int PageHeight = 0;
  PageLayout Layout;
  bool FirstEmblemDrawn = false;
  bool SecondEmblemDrawn = false;
  CreditLinePlaces Lines;
};

// Prints the captured view on the printer as it is set up (no dialog). For "Белый фон" the
// changed picture is first written as "temp.bmp" into the working folder. Throws
// PageLayoutError, BitmapWriteError or PrintJobError; nothing is printed then.
PrintedPage PrintCapturedView(QPrinter& printer, const CapturedView& view, PrintType type,
                              const EmblemFiles& emblems, PrintWorkingFolder& workingFolder);

}  // namespace kivo
