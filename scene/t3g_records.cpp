// Reads a record's type and the bounded integers of motion and primitive records.
#include "scene/t3g_records.h"

#include <string>

namespace kivo {
namespace {

template <typename Real>
MotionHeader<Real> ReadMotionHeaderAs(T3gScanner& scanner) {
  MotionHeader<Real> header;
  // At the end of the file this reads 0, below the lowest group number of 1, so a record cut off
  // here throws.
  header.GroupNumber = ReadBounded(scanner, GroupNumberBound);
  for (Real& value : header.Displacement) {
    // The range differs too: 1e39 is a ScanError as float but is read as double.
    if constexpr (sizeof(Real) == sizeof(float)) {
      value = scanner.ReadReal();
    } else {
      value = scanner.ReadRealAsDouble();
    }
  }
  // ReadVertexNumbers casts this count to size_t, so a negative one must be stopped here.
  header.NumberCount = ReadBounded(scanner, VertexNumberCountBound);
  return header;
}

}  // namespace

void ThrowOutOfBounds(const RecordBound& bound, std::int32_t value) {
  throw RecordBoundsError(std::string(bound.Name) + " " + std::to_string(value) + " is outside " +
                          std::to_string(bound.Low) + ".." + std::to_string(bound.High));
}

RecordType ReadRecordTypeIfAny(T3gScanner& scanner) {
  // A token that is no integer becomes 0, which RecordTypeOf maps to Other, as it does the 0 read
  // at the end of the file.
  return RecordTypeOf(scanner.ReadIntegerIfAny().value_or(0));
}

MotionHeader<float> ReadMotionHeader(T3gScanner& scanner) {
  return ReadMotionHeaderAs<float>(scanner);
}
MotionHeader<double> ReadMotionHeaderAsDouble(T3gScanner& scanner) {
  return ReadMotionHeaderAs<double>(scanner);
}

}  // namespace kivo
