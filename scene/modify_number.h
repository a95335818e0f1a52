#pragma once
// The syntax of numbers typed into edit fields (the modification and the light settings).

#include <optional>
#include <string_view>

namespace kivo {

// Leading blanks are skipped; then an optional "+" or "-"; digits, optionally "." and digits (the
// digits on both sides of the point may be missing: a lone "." reads as 0, but without a point at
// least one digit is needed); an optional exponent of "E" or "e", an optional sign and at least
// one digit; nothing after, not even a blank. "." is the separator whatever the locale.
// A value beyond the float range is refused as well: stored, it would be an infinity.
std::optional<float> ParseModifyNumber(std::string_view text);

}  // namespace kivo
