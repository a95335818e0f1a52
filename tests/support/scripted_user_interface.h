#pragma once
// A user interface for tests: records every box and question, answers from a script.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_timer.h"
#include "viewer/user_interface.h"
#include "viewer/view_timer.h"

namespace kivo::test {

class ScriptedUserInterface : public UserInterface {
 public:
  void ShowInformation(const std::string& text) override {
    informations.push_back(text);
    events.push_back("information");
  }
  void ShowError(const std::string& text) override {
    errors.push_back(text);
    events.push_back("error");
  }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    events.push_back("question");
    if (answers.empty()) return false;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<std::string> ChooseOpenFile(const FileChoice& choice) override {
    events.push_back("open dialog");
    return Choose(choice);
  }
  std::optional<std::string> ChooseSaveFile(const FileChoice& choice) override {
    events.push_back("save dialog");
    return Choose(choice);
  }
  void ShowBusy() override {
    ++busy;
    events.push_back("busy" + Probe());
  }
  void EndBusy() override {
    --busy;
    events.push_back("end busy" + Probe());
  }

  std::vector<std::string> informations, errors, questions;
  std::vector<FileChoice> fileChoices;           // every file dialog shown, in order
  std::deque<bool> answers;                      // Yes/No answers to give; No when none is left
  std::deque<std::optional<std::string>> files;  // file choices to give; cancel when none is left
  const ViewTimer* timer = nullptr;              // when set, its state is noted at each file dialog
  std::vector<bool> timerRunningAtChoice;
  // Every box, question, file dialog and busy sign in order ("open dialog", "question", "busy",
  // ...); with probe set, its value follows each busy sign ("busy 0", "end busy 1").
  std::vector<std::string> events;
  std::function<std::string()> probe;
  int busy = 0;  // busy signs not yet ended

 private:
  std::string Probe() const { return probe ? ' ' + probe() : ""; }
  std::optional<std::string> Choose(const FileChoice& choice) {
    fileChoices.push_back(choice);
    if (timer) timerRunningAtChoice.push_back(timer->IsRunning());
    if (files.empty()) return std::nullopt;
    std::optional<std::string> file = files.front();
    files.pop_front();
    return file;
  }
};

}  // namespace kivo::test
