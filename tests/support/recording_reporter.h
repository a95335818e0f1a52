/*
 * Collects what a load reports in two lists, whole messages and the names of sources that could
 * not be opened, for a test to compare afterwards; nothing here clears them, so entries from
 * several loads add up.
 */
#pragma once
// A load reporter that keeps every message, for tests.

#include <string>
#include <vector>

#include "scene/load_object.h"

namespace kivo::test {

class RecordingReporter : public LoadReporter {
 public:
  void ShowLoadMessage(const LoadMessage& message) override { messages.push_back(message); }
  void SourceNotOpened(const std::string& fileName, const std::string&) override {
    notOpened.push_back(fileName);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const LoadMessage& m : messages) texts.push_back(m.Text);
    return texts;
  }

  std::vector<LoadMessage> messages;
  std::vector<std::string> notOpened;
};

}  // namespace kivo::test
