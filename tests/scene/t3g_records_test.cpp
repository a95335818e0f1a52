// Tests of the record reader: record types and the bounds of the type-2 and type-3 headers.
#include "scene/t3g_records.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kivo {
namespace {

// A scanner standing just after the blank of a record line.
struct AtRecord {
  explicit AtRecord(std::string text) : bytes(std::move(text)), scanner(bytes) {
    EXPECT_EQ(scanner.BeginScanLine(), ScanLineKind::Record) << bytes;
  }
  std::string bytes;
  T3gScanner scanner;
};

TEST(T3gRecords, RecordTypes) {
  struct Case {
    const char* text;
    std::optional<RecordType> strict;  // nullopt: a ScanError
    RecordType ifAny;
  };
  const Case cases[] = {
      {" 1 5 0 0", RecordType::Header, RecordType::Header},
      {" 2 4 1 0", RecordType::Primitive, RecordType::Primitive},
      {" 3 1 0 0 0 0", RecordType::MotionGroup, RecordType::MotionGroup},
      {" +2", RecordType::Primitive, RecordType::Primitive},
      {" 0", RecordType::Other, RecordType::Other},
      {" -2", RecordType::Other, RecordType::Other},
      {" 258", RecordType::Other, RecordType::Other},  // no reduction to 8 bits here
      {" ", RecordType::Other, RecordType::Other},     // the end of the file reads as 0
      {" x2", std::nullopt, RecordType::Other},
      {" 2.0", std::nullopt, RecordType::Other},
  };
  for (const Case& c : cases) {
    AtRecord strict(c.text);
    if (c.strict) {
      EXPECT_EQ(ReadRecordType(strict.scanner), *c.strict) << c.text;
    } else {
      EXPECT_THROW(ReadRecordType(strict.scanner), ScanError) << c.text;
    }
    AtRecord lenient(c.text);
    EXPECT_EQ(ReadRecordTypeIfAny(lenient.scanner), c.ifAny) << c.text;
  }
}

// Each bound at both of its ends and one past them; the message names the number and its bounds.
TEST(T3gRecords, PrimitiveHeaderBounds) {
  struct Case {
    const char* text;  // kind, colour, count
    const char* error;
  };
  const Case cases[] = {
      {" 4 0 0", nullptr},
      {" 4 15 500", nullptr},
      {" 4 -1 3", "colour -1 is outside 0..15"},
      {" 4 16 3", "colour 16 is outside 0..15"},
      {" 4 3 -1", "vertex count -1 is outside 0..500"},
      {" 4 3 501", "vertex count 501 is outside 0..500"},
  };
  for (const Case& c : cases) {
    AtRecord at(std::string(" 2") + c.text);
    ASSERT_EQ(ReadRecordType(at.scanner), RecordType::Primitive);
    if (!c.error) {
      EXPECT_NO_THROW(ReadPrimitiveHeader(at.scanner)) << c.text;
      continue;
    }
    try {
      ReadPrimitiveHeader(at.scanner);
      ADD_FAILURE() << c.text << " was read";
    } catch (const RecordBoundsError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

TEST(T3gRecords, PrimitiveHeaderAndCoordinates) {
  AtRecord at(" 2 260 7 2\r\n 1.5 -2 3.25\r\n4 5 6 7");
  ASSERT_EQ(ReadRecordType(at.scanner), RecordType::Primitive);
  PrimitiveHeader header = ReadPrimitiveHeader(at.scanner);
  EXPECT_EQ(header.Kind, 260);  // as written, for the saver
  EXPECT_EQ(StoredKind(header.Kind), 4);
  EXPECT_EQ(header.Colour, 7);
  EXPECT_EQ(header.VertexCount, 2);
  float coordinates[6];
  ReadCoordinates(at.scanner, header, coordinates);
  const float expected[6] = {1.5f, -2.0f, 3.25f, 4.0f, 5.0f, 6.0f};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(coordinates[k], expected[k]) << k;
  EXPECT_EQ(at.scanner.ReadInteger(), 7);  // the reading stops after the last coordinate
}

TEST(T3gRecords, MotionHeaderBounds) {
  struct Case {
    const char* text;  // group, displacement, count
    const char* error;
  };
  const Case cases[] = {
      {" 1 0 0 0 0", nullptr},
      {" 100 0 0 0 200", nullptr},
      {" 0 0 0 0 1", "group number 0 is outside 1..100"},
      {" 101 0 0 0 1", "group number 101 is outside 1..100"},
      {" 5 0 0 0 -1", "vertex number count -1 is outside 0..200"},
      {" 5 0 0 0 201", "vertex number count 201 is outside 0..200"},
  };
  for (const Case& c : cases) {
    for (bool asDouble : {false, true}) {
      AtRecord at(std::string(" 3") + c.text);
      ASSERT_EQ(ReadRecordType(at.scanner), RecordType::MotionGroup);
      auto read = [&] {
        if (asDouble) {
          ReadMotionHeaderAsDouble(at.scanner);
        } else {
          ReadMotionHeader(at.scanner);
        }
      };
      if (!c.error) {
        EXPECT_NO_THROW(read()) << c.text;
        continue;
      }
      try {
        read();
        ADD_FAILURE() << c.text << " was read";
      } catch (const RecordBoundsError& e) {
        EXPECT_STREQ(e.what(), c.error);
      }
    }
  }
}

// The loader reads the displacement as float, the saver as double: each the nearest value of
// the text in its type, so they differ where a double rounded to float would not.
TEST(T3gRecords, MotionHeaderInBothPrecisions) {
  const std::string text = " 3 7 0.005 -1e39 2.5 3 10 2 30";
  AtRecord asDouble(text);
  ASSERT_EQ(ReadRecordType(asDouble.scanner), RecordType::MotionGroup);
  MotionHeader<double> wide = ReadMotionHeaderAsDouble(asDouble.scanner);
  EXPECT_EQ(wide.GroupNumber, 7);
  EXPECT_EQ(wide.Displacement[0], 0.005);
  EXPECT_EQ(wide.Displacement[1], -1e39);  // within the double range
  EXPECT_EQ(wide.Displacement[2], 2.5);
  EXPECT_EQ(wide.NumberCount, 3);
  std::int32_t numbers[3];
  ReadVertexNumbers(asDouble.scanner, wide, numbers);
  EXPECT_EQ(numbers[0], 10);
  EXPECT_EQ(numbers[1], 2);
  EXPECT_EQ(numbers[2], 30);

  AtRecord asFloat(text);
  ASSERT_EQ(ReadRecordType(asFloat.scanner), RecordType::MotionGroup);
  EXPECT_THROW(ReadMotionHeader(asFloat.scanner), ScanError);  // -1e39 is beyond float
  AtRecord inRange(" 3 7 0.005 -1 2.5 0");
  ASSERT_EQ(ReadRecordType(inRange.scanner), RecordType::MotionGroup);
  MotionHeader<float> narrow = ReadMotionHeader(inRange.scanner);
  EXPECT_EQ(narrow.Displacement[0], 0.005f);
  EXPECT_EQ(narrow.Displacement[1], -1.0f);
  EXPECT_EQ(narrow.NumberCount, 0);
}

}  // namespace
}  // namespace kivo
