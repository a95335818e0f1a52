// Where the print window looks for its emblem pictures: beside a program built in the tree, and
// in the data folder of an installed program.
#include "print/working_files.h"

#include <gtest/gtest.h>
#include <QDir>
#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace kivo
