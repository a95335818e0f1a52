// A file the viewer cannot open is told to the user: an error box naming it and why, in Russian,
// the same line on standard error; its object still counts as loaded, so the numbering stays.
#include "viewer/load_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "scene/load_files.h"
#include "tests/support/as_other_user.h"
#include "tests/support/scripted_user_interface.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

constexpr const char* Model = " 2 1 1 1 1 0 0\r\n";

struct Case {
  const char* name;
  std::string path;  // under the test's folder
  std::string text;  // what the box says after " Файл <PATH> "
};

// The causes a user meets; each through the load, as the viewer's reporter hears of it.
TEST(LoadMessages, AFileThatCannotBeOpenedIsNamedWithItsReason) {
  test::TempDir dir;
  dir.Write("model.t3g", Model);
  std::filesystem::create_directory(dir.File("folder.t3g"));
  const Case cases[] = {
      {"missing", "missing.t3g", "не найден"},
      {"under a file", "model.t3g/x.t3g", "не найден"},
      {"a folder", "folder.t3g", "не открывается: это папка"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File(c.path);
    test::ScriptedUserInterface ui;
    std::ostringstream log;
    InformationBoxReporter reporter(ui, log);
    Scene scene;
    EXPECT_EQ(AddObjectFromFile(scene, path, reporter), 1) << c.name;
    const std::string text = " Файл <" + path + "> " + c.text;
    EXPECT_EQ(ui.errors, std::vector<std::string>{text}) << c.name;
    EXPECT_TRUE(ui.informations.empty()) << c.name;
    EXPECT_EQ(log.str(), "kivo:" + text + "\n") << c.name;
    EXPECT_EQ(scene.LoadedCount, 1) << c.name;
  }
}

// Root reads any file, so the refusal is checked as an ordinary user.
TEST(LoadMessages, AFileWithoutReadPermissionIsNamed) {
  test::TempDir dir;
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  const std::string path = dir.Write("secret.t3g", Model);
  ASSERT_EQ(chmod(path.c_str(), 0200), 0);
  const int status = test::RunAsUnprivileged([&] {
    test::ScriptedUserInterface ui;
    std::ostringstream log;
    InformationBoxReporter reporter(ui, log);
    Scene scene;
    AddObjectFromFile(scene, path, reporter);
    const std::string text = " Файл <" + path + "> не открывается: нет прав на чтение";
    return ui.errors == std::vector<std::string>{text} && log.str() == "kivo:" + text + "\n" ? 0
                                                                                             : 1;
  });
  EXPECT_EQ(status, 0);
}

// The start-up file is read while Qt starts, before it sets the user's locale: a reason in the C
// locale's words is known under a Russian locale too.
TEST(LoadMessages, AReasonInTheCLocalesWordsIsKnownUnderAnother) {
  test::TempDir dir;
  const std::string build =
      "localedef -c -i ru_RU -f UTF-8 " + dir.File("ru_RU.UTF-8") + " >/dev/null 2>&1";
  ASSERT_GE(std::system(build.c_str()), 0);
  const char* oldPath = std::getenv("LOCPATH");
  const std::optional<std::string> pathBefore =
      oldPath ? std::optional<std::string>(oldPath) : std::nullopt;
  setenv("LOCPATH", dir.Path().c_str(), 1);
  const std::string missing = std::strerror(ENOENT);  // in the C locale
  const char* old = setlocale(LC_ALL, nullptr);
  const std::string before = old ? old : "C";
  ASSERT_NE(setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr);
  EXPECT_EQ(NotOpenedMessage("a.t3g", missing), " Файл <a.t3g> не найден");
  EXPECT_NE(std::strerror(ENOENT), missing) << "the system's words are Russian here";
  EXPECT_EQ(NotOpenedMessage("a.t3g", std::strerror(ENOENT)), " Файл <a.t3g> не найден");
  setlocale(LC_ALL, before.c_str());
  if (pathBefore) {
    setenv("LOCPATH", pathBefore->c_str(), 1);
  } else {
    unsetenv("LOCPATH");
  }
}

TEST(LoadMessages, AnotherReasonIsGivenAsTheSystemGivesIt) {
  EXPECT_EQ(NotOpenedMessage("a.t3g", "Input/output error"),
            " Файл <a.t3g> не открывается: Input/output error");
}

// Among several files dropped at once, each that cannot be opened has its box, in the order
// given, and keeps its place in the scene's numbering.
TEST(LoadMessages, AmongSeveralFilesEachMissingOneIsNamedInOrder) {
  test::TempDir dir;
  const std::vector<std::string> files = {dir.Write("a.t3g", Model), dir.File("gone1.t3g"),
                                          dir.Write("b.t3g", Model), dir.File("gone2.t3g")};
  test::ScriptedUserInterface ui;
  std::ostringstream log;
  InformationBoxReporter reporter(ui, log);
  Scene scene;
  EXPECT_EQ(AddObjectsFromFiles(scene, files, reporter), 4);
  EXPECT_EQ(ui.errors, (std::vector<std::string>{" Файл <" + files[1] + "> не найден",
                                                 " Файл <" + files[3] + "> не найден"}));
  EXPECT_EQ(scene.LoadedCount, 4);
  EXPECT_EQ(scene.Object(3).PrimitiveCount(), 1);
  EXPECT_EQ(scene.Object(2).PrimitiveCount(), 0);
}

}  // namespace
}  // namespace kivo
