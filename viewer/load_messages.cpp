// The viewer's words for a file that cannot be opened.
#include "viewer/load_messages.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace kivo {

std::string NotOpenedMessage(const std::string& fileName, const std::string& reason) {
  // The loader passes the system's text of the error number (strerror, in this process's
  // locale); the causes a user can mend are told in Russian.
  struct Cause {
    int Code;
    const char* Text;
  };
  static const Cause Causes[] = {
      {ENOENT, "не найден"},
      {ENOTDIR, "не найден"},
      {EACCES, "не открывается: нет прав на чтение"},
      {EPERM, "не открывается: нет прав на чтение"},
      {EISDIR, "не открывается: это папка"},
  };
  const std::string name = " Файл <" + fileName + "> ";
  for (const Cause& cause : Causes) {
    if (reason == std::strerror(cause.Code)) return name + cause.Text;
  }
  return name + "не открывается: " + reason;
}

void InformationBoxReporter::SourceNotOpened(const std::string& fileName,
                                             const std::string& reason) {
  const std::string text = NotOpenedMessage(fileName, reason);
  log_ << "kivo:" << text << std::endl;
  ui_.ShowError(text);
}

}  // namespace kivo
