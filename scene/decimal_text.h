#pragma once
// Numbers written as decimal text straight into a caller's character buffer, for the saver and
// the VRML writer: no allocation per number, and two decimals worked out on integers.
//
// Each Write function needs room for the given number of characters at `out` (it may use some
// of them past the end as scratch) and returns the end of what it wrote.

#include <cstddef>
#include <cstdint>

namespace kivo {

inline constexpr std::size_t MaxIntegerChars = 20;     // "-9223372036854775808"
inline constexpr std::size_t MaxCoordinateChars = 48;  // a float's whole digits, its sign, ".00"
inline constexpr std::size_t VrmlCoordinateWidth = 7;

char* WriteInteger(char* out, std::int64_t value);

// A T3G vertex coordinate: a whole value as an integer (-0.0 as "0"), any other value with
// exactly two decimals rounded half away from zero on the exact stored value ("0.13" for 0.125,
// "-0.00" for -0.004). A value that is not a finite number is refused with std::domain_error.
char* WriteT3gCoordinate(char* out, float value);

// A VRML coordinate: the sign whenever it is set ("-0.00" for -0.0 and -0.004), two decimals
// rounded half away from zero on the exact stored value, whole values too ("5.00"), right-aligned
// in VrmlCoordinateWidth characters (longer numbers are written whole). The converter only
// hands it numbers it has read, which are finite; anything else is written as std::to_chars
// writes it ("inf").
char* WriteVrmlCoordinate(char* out, float value);

}  // namespace kivo
