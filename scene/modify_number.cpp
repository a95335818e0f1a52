// Reads a number typed into an edit field, with "." as the separator; anything else is refused.
#include "scene/modify_number.h"

#include <string>

#include "scene/t3g_numbers.h"

namespace kivo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<float> ParseModifyNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Rebuild the number with a digit on each side of the point, which the file syntax needs.
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  std::size_t wholeStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  std::string_view whole = text.substr(wholeStart, i - wholeStart);
  bool point = i < text.size() && text[i] == '.';
  std::string_view fraction;
  if (point) {
    std::size_t fractionStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    fraction = text.substr(fractionStart, i - fractionStart);
  }
  if (whole.empty() && !point) return std::nullopt;  // "", "  ", "-", "e5", "abc"
  number += whole.empty() ? std::string_view("0") : whole;
  number += '.';
  number += fraction.empty() ? std::string_view("0") : fraction;
  number += text.substr(i);  // the exponent, or whatever follows: checked by the file syntax
  float value = 0.0f;
  if (ParseT3gReal(number, &value) != RealParse::Ok) return std::nullopt;
  return value;
}

}  // namespace kivo
