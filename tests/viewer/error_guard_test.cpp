// The viewer's one error guard: an error's text goes to the error box, memory running out too.

#include "viewer/error_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/float_range.h"
#include "scene/save_scene.h"
#include "tests/support/scripted_user_interface.h"

namespace kivo {
namespace {

TEST(ShowingErrors, EachErrorIsShownOnceWithItsTextAndTheProgramGoesOn) {
  const struct {
    const char* name;
    std::function<void()> body;
    std::vector<std::string> shown;
  } cases[] = {
      {"nothing wrong", [] {}, {}},
      {"an error",
       [] { throw std::runtime_error("No such file or directory"); },
       {"No such file or directory"}},
      {"a refused turn",
       [] { throw FloatRangeError("Floating-point overflow: turning"); },
       {"Floating-point overflow: turning"}},
      {"memory running out", [] { throw std::bad_alloc(); }, {"out of memory"}},
      {"a failed save",
       [] { throw SaveError("out.t3g: Is a directory"); },
       {"out.t3g: Is a directory"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptedUserInterface ui;
    bool finished = false;
    EXPECT_NO_THROW(finished = ShowingErrors(ui, c.body));
    EXPECT_EQ(ui.errors, c.shown);
    EXPECT_EQ(finished, c.shown.empty());  // the print window stays open after an error
  }
}

}  // namespace
}  // namespace kivo
