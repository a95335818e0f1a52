/*
 * Parses each text on its own, so one bad edit does not stop the rest.
 */
#include "dialogs/modification_values.h"

#include <optional>

#include "dialogs/dialog_numbers.h"

namespace kivo {

ModificationFields ReadModificationFields(const std::array<std::string, kModificationEdits>& texts) {
  ModificationFields fields;
  for (int i = 0; i < kModificationEdits; ++i) {
    std::optional<float> value = ParseDialogReal(texts[i]);
    fields.Valid[i] = value.has_value();
    if (value) {
      fields.Values[i] = *value;
    } else {
      // Values[i] keeps its initial 0, so only Valid tells it from a typed 0.
      ++fields.ErrorCount;
    }
  }
  return fields;
}

}  // namespace kivo
