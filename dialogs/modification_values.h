#pragma once
// The modification dialog's nine edits, read apart from the widgets: scale X Y Z (Edit1..3),
// turn angles in radians about X Y Z (Edit4..6), displacement X Y Z (Edit7..9).

#include <array>
#include <string>

namespace kivo {

inline constexpr int kModificationEdits = 9;

struct ModificationFields {
  std::array<float, kModificationEdits> Values{};
  std::array<bool, kModificationEdits> Valid{};  // false: the edit is shown red
  int ErrorCount = 0;
};

// Reads every edit, the bad ones too, so that each can be coloured.
ModificationFields ReadModificationFields(const std::array<std::string, kModificationEdits>& texts);

}  // namespace kivo
