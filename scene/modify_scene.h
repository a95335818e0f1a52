#pragma once
// The modification of the whole scene: every vertex of every loaded object scaled and shifted
// along X, Y and Z, then every object turned about its own X, Y and Z axes.

#include <array>
#include <stdexcept>
#include <string>

#include "scene/float_range.h"
#include "scene/scene_table.h"

namespace kivo {

// The nine texts in the order the dialog shows them: scale ("Растяжение", Edit1..Edit3), shift
// ("Перемещение", Edit7..Edit9), turn in radians ("Поворот", Edit4..Edit6).
enum ModifyField { ScaleX, ScaleY, ScaleZ, ShiftX, ShiftY, ShiftZ, TurnX, TurnY, TurnZ };
inline constexpr int ModifyFieldCount = 9;
using ModifyTexts = std::array<std::string, ModifyFieldCount>;

struct ModifyOutcome {
  std::array<bool, ModifyFieldCount> Bad{};  // indexed by ModifyField; a bad text is shown red
  int BadCount = 0;
  bool Applied() const { return BadCount == 0; }
};

// A result beyond the float range: the modification is refused and the scene left as it was.
class ModifyError : public FloatRangeError {
 public:
  using FloatRangeError::FloatRangeError;
};

// Reads all nine texts (with ParseModifyNumber). When one is bad nothing changes; otherwise,
// for objects 1..LoadedCount: x := x * sx + tx (likewise y, z; product and sum each stored as
// float), then RotateObjectX, RotateObjectY, RotateObjectZ with the three angles. Translation and
// the motion groups are not touched. Throws ModifyError, changing nothing, when a coordinate
// would overflow.
ModifyOutcome ModifyScene(Scene& scene, const ModifyTexts& texts);

}  // namespace kivo
