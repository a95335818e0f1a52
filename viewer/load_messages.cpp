// The viewer's words for a file that cannot be opened.
#include "viewer/load_messages.h"

#include <locale.h>
#include <cerrno>
#include <cstring>
#include <ostream>

namespace kivo {

std::string NotOpenedMessage(const std::string& fileName, const std::string& reason) {
  // The loader passes the system's text of the error number (strerror), in the locale of the
  // moment it failed: the start-up file may be read before Qt sets the user's locale, so the
  // text is compared in that locale and in the C locale. The causes a user can mend are told in
  // Russian.
  static const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t{});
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
    if (reason == std::strerror(cause.Code) || (plain && reason == strerror_l(cause.Code, plain)))
      return name + cause.Text;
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
