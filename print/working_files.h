#pragma once
// The files printing writes and reads: the two captures it writes ("temp1.bmp", the capture;
// "temp.bmp", the capture with the white background) and the two emblems it reads.
//
// The captures are working files that nothing reads back. They go into a private folder of this
// run (removed when the program ends) rather than into the current directory, so a user's own
// file of that name in whatever directory the viewer was started from is never overwritten.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "scene/error.h"

namespace kivo {

inline constexpr const char* CaptureFileName = "temp1.bmp";
inline constexpr const char* WhiteCaptureFileName = "temp.bmp";
inline constexpr const char* FirstEmblemFileName = "vorlan1.bmp";
inline constexpr const char* SecondEmblemFileName = "emblem1.bmp";

// A bitmap that could not be written; the text is what the user is shown.
class BitmapWriteError : public Error {
 public:
  using Error::Error;
};

class PrintWorkingFolder {
 public:
  // A new private folder under the system's temporary directory, made when first needed.
  PrintWorkingFolder();
  // The given folder (tests).
  explicit PrintWorkingFolder(QString folder);
  ~PrintWorkingFolder();
  PrintWorkingFolder(PrintWorkingFolder&&) noexcept;
  PrintWorkingFolder& operator=(PrintWorkingFolder&&) noexcept;

  // Writes the picture as a Windows bitmap under that name, whole or not at all.
  void SaveBitmap(const QImage& picture, const QString& name);
  // Where a file of that name is (or would be) kept; empty when no folder could be made.
  QString PathOf(const QString& name);

 private:
  std::unique_ptr<QTemporaryDir> temporary_;
  QString folder_;
};

// The folders searched for the emblem pictures, in order: the program's own folder (where a
// build puts them), the program's data folder beside it (where an installation puts them, e.g.
// /usr/share/kivo for /usr/bin/kivo), then the current directory.
QStringList EmblemFolders();
// The same for a program that lives in `programFolder`.
QStringList EmblemFoldersFor(const QString& programFolder);
// The first readable file of that name in the folders, or an empty string.
QString FindEmblem(const QString& name, const QStringList& folders);

}  // namespace kivo
