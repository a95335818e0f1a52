// Reads numbers typed into the dialogs and formats the numbers written back into them.
#include "viewer/dialog_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "scene/modify_number.h"

namespace kivo {

std::optional<float> ParseDialogReal(std::string_view text) { return ParseModifyNumber(text); }

std::string FormatDialogReal(float value) {
  double exact = value;
  if (std::isnan(exact)) return "NAN";
  if (std::isinf(exact)) return exact < 0 ? "-INF" : "INF";
  // Negative zero compares equal too and loses its sign here.
  if (exact == 0.0) return "0";

  // d.dddddddddddddde±x: the 15 significant digits and the decimal exponent after rounding.
  char buffer[40];
  // Rounding happens in this call, so a carry such as 9.99... to 10 is already in the exponent
  // read below.
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, exact, std::chars_format::scientific, 14);
  std::string scientific(buffer, result.ptr);
  std::string sign;
  if (scientific.front() == '-') {
    sign = "-";
    scientific.erase(0, 1);
  }
  std::size_t e = scientific.find('e');
  // Parsing starts after the "e"; atoi takes the sign and leading zeros, so "e-05" gives -5.
  int exponent = std::atoi(scientific.c_str() + e + 1);
  // Joins the digit before the point with those after it: "1.25000000000000e+01" becomes "125"
  // once the zeros are dropped, with exponent 1.
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = sign;
  if (exponent >= -5 && exponent < 15) {
    if (exponent >= 0) {
      // No digit falls after the point: 1500 has digits "15" and exponent 3, so 3 + 1 - 2 = 2
      // zeros are appended.
      if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
        text += digits + std::string(exponent + 1 - digits.size(), '0');
      } else {
        // 12.5 has digits "125" and exponent 1, so the point goes after two digits.
        text += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
      }
    } else {
      // 0.03125 has digits "3125" and exponent -2, so one zero stands between the point and the
      // digits.
      text += "0." + std::string(-exponent - 1, '0') + digits;
    }
  } else {
    text += digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += "E" + std::to_string(exponent);
  }
  return text;
}

}  // namespace kivo
