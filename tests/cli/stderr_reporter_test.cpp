// The load messages of t3g as one line each: the file and the line an editor shows first, the
// scan line only where it is another number.
#include "cli/stderr_reporter.h"

#include <gtest/gtest.h>

namespace kivo::cli {
namespace {

TEST(LoadMessageLine, NamesTheEditorsLineAndTheScanLineOnlyWhereItDiffers) {
  const struct {
    const char* name;
    LoadMessage message;
    const char* line;
  } cases[] = {
      {"the same line",
       {LoadErrorMessage, "a.t3g", 3, 3, "'x' is not a number"},
       "a.t3g:3: load error: \"Ошибка при загрузке\" ('x' is not a number)"},
      {"a record over several lines",
       {LoadErrorMessage, "a.t3g", 2, 5, "'x' is not a number"},
       "a.t3g:5: load error: \"Ошибка при загрузке\" ('x' is not a number; scan line 2)"},
      {"no reason",
       {LoadErrorMessage, "a.t3g", 2, 7, ""},
       "a.t3g:7: load error: \"Ошибка при загрузке\" (scan line 2)"},
      {"nothing read yet (a folder)",
       {LoadErrorMessage, "dir", 0, 1, "Is a directory"},
       "dir: load error: \"Ошибка при загрузке\" (Is a directory)"},
      {"out of memory before any line",
       {LoadErrorMessage, "a.t3g", 0, 0, "out of memory"},
       "a.t3g: load error: \"Ошибка при загрузке\" (out of memory)"},
      {"the scene is full",
       {ObjectNumberMessage, "b.t3g", 0, 0, "the scene holds 100 objects"},
       "b.t3g: not loaded: \"Ошибка в номере обьекта\" (the scene holds 100 objects)"},
      {"no file named",
       {ObjectNumberMessage, "", 0, 0, ""},
       "not loaded: \"Ошибка в номере обьекта\""},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadMessageLine(c.message), c.line) << c.name;
}

}  // namespace
}  // namespace kivo::cli
