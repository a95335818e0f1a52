// Where the print window looks for its emblem pictures: beside a program built in the tree, and
// in the data folder of an installed program.
#include "print/working_files.h"

#include <gtest/gtest.h>
#include <QDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

void Touch(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "BM";
}

TEST(EmblemFolders, ProgramFolderThenItsDataFolderThenTheCurrentDirectory) {
  const QStringList folders = EmblemFoldersFor(QStringLiteral("/opt/kivo/bin"));
  ASSERT_EQ(folders.size(), 3);
  EXPECT_EQ(folders[0], QStringLiteral("/opt/kivo/bin"));
  EXPECT_EQ(folders[1], QStringLiteral("/opt/kivo/share/kivo"));
  EXPECT_EQ(folders[2], QDir::currentPath());
}

TEST(EmblemFolders, FindsEachLayoutsPicture) {
  struct Case {
    const char* name;
    const char* placed;  // where the picture lies, under the prefix
  };
  const Case cases[] = {
      {"built in the tree", "bin/emblem1.bmp"},
      {"installed", "share/kivo/emblem1.bmp"},
  };
  for (const Case& c : cases) {
    test::TempDir prefix;
    Touch(std::filesystem::path(prefix.File(c.placed)));
    const QString programFolder = QString::fromStdString(prefix.File("bin"));
    const QString found = FindEmblem(SecondEmblemFileName, EmblemFoldersFor(programFolder));
    EXPECT_EQ(found, QString::fromStdString(prefix.File(c.placed))) << c.name;
  }
}

TEST(EmblemFolders, BesideTheProgramWinsOverTheDataFolder) {
  test::TempDir prefix;
  Touch(std::filesystem::path(prefix.File("bin/vorlan1.bmp")));
  Touch(std::filesystem::path(prefix.File("share/kivo/vorlan1.bmp")));
  const QString found =
      FindEmblem(FirstEmblemFileName, EmblemFoldersFor(QString::fromStdString(prefix.File("bin"))));
  EXPECT_EQ(found, QString::fromStdString(prefix.File("bin/vorlan1.bmp")));
}

// The part of text from the first `from` to the next `to` after it.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return {};
  return text.substr(start, text.find(to, start + from.size()) - start);
}

// Whether each part is found in text, each after the one before.
bool InOrder(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) return false;
    at += part.size();
  }
  return true;
}

// The manual page and the README say where the emblems are looked for, and where printing and
// the export keep their working files, as the code does it: the order of EmblemFoldersFor, the
// captures in a private folder of the run, nothing written into the current folder.
TEST(EmblemFolders, TheManualPageAndTheReadmeTellTheCodesOrder) {
  const QStringList installed = EmblemFoldersFor(QStringLiteral("/usr/bin"));
  ASSERT_EQ(installed.size(), 3);
  const std::string source = KIVO_SOURCE_DIR;
  const std::string manual =
      Between(test::ReadBytes(source + "/packaging/man/kivo.1"), ".SH FILES", ".SH ENVIRONMENT");
  ASSERT_FALSE(manual.empty());
  EXPECT_TRUE(
      InOrder(manual, {FirstEmblemFileName, SecondEmblemFileName, installed[0].toStdString(),
                       installed[1].toStdString(), "current folder"}))
      << manual;
  EXPECT_TRUE(InOrder(manual, {"kivo\\-print\\-XXXXXX/", CaptureFileName, WhiteCaptureFileName,
                               "removed when the viewer ends"}))
      << manual;
  EXPECT_EQ(manual.find("TEMP\\fR"), std::string::npos) << manual;

  const std::string readme = Between(test::ReadBytes(source + "/README.md"),
                                     std::string("- The emblems \"") + FirstEmblemFileName, "\n- ");
  ASSERT_FALSE(readme.empty());
  EXPECT_TRUE(InOrder(readme, {"beside the program", "data folder", "current directory"}))
      << readme;
}

}  // namespace
}  // namespace kivo
