#pragma once
// Number syntax and number formats of T3G files; "." is the decimal separator whatever the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kivo {

// Optional sign and decimal digits, fitting a signed 32-bit integer.
std::optional<std::int32_t> ParseT3gInteger(std::string_view text);

enum class RealParse { Ok, BadSyntax, OutOfRange };
// Optional sign, digits, optionally "." and digits, optionally "E"/"e" with an optional sign and
// at least one digit. A value too small for the type reads as 0 (or a denormal); one too large
// for it is OutOfRange.
RealParse ParseT3gReal(std::string_view text, float* value);
RealParse ParseT3gRealAsDouble(std::string_view text, double* value);

// Always two decimals, rounded half away from zero on the exact value (motion displacements).
void AppendTwoDecimals(std::string& out, double value);
void AppendInteger(std::string& out, std::int64_t value);

}  // namespace kivo
