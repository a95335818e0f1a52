#pragma once
// Load messages of the command-line tool: one line each on standard error.

#include <iostream>

#include "scene/load_object.h"

namespace kivo::cli {

class StderrReporter : public LoadReporter {
 public:
  void ShowLoadMessage(const LoadMessage& message) override {
    ++messages_;
    std::cerr << "t3g: " << message.Text;
    if (!message.FileName.empty()) std::cerr << ": " << message.FileName;
    if (message.ScanLine > 0)
      std::cerr << ": scan line " << message.ScanLine << " (line " << message.Line << ")";
    if (!message.Reason.empty()) std::cerr << ": " << message.Reason;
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
