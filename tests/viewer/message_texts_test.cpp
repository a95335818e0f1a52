// The Russian texts of the viewer's messages and questions, each pinned once against its literal
// words: every other test compares with the constant, so a changed letter would pass them all.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "export/vrml_document.h"
#include "scene/load_object.h"
#include "scene/save_scene.h"
#include "viewer/command_line.h"
#include "viewer/file_commands.h"
#include "viewer/load_messages.h"

namespace kivo {
namespace {

TEST(MessageTexts, AreTheViewersWords) {
  struct Text {
    const char* what;
    std::string shown;
    const char* words;
  };
  const Text texts[] = {
      {"load error", LoadErrorMessage, "Ошибка при загрузке"},
      {"object number", ObjectNumberMessage, "Ошибка в номере обьекта"},
      {"a loaded name as target", LoadedNameMessage,
       "Данное имя есть среди загруженных, запись невозможна"},
      {"overwrite question", OverwriteQuestion, "Такой файл существует, переписать?"},
      {"start mode", NotAnIntegerMessage("x1"), "\"x1\" не является целым числом"},
      {"converter's missing source", VrmlSourceNotFound("a.t3g").what(), " Файл <a.t3g> не найден"},
      {"missing file", NotOpenedMessage("a.t3g", std::strerror(ENOENT)), " Файл <a.t3g> не найден"},
      {"no read permission", NotOpenedMessage("a.t3g", std::strerror(EACCES)),
       " Файл <a.t3g> не открывается: нет прав на чтение"},
      {"a folder", NotOpenedMessage("a.t3g", std::strerror(EISDIR)),
       " Файл <a.t3g> не открывается: это папка"},
  };
  for (const Text& t : texts) EXPECT_EQ(t.shown, t.words) << t.what;
}

}  // namespace
}  // namespace kivo
