#include "scene/t3g_records.h"

#include <string>

namespace kivo {
namespace {

RecordType TypeOf(std::int32_t number) {
  switch (number) {
    case 1: return RecordType::Header;
    case 2: return RecordType::Primitive;
    case 3: return RecordType::MotionGroup;
    default: return RecordType::Other;
  }
}

template <typename Real>
MotionHeader<Real> ReadMotionHeaderAs(T3gScanner& scanner) {
  MotionHeader<Real> header;
  header.GroupNumber = ReadBounded(scanner, GroupNumberBound);
  for (Real& value : header.Displacement) {
    if constexpr (sizeof(Real) == sizeof(float)) {
      value = scanner.ReadReal();
    } else {
      value = scanner.ReadRealAsDouble();
    }
  }
  header.NumberCount = ReadBounded(scanner, VertexNumberCountBound);
  return header;
}

}  // namespace

std::int32_t ReadBounded(T3gScanner& scanner, const RecordBound& bound) {
  std::int32_t value = scanner.ReadInteger();
  if (value < bound.Low || value > bound.High) {
    throw RecordBoundsError(std::string(bound.Name) + " " + std::to_string(value) + " is outside " +
                            std::to_string(bound.Low) + ".." + std::to_string(bound.High));
  }
  return value;
}

RecordType ReadRecordType(T3gScanner& scanner) { return TypeOf(scanner.ReadInteger()); }

RecordType ReadRecordTypeIfAny(T3gScanner& scanner) {
  return TypeOf(scanner.ReadIntegerIfAny().value_or(0));
}

PrimitiveHeader ReadPrimitiveHeader(T3gScanner& scanner) {
  PrimitiveHeader header;
  header.Kind = scanner.ReadInteger();
  header.Colour = ReadBounded(scanner, ColourBound);
  header.VertexCount = ReadBounded(scanner, VertexCountBound);
  return header;
}

void ReadCoordinates(T3gScanner& scanner, const PrimitiveHeader& header, float* out) {
  scanner.ReadReals(out, 3 * static_cast<std::size_t>(header.VertexCount));
}

MotionHeader<float> ReadMotionHeader(T3gScanner& scanner) {
  return ReadMotionHeaderAs<float>(scanner);
}
MotionHeader<double> ReadMotionHeaderAsDouble(T3gScanner& scanner) {
  return ReadMotionHeaderAs<double>(scanner);
}

}  // namespace kivo
