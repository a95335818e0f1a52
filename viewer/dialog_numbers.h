#pragma once
// Numbers typed into the dialogs' edit fields, and numbers the dialogs write back into them.
// "." is the decimal separator whatever the locale, both ways.

#include <optional>
#include <string>
#include <string_view>

namespace kivo {

// Leading blanks, an optional sign, digits with an optional "." and digits (both runs may be
// empty: a lone "." is 0), an optional exponent ("E"/"e", optional sign, at least one digit), and
// nothing after it, not even a blank. A value too large for a float is refused too: it would
// otherwise reach the lights or the geometry as an infinity. The same syntax as the scene
// modification's (scene/modify_number.h).
std::optional<float> ParseDialogReal(std::string_view text);

// The general format with at most 15 significant digits of the float's exact value: fixed
// notation from 0.00001 up to 15 digits before the point, scientific ("1E-6", "1E20") otherwise,
// trailing zeros dropped, no point for whole numbers. Always "." (ParseDialogReal reads only "."),
// so a written value reads back as the same float.
std::string FormatDialogReal(float value);

}  // namespace kivo
