#pragma once
// The records of a T3G file as the loader, the saver and the VRML converter read them: the record
// type, the integers of a type-2 record before its coordinates and those of a type-3 record around
// its displacement, each checked against the bounds within which the viewer loads a record.
//
// Every function reads on from the scanner's place, as the scanner reads numbers: over line ends,
// and 0 at the end of the file. A bad number is a ScanError; a number outside its bounds is a
// RecordBoundsError, whose text names it ("colour 16 is outside 0..15").

#include <cstdint>

#include "scene/scene_table.h"
#include "scene/t3g_scanner.h"

namespace kivo {

// A bounded integer of a record: its name in messages and the values a record may hold.
struct RecordBound {
  const char* Name;
  std::int32_t Low;
  std::int32_t High;
};
inline constexpr RecordBound ColourBound{"colour", 0, MaxColour};
inline constexpr RecordBound VertexCountBound{"vertex count", 0, MaxPrimitiveVertices};
inline constexpr RecordBound GroupNumberBound{"group number", 1, MaxGroupNumber};
inline constexpr RecordBound VertexNumberCountBound{"vertex number count", 0,
                                                    MaxGroupVertexNumbers};

// A record beyond the bounds: the loader stops there, and so do the saver and the converter, so
// that nothing is written that the viewer would not load.
class RecordBoundsError : public ScanError {
 public:
  using ScanError::ScanError;
};

[[noreturn]] void ThrowOutOfBounds(const RecordBound& bound, std::int32_t value);

// Reads one integer and checks it against the bound. (This and the readers of a type-2 record
// are inline: the loader calls them once for each record.)
inline std::int32_t ReadBounded(T3gScanner& scanner, const RecordBound& bound) {
  std::int32_t value = scanner.ReadInteger();
  if (value < bound.Low || value > bound.High) ThrowOutOfBounds(bound, value);
  return value;
}

enum class RecordType {
  Header,       // 1: the primitive count and six zeros, rewritten by the saver
  Primitive,    // 2
  MotionGroup,  // 3
  Other,        // no record: the scan goes on after the type number
};

inline RecordType RecordTypeOf(std::int32_t number) {
  switch (number) {
    case 1: return RecordType::Header;
    case 2: return RecordType::Primitive;
    case 3: return RecordType::MotionGroup;
    default: return RecordType::Other;
  }
}

// The type number after a record's blank; one that is no integer is a ScanError.
inline RecordType ReadRecordType(T3gScanner& scanner) {
  return RecordTypeOf(scanner.ReadInteger());
}
// The same, but a type that is no integer is consumed and reads as Other (the VRML converter
// keeps such a line as a comment).
RecordType ReadRecordTypeIfAny(T3gScanner& scanner);

// A type-2 record up to its coordinates.
struct PrimitiveHeader {
  std::int32_t Kind = 0;  // as written (the saver writes it back so); see StoredKind
  std::int32_t Colour = 0;
  std::int32_t VertexCount = 0;
};
inline PrimitiveHeader ReadPrimitiveHeader(T3gScanner& scanner) {
  PrimitiveHeader header;
  header.Kind = scanner.ReadInteger();
  header.Colour = ReadBounded(scanner, ColourBound);
  header.VertexCount = ReadBounded(scanner, VertexCountBound);
  return header;
}

// The kind a primitive keeps of the file's integer: its low 8 bits.
inline std::uint8_t StoredKind(std::int32_t kind) { return static_cast<std::uint8_t>(kind & 0xFF); }

// The header's VertexCount x, y, z triples into out[0 .. 3 * VertexCount), read as a group.
inline void ReadCoordinates(T3gScanner& scanner, const PrimitiveHeader& header, float* out) {
  scanner.ReadReals(out, 3 * static_cast<std::size_t>(header.VertexCount));
}

// A type-3 record up to its vertex numbers. The loader reads the displacement as float; the saver
// as double, as it turns and rounds it to two decimals from the value of its text.
template <typename Real>
struct MotionHeader {
  std::int32_t GroupNumber = 0;
  Real Displacement[3] = {};
  std::int32_t NumberCount = 0;
};
MotionHeader<float> ReadMotionHeader(T3gScanner& scanner);
MotionHeader<double> ReadMotionHeaderAsDouble(T3gScanner& scanner);

// The header's NumberCount vertex numbers into out[0 .. NumberCount), in file order.
template <typename Real>
void ReadVertexNumbers(T3gScanner& scanner, const MotionHeader<Real>& header, std::int32_t* out) {
  scanner.ReadIntegers(out, static_cast<std::size_t>(header.NumberCount));
}

}  // namespace kivo
