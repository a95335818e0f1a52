// Reads and writes the numbers of T3G files: integers, reals and two-decimal displacements.
#include "scene/t3g_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "scene/decimal_text.h"

namespace kivo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the real syntax and finds the decimal exponent of the leading non-zero digit, which
// tells an overflow from an underflow when the conversion reports the value out of range.
struct RealShape {
  // Stays false until the whole text has been consumed, so every early return means bad syntax.
  bool valid = false;
  bool allZero = true;
  long long leadingExponent = 0;
};

// Decides the syntax before std::from_chars sees the text, because that function would also accept
// "inf" and "nan".
RealShape CheckRealSyntax(std::string_view text) {
  RealShape shape;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t intStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  std::size_t intEnd = i;
  std::size_t fracStart = i, fracEnd = i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fracStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    fracEnd = i;
  }
  // One side of the point may be empty: "5." and ".5" pass, "." does not.
  if (intEnd == intStart && fracEnd == fracStart) return shape;  // no digit at all
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t expStart = i;
    while (i < text.size() && IsDigit(text[i])) {
      // Stops growing at six digits, so a long exponent cannot overflow; the remaining digits are
      // still consumed and checked.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (i == expStart) return shape;
    if (negative) exponent = -exponent;
  }
  if (i != text.size()) return shape;
  shape.valid = true;
  for (std::size_t k = intStart; k < intEnd; ++k) {
    if (text[k] != '0') {
      shape.allZero = false;
      // For "250e1" the 2 has two integer digits after it, giving 2 + 1 = 3.
      shape.leadingExponent = static_cast<long long>(intEnd - k - 1) + exponent;
      return shape;
    }
  }
  for (std::size_t k = fracStart; k < fracEnd; ++k) {
    if (text[k] != '0') {
      shape.allZero = false;
      // For "0.05" the 5 is the second decimal, giving -2.
      shape.leadingExponent = -static_cast<long long>(k - fracStart + 1) + exponent;
      return shape;
    }
  }
  return shape;
}

template <typename Real>
RealParse ParseReal(std::string_view text, Real* value) {
  RealShape shape = CheckRealSyntax(text);
  if (!shape.valid) return RealParse::BadSyntax;
  bool negative = !text.empty() && text.front() == '-';
  std::string_view digits = text;
  // std::from_chars takes "-" but no "+". The syntax check has already refused a second sign such
  // as "+-5".
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  Real parsed{};
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed,
                                   std::chars_format::general);
  if (ec == std::errc() && end == digits.data() + digits.size()) {
    if (std::isinf(parsed)) return RealParse::OutOfRange;
    *value = parsed;
    return RealParse::Ok;
  }
  if (ec != std::errc::result_out_of_range) return RealParse::BadSyntax;
  // The library reports too large and too small with the same error code. For a float, "1e39" has
  // exponent 39 and is refused, while "1e-50" has -50 and goes on below.
  if (shape.leadingExponent > 0) return RealParse::OutOfRange;
  // Too small for the type: go through double, which gives the nearest denormal or zero.
  double wide = 0.0;
  auto wideResult = std::from_chars(digits.data(), digits.data() + digits.size(), wide,
                                    std::chars_format::general);
  if (wideResult.ec != std::errc()) wide = 0.0;
  *value = static_cast<Real>(wide);
  if (negative && *value == 0) *value = -*value;
  return RealParse::Ok;
}

void AppendCentis(std::string& out, bool negative, long long centis) {
  if (negative) out.push_back('-');
  AppendInteger(out, centis / 100);
  out.push_back('.');
  out.push_back(static_cast<char>('0' + centis % 100 / 10));
  out.push_back(static_cast<char>('0' + centis % 10));
}

void RequireFinite(double value) {
  if (!std::isfinite(value)) throw NotFiniteError("a value to be written is not a finite number");
}

}  // namespace

std::optional<std::int32_t> ParseT3gInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so the next multiplication by ten cannot overflow. The limit is
    // one above the largest int32 to let "-2147483648" through; the same digits without the minus
    // are refused after the sign is applied.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

RealParse ParseT3gReal(std::string_view text, float* value) { return ParseReal(text, value); }
RealParse ParseT3gRealAsDouble(std::string_view text, double* value) {
  return ParseReal(text, value);
}

void AppendInteger(std::string& out, std::int64_t value) {
  char buffer[MaxIntegerChars];
  out.append(buffer, WriteInteger(buffer, value));
}

void AppendTwoDecimals(std::string& out, double value) {
  // Comes before any append, so out is unchanged when this throws.
  RequireFinite(value);
  long double scaled = std::fabs(static_cast<long double>(value)) * 100.0L;
  // Below this bound the rounded value fits a long long. 0.125 scales to 12.5, rounds to 13 and is
  // written as "0.13".
  if (scaled < 9.0e18L) {
    AppendCentis(out, value < 0.0, static_cast<long long>(std::roundl(scaled)));
    return;
  }
  // So large that the double is a whole number.
  char buffer[400];
  // The longest double has 309 digits before the point, so sign, point and decimals fit the buffer
  // with room to spare.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  out.append(buffer, result.ptr);
}

}  // namespace kivo
