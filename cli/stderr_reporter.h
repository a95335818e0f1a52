#pragma once
// Load messages of the command-line tool: one line each on standard error, in English, with the
// viewer's own message quoted as it would show it:
//   t3g: cube.t3g: load error at scan line 3: "Ошибка при загрузке" (line 3: 'x' is not a number)

#include <iostream>

#include "scene/load_object.h"

namespace kivo::cli {

class StderrReporter : public LoadReporter {
 public:
  void ShowLoadMessage(const LoadMessage& message) override {
    ++messages_;
    std::cerr << "t3g: ";
    if (!message.FileName.empty()) std::cerr << message.FileName << ": ";
    const bool loadError = message.Text == LoadErrorMessage;
    std::cerr << (loadError ? "load error" : "not loaded");
    if (message.ScanLine > 0) std::cerr << " at scan line " << message.ScanLine;
    std::cerr << ": \"" << message.Text << '"';
    if (message.Line > 0 || !message.Reason.empty()) {
      std::cerr << " (";
      if (message.Line > 0) std::cerr << "line " << message.Line;
      if (message.Line > 0 && !message.Reason.empty()) std::cerr << ": ";
      std::cerr << message.Reason << ')';
    }
    std::cerr << '\n';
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
