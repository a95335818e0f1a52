// Every error the scene's code raises is a kivo::Error, so the edges need one catch for them all.

#include "scene/error.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "scene/atomic_file.h"
#include "scene/decimal_text.h"
#include "scene/float_range.h"
#include "scene/modify_scene.h"
#include "scene/save_scene.h"
#include "scene/t3g_records.h"
#include "scene/t3g_scanner.h"

namespace kivo {
namespace {

template <typename... Types>
constexpr bool AllKivoErrors = (std::is_base_of_v<Error, Types> && ...);

static_assert(AllKivoErrors<FileWriteError, NotFiniteError, FloatRangeError, ModifyError, SaveError,
                            RecordBoundsError, ScanError, OpenError>);

TEST(Error, CarriesTheTextTheUserSeesThroughEveryLayer) {
  try {
    throw SaveError("out.t3g: No space left on device");
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "out.t3g: No space left on device");
    return;
  }
  FAIL() << "a SaveError was not caught as a kivo::Error";
}

}  // namespace
}  // namespace kivo
