// Writes the captures into the working folder and finds the emblems along the folders' order.
#include "print/working_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kivo {

// Settles where printing's files live. PathOf picks the output folder on first use and keeps it in
// folder_, and SaveBitmap writes there; a folder made here belongs to temporary_ and goes when
// that is destroyed. The emblem search is separate and keeps no state.
PrintWorkingFolder::PrintWorkingFolder() = default;
PrintWorkingFolder::PrintWorkingFolder(QString folder) : folder_(std::move(folder)) {}
PrintWorkingFolder::~PrintWorkingFolder() = default;
PrintWorkingFolder::PrintWorkingFolder(PrintWorkingFolder&&) noexcept = default;
PrintWorkingFolder& PrintWorkingFolder::operator=(PrintWorkingFolder&&) noexcept = default;

QString PrintWorkingFolder::PathOf(const QString& name) {
  if (folder_.isEmpty()) {
    // A failed attempt is kept too: temporary_ stays set but invalid, so later calls return an
    // empty path without trying again.
    if (!temporary_)
      temporary_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/kivo-print-XXXXXX");
    if (!temporary_->isValid()) return {};
    folder_ = temporary_->path();
  }
  return QDir(folder_).filePath(name);
}

void PrintWorkingFolder::SaveBitmap(const QImage& picture, const QString& name) {
  const QString path = PathOf(name);
  if (path.isEmpty()) {
    throw BitmapWriteError(("Не удалось создать папку для файла " + name).toStdString());
  }
  QSaveFile file(path);
  // Stops at the first failure; without commit, QSaveFile discards what was written and an earlier
  // file at that path survives.
  if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "BMP") || !file.commit()) {
    throw BitmapWriteError(
        ("Не удалось записать файл " + path + ": " + file.errorString()).toStdString());
  }
}

QStringList EmblemFolders() { return EmblemFoldersFor(QCoreApplication::applicationDirPath()); }

QStringList EmblemFoldersFor(const QString& programFolder) {
  const QDir program(programFolder);
  return {program.path(), QDir::cleanPath(program.filePath(QStringLiteral(KIVO_DATA_FROM_PROGRAM))),
          QDir::currentPath()};
}

QString FindEmblem(const QString& name, const QStringList& folders) {
  for (const QString& folder : folders) {
    // A directory or unreadable file of that name is passed over, and the next folder is tried.
    const QFileInfo file(QDir(folder).filePath(name));
    if (file.isFile() && file.isReadable()) return file.absoluteFilePath();
  }
  return {};
}

}  // namespace kivo
