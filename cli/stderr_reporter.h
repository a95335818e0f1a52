#pragma once
// Load messages of the command-line tool: one line each on standard error, in English, with the
// viewer's own message quoted as it would show it. The line an editor shows comes first, after
// the file, as compilers write it:
//   t3g: cube.t3g:5: load error: "Ошибка при загрузке" ('x' is not a number)
// and the scan line (the format's count of records and comment lines, by which the save names a
// record too) only where it is another number, at the end:
//   t3g: cube.t3g:5: load error: "Ошибка при загрузке" ('x' is not a number; scan line 2)

#include <iostream>
#include <string>

#include "scene/load_object.h"

namespace kivo::cli {

// The line of a load message, without the "t3g: " in front and the line end.
inline std::string LoadMessageLine(const LoadMessage& message) {
  std::string line = message.FileName;
  // A file that failed before its first scan line (a folder, a read error at once) has no
  // line to name.
  const bool inFile = message.ScanLine > 0 && message.Line > 0;
  if (inFile) line += ':' + std::to_string(message.Line);
  if (!line.empty()) line += ": ";
  line += message.Text == LoadErrorMessage ? "load error" : "not loaded";
  line += ": \"" + message.Text + '"';
  std::string details = message.Reason;
  const bool scanLineDiffers = message.ScanLine > 0 && message.ScanLine != message.Line;
  if (scanLineDiffers) {
    details += (details.empty() ? "" : "; ") + std::string("scan line ") +
               std::to_string(message.ScanLine);
  }
  if (!details.empty()) line += " (" + details + ')';
  return line;
}

class StderrReporter : public LoadReporter {
 public:
  void ShowLoadMessage(const LoadMessage& message) override {
    ++messages_;
    std::cerr << "t3g: " << LoadMessageLine(message) << '\n';
  }
  void SourceNotOpened(const std::string& fileName, const std::string& reason) override {
    ++messages_;
    std::cerr << "t3g: cannot open " << fileName << ": " << reason
              << " (loaded as an empty object)\n";
  }
  // Whether anything went wrong while loading.
  bool AnyMessage() const { return messages_ > 0; }

 private:
  int messages_ = 0;
};

}  // namespace kivo::cli
