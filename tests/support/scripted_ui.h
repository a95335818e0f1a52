#pragma once
// A user interface with scripted answers that records what it was shown, and a timer that keeps
// its state, for tests of commands without modal windows.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/user_interface.h"

namespace kivo::test {

class ScriptedUi : public UserInterface {
 public:
  void ShowInformation(const std::string& text) override { shown.push_back("info: " + text); }
  void ShowError(const std::string& text) override { shown.push_back("error: " + text); }
  bool AskYesNo(const std::string& text) override {
    shown.push_back("question: " + text);
    bool answer = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    return answer;
  }
  std::optional<std::string> ChooseOpenFile(const FileChoice& choice) override { return Choose(choice); }
  std::optional<std::string> ChooseSaveFile(const FileChoice& choice) override { return Choose(choice); }

  std::deque<std::optional<std::string>> files;  // next file choices; nothing = cancel
  std::deque<bool> answers;                      // next Yes/No answers
  std::vector<std::string> shown;                // every box and question, in order
  std::vector<FileChoice> choices;               // every file dialog's settings
  const ViewTimer* timer = nullptr;              // when set, its state is noted at each file dialog
  std::vector<bool> timerRunningAtChoice;

 private:
  std::optional<std::string> Choose(const FileChoice& choice) {
    choices.push_back(choice);
    if (timer) timerRunningAtChoice.push_back(timer->IsRunning());
    if (files.empty()) return std::nullopt;
    std::optional<std::string> file = files.front();
    files.pop_front();
    return file;
  }
};

class FakeTimer : public ViewTimer {
 public:
  void Stop() override {
    running = false;
    ++stops;
  }
  void Start() override { running = true; }
  bool IsRunning() const override { return running; }

  bool running = true;
  int stops = 0;
};

}  // namespace kivo::test
