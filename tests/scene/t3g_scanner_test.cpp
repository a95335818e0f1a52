// Tests of the T3G scanner: scan lines, numbers across line ends, and long runs of digits.
#include "scene/t3g_scanner.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "scene/t3g_numbers.h"
#include "tests/support/read_both_ways.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// What a scan sees: "C:<line>" per comment, "R:<type>" per record start, the rest skipped.
std::string Trace(std::string_view bytes) {
  T3gScanner scanner(bytes);
  std::string trace;
  std::string comment;
  for (;;) {
    ScanLineKind kind = scanner.BeginScanLine(&comment);
    if (kind == ScanLineKind::End) break;
    trace += std::to_string(scanner.ScanLineNumber());
    if (kind == ScanLineKind::Comment) {
      trace += "C[" + comment + "] ";
    } else {
      std::int32_t type = scanner.ReadInteger();
      trace += "R" + std::to_string(type) + " ";
      if (type == 1 || type == 2 || type == 3) scanner.SkipLine();
    }
  }
  return trace;
}

TEST(T3gScanner, ScanLines) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* trace;
  };
  const Case cases[] = {
      {"comment and records", "a comment\r\n 1 x\r\n 2 y\r\n", "1C[a comment] 2R1 3R2 "},
      {"empty line swallows the next", "\r\n 2 1 0 0\r\n 3\r\n", "1C[\r\n 2 1 0 0] 2R3 "},
      {"lone LF is no line end", "a\r\nx\ny\r\n 1\r\n", "1C[a] 2C[x\ny] 3R1 "},
      {"lone LF after an empty line", "\r\n\nb\r\n", "1C[\r\n\nb] "},
      {"other type scans on after it", " 7 2 1 0 0\r\n", "1R7 2R2 "},
      {"other type at line end makes a comment", " 7\r\n 2\r\n 1\r\n", "1R7 2C[\r\n 2] 3R1 "},
      {"blank line takes the next record", "   \r\n 2 1\r\n", "1R2 "},
      {"Ctrl-Z ends the file", " 1\r\n\x1A 2 1 0 0\r\n", "1R1 "},
      {"no line end at the end", "abc", "1C[abc] "},
      {"LF after CR belongs to the line end", "a\r\n\nb\r\n", "1C[a] 2C[\nb] "},
  };
  for (const Case& c : cases) EXPECT_EQ(Trace(c.bytes), c.trace) << c.name;
}

// A file whose first line end is a lone LF has LF line ends: each LF ends a line, a CR before it
// is part of that line end, and the scan is that of the same file with CR LF line ends.
TEST(T3gScanner, FileOfLfLineEndsScansAsItsCrLfTwin) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string twin;  // the same lines with CR LF line ends
    const char* trace;
  };
  const Case cases[] = {
      {"comment and records", "a comment\n 1 x\n 2 y\n", "a comment\r\n 1 x\r\n 2 y\r\n",
       "1C[a comment] 2R1 3R2 "},
      {"CR before an LF is part of the line end", "a\nb\r\n 1\n", "a\r\nb\r\n 1\r\n",
       "1C[a] 2C[b] 3R1 "},
      {"empty line swallows the next", "a\n\nb\n 1\n", "a\r\n\r\nb\r\n 1\r\n",
       "1C[a] 2C[\r\nb] 3R1 "},
      {"empty line at the end", "a\n\n", "a\r\n\r\n", "1C[a] 2C[\r\n] "},
      {"LF after LF is a line end of its own", " 1\n\n\n 3\n", " 1\r\n\r\n\r\n 3\r\n",
       "1R1 2C[\r\n] 3R3 "},
      {"first line end after a long line", std::string(70000, 'x') + "\n 1\n",
       std::string(70000, 'x') + "\r\n 1\r\n", nullptr},
      {"numbers of a record over several lines", " 2 1\n 0\n", " 2 1\r\n 0\r\n",
       "1R2 2R0 3C[\r\n] "},
      {"a first line end that is a lone LF makes all LFs line ends", "x\ny\r\n 1\r\n",
       "x\r\ny\r\n 1\r\n", "1C[x] 2C[y] 3R1 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trace(c.bytes), Trace(c.twin)) << c.name;
    if (c.trace) {
      EXPECT_EQ(Trace(c.bytes), c.trace) << c.name;
    }
    // The same in pieces of every small size, so that a CR LF or LF LF across a piece end
    // reads as in one piece.
    for (std::size_t piece : {1, 2, 3, 7}) {
      T3gScanner a{std::string_view(c.bytes), piece};
      T3gScanner b{std::string_view(c.twin)};
      std::string ca, cb;
      for (;;) {
        ScanLineKind ka = a.BeginScanLine(&ca), kb = b.BeginScanLine(&cb);
        ASSERT_EQ(ka, kb) << c.name << ", piece " << piece;
        if (ka == ScanLineKind::End) break;
        EXPECT_EQ(a.LineNumber(), b.LineNumber()) << c.name << ", piece " << piece;
        if (ka == ScanLineKind::Comment) {
          EXPECT_EQ(ca, cb) << c.name << ", piece " << piece;
        } else {
          std::string ra, rb;
          a.SkipLine(&ra);
          b.SkipLine(&rb);
          EXPECT_EQ(ra, rb) << c.name << ", piece " << piece;
        }
      }
    }
  }
}

TEST(T3gScanner, NumbersRunOverLineEndsAndReadZeroAtEnd) {
  T3gScanner scanner(std::string_view(" 1\r\n  \t2\x01 -3.5e1"));
  EXPECT_EQ(scanner.BeginScanLine(), ScanLineKind::Record);
  EXPECT_EQ(scanner.ReadInteger(), 1);
  EXPECT_EQ(scanner.ReadInteger(), 2);
  EXPECT_EQ(scanner.ReadReal(), -35.0f);
  EXPECT_EQ(scanner.ReadReal(), 0.0f);
  EXPECT_EQ(scanner.ReadInteger(), 0);
  EXPECT_EQ(scanner.BeginScanLine(), ScanLineKind::End);
}

TEST(T3gScanner, LongRunsAreCutIntoSeveralNumbers) {
  std::string ints = " " + std::string(32, '1') + "2";
  T3gScanner scanner{std::string_view(ints)};
  scanner.BeginScanLine();
  EXPECT_THROW(scanner.ReadInteger(), ScanError);  // 32 ones do not fit 32 bits
  EXPECT_EQ(scanner.ReadInteger(), 2);             // the cut-off rest is the next number

  std::string reals = " " + std::string(64, '0') + "5";
  T3gScanner realScanner{std::string_view(reals)};
  realScanner.BeginScanLine();
  EXPECT_EQ(realScanner.ReadReal(), 0.0f);
  EXPECT_EQ(realScanner.ReadReal(), 5.0f);
}

// The record type of a line that may be no record: a bad token is consumed without an error.
TEST(T3gScanner, ReadIntegerIfAnyConsumesWhatIsNoInteger) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
    const char* rest;  // the rest of the line after the token
  };
  const Case cases[] = {
      {" 2 1 0", 2, " 1 0"},
      {" -7x", std::nullopt, ""},
      {" 2.5 1", std::nullopt, " 1"},
      {" 99999999999 1", std::nullopt, " 1"},
      {" \r\n 3 4", 3, " 4"},  // white space includes line ends
      {" ", 0, ""},            // the end of the file reads as 0
  };
  for (const Case& c : cases) {
    T3gScanner scanner{std::string_view(c.text)};
    ASSERT_EQ(scanner.BeginScanLine(), ScanLineKind::Record) << c.text;
    EXPECT_EQ(scanner.ReadIntegerIfAny(), c.value) << c.text;
    std::string rest;
    scanner.SkipLine(&rest);
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

TEST(T3gScanner, BadNumbersThrow) {
  for (const char* text : {" 2.5", " abc", " 1,5"}) {
    T3gScanner scanner{std::string_view(text)};
    scanner.BeginScanLine();
    EXPECT_THROW(scanner.ReadInteger(), ScanError) << text;
  }
  T3gScanner range{std::string_view(" 1e39")};
  range.BeginScanLine();
  EXPECT_THROW(range.ReadReal(), ScanError);
}

// The file reader refills its buffer; tokens and line ends that straddle a refill read the same.
TEST(T3gScanner, FileReadsLikeMemoryAcrossBufferEdges) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += " 2 1 0 1 " + std::to_string(i) + ".25 -1e1 3\r\n";
  test::TempDir dir;
  std::string file = dir.Write("big.t3g", bytes);
  std::unique_ptr<T3gScanner> opened = T3gScanner::OpenFile(file);
  T3gScanner& fromFile = *opened;
  T3gScanner fromMemory{std::string_view(bytes)};
  for (;;) {
    ScanLineKind a = fromFile.BeginScanLine(), b = fromMemory.BeginScanLine();
    ASSERT_EQ(a, b);
    if (a == ScanLineKind::End) break;
    for (int k = 0; k < 4; ++k) ASSERT_EQ(fromFile.ReadInteger(), fromMemory.ReadInteger());
    for (int k = 0; k < 3; ++k) ASSERT_EQ(fromFile.ReadReal(), fromMemory.ReadReal());
    fromFile.SkipLine();
    fromMemory.SkipLine();
  }
  EXPECT_EQ(fromFile.ScanLineNumber(), 20000);
}

// Numbers read from the scan buffer must equal the number parser's result bit for bit, whatever
// their form, their length, the white space around them, and where they stand in the buffer.
std::vector<std::string> RealTexts() {
  std::vector<std::string> texts = {
      ".5",
      "-.5",
      "7.",
      "+3",
      "-0",
      "-0.00",
      "0",
      "1.5e2",
      "-2E-3",
      "00000001",
      "1234567",
      "12345678",
      "0.1234567",
      "-1234567.",
      "16777217",
      "123456789",
      "0.000001",
      "9999999",
      "-9.999999",
      "99999.99",
      "0.0000000001",
      "3.4028234e38",
      "1.17549435e-38",
      "1e-45",
  };
  // Every mantissa size and decimal count the quick paths take, sampled across their range.
  for (int decimals = 0; decimals <= 7; ++decimals) {
    for (std::int64_t m = 0; m < 100000000; m += 7919 + decimals) {
      std::string digits = std::to_string(m);
      if (decimals > 0) {
        digits.insert(0, std::string(digits.size() <= static_cast<std::size_t>(decimals)
                                         ? static_cast<std::size_t>(decimals) + 1 - digits.size()
                                         : 0,
                                     '0'));
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
      }
      texts.push_back((m % 3 == 0 ? "-" : "") + digits);
    }
  }
  for (int centis = 0; centis < 200000; ++centis) {
    texts.push_back((centis % 2 ? "-" : "") + std::to_string(centis / 100) + "." +
                    std::to_string(centis % 100 / 10) + std::to_string(centis % 10));
  }
  return texts;
}

std::string JoinWithWhiteSpace(const std::vector<std::string>& texts) {
  const char* separators[] = {" ", "\t", "\r\n", "\x01", "   ", "\r", "\n"};
  std::string bytes = " ";
  for (std::size_t i = 0; i < texts.size(); ++i) bytes += texts[i] + separators[i % 7];
  return bytes;
}

void ExpectRealsReadAsParsed(T3gScanner& scanner, const std::vector<std::string>& texts) {
  ASSERT_EQ(scanner.BeginScanLine(), ScanLineKind::Record);
  for (const std::string& text : texts) {
    float expected = 0.0f;
    ASSERT_EQ(ParseT3gReal(text, &expected), RealParse::Ok) << text;
    float value = scanner.ReadReal();
    ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(expected)) << text;
  }
}

TEST(T3gScanner, RealsReadAsTheParserReadsThem) {
  std::vector<std::string> texts = RealTexts();
  std::string bytes = JoinWithWhiteSpace(texts);
  T3gScanner fromMemory{std::string_view(bytes)};
  ExpectRealsReadAsParsed(fromMemory, texts);
  test::TempDir dir;
  std::unique_ptr<T3gScanner> fromFile = T3gScanner::OpenFile(dir.Write("reals.t3g", bytes));
  ExpectRealsReadAsParsed(*fromFile, texts);
}

TEST(T3gScanner, IntegersReadAsTheParserReadsThem) {
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "+0",
                                    "7",
                                    "-7",
                                    "+12",
                                    "1234567",
                                    "12345678",
                                    "-9999999",
                                    "123456789",
                                    "2147483647",
                                    "-2147483648",
                                    "0000000000000000000000000000042",
                                    "00000012"};
  for (std::int64_t v = 0; v < 3000000000LL; v += 999983)
    texts.push_back(std::to_string(v % 2 ? -v : v));
  for (int v = 0; v < 100000; ++v) texts.push_back(std::to_string(v));
  std::string bytes = JoinWithWhiteSpace(texts);
  T3gScanner scanner{std::string_view(bytes)};
  ASSERT_EQ(scanner.BeginScanLine(), ScanLineKind::Record);
  for (const std::string& text : texts) {
    std::optional<std::int32_t> expected = ParseT3gInteger(text);
    if (expected) {
      ASSERT_EQ(scanner.ReadInteger(), *expected) << text;
    } else {
      EXPECT_THROW(scanner.ReadInteger(), ScanError) << text;
    }
  }
}

// Reading numbers many at a time must give what reading them one by one gives: the same values
// bit for bit, the same errors, and the same place in the text and line count after each group,
// wherever the numbers stand against line ends, the 64-byte windows and the buffer's end.
template <typename Value>
void ExpectGroupsReadAsOneByOne(T3gScanner& together, T3gScanner& oneByOne, std::size_t numbers,
                                std::size_t groupSize, const std::string& what) {
  ASSERT_EQ(together.BeginScanLine(), oneByOne.BeginScanLine()) << what;
  for (std::size_t read = 0; read < numbers; read += groupSize) {
    std::size_t size = std::min(groupSize, numbers - read);
    test::GroupReadBothWays<Value> group = test::ReadGroupBothWays<Value>(together, oneByOne, size);
    ASSERT_EQ(group.TogetherFailed, group.OneByOneFailed)
        << what << ": an error in the group from number " << read;
    if (group.OneByOneFailed)
      return;  // where an error leaves the reading is not part of the bargain
    for (std::size_t i = 0; i < size; ++i) {
      if constexpr (std::is_same_v<Value, float>) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(group.Together[i]),
                  std::bit_cast<std::uint32_t>(group.OneByOne[i]))
            << what << ": number " << read + i << " " << group.OneByOne[i];
      } else {
        ASSERT_EQ(group.Together[i], group.OneByOne[i]) << what << ": number " << read + i;
      }
    }
    ASSERT_EQ(together.LineNumber(), oneByOne.LineNumber()) << what << ": after number " << read;
  }
  // Both stand at the same place: what follows reads the same.
  std::string restTogether, restOneByOne;
  together.SkipLine(&restTogether);
  oneByOne.SkipLine(&restOneByOne);
  EXPECT_EQ(restTogether, restOneByOne) << what;
}

template <typename Value>
void ExpectGroupsReadAsOneByOne(const std::string& bytes, std::size_t numbers,
                                const std::string& what) {
  test::TempDir dir;
  std::string file = dir.Write("numbers.t3g", bytes);
  for (std::size_t groupSize : {1, 3, 12, 64, 1500}) {
    std::string name = what + ", groups of " + std::to_string(groupSize);
    T3gScanner together{std::string_view(bytes)}, oneByOne{std::string_view(bytes)};
    ExpectGroupsReadAsOneByOne<Value>(together, oneByOne, numbers, groupSize, name + " in memory");
    // Pieces smaller than what a number read wants in the buffer: the buffer's end stands
    // anywhere, and is met again and again.
    for (std::size_t piece : {1, 13, 71}) {
      T3gScanner togetherInPieces{std::string_view(bytes), piece};
      T3gScanner oneByOneInPieces{std::string_view(bytes), piece + 1};
      ExpectGroupsReadAsOneByOne<Value>(togetherInPieces, oneByOneInPieces, numbers, groupSize,
                                        name + " in pieces of " + std::to_string(piece));
    }
    std::unique_ptr<T3gScanner> togetherFromFile = T3gScanner::OpenFile(file);
    std::unique_ptr<T3gScanner> oneByOneFromFile = T3gScanner::OpenFile(file);
    ExpectGroupsReadAsOneByOne<Value>(*togetherFromFile, *oneByOneFromFile, numbers, groupSize,
                                      name + " from a file");
  }
}

TEST(T3gScanner, RealsReadTogetherAsOneByOne) {
  std::vector<std::string> texts = RealTexts();
  ExpectGroupsReadAsOneByOne<float>(JoinWithWhiteSpace(texts), texts.size(), "every real form");

  // Records as the loader meets them, and lines that test the edges of reading a line at once.
  std::string records;
  for (int i = 0; i < 3000; ++i) {
    records += " 2 4 " + std::to_string(i % 16) + " 4";
    for (int k = 0; k < 12; ++k)
      records += ' ' + std::string(k % 3 ? "-" : "") + std::to_string(i * 7 + k) + "." +
                 std::to_string(k % 100);
    records += i % 5 ? " \r\n" : "\r\n";
  }
  ExpectGroupsReadAsOneByOne<float>(records, 3000 * 16, "records");

  struct Case {
    const char* name;
    std::string bytes;
    std::size_t numbers;
  };
  const std::string spaces70(70, ' ');
  const Case cases[] = {
      {"white runs longer than a window",
       " 1.5" + spaces70 + "-2.25" + spaces70 + "\r\n" + spaces70 + "3 4" + spaces70, 4},
      {"a run longer than a window is cut",
       " " + std::string(70, '1') + " 2.5 " + std::string(65, '0') + "7", 5},
      {"forms the short way does not take",
       " +5 .5 5. -.5 -5. 1e5 12345678 -1234567 0.1234567 -0 +0.0", 11},
      {"numbers across every window edge",
       [] {
         std::string bytes = " ";
         for (int i = 0; i < 400; ++i)
           bytes += std::to_string(i % 7 == 0 ? -i : i) +
                    (i % 9 ? "." + std::to_string(i % 97) : "") + std::string(1 + i % 3, ' ');
         return bytes;
       }(),
       400},
      {"line ends inside and after numbers", " 1\r2\r\n3\n4\r\n\r\n5 6\r", 6},
      {"a bad number after good ones",
       " 1.5 2.5 3.5 4.5 x5 6.5 7.5 8.5 9.5 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5", 18},
      {"bytes above 127",
       " 1.5 2.5 \xC0.5 4.5 5.5 6.5 7.5 8.5 9.5 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5", 18},
      {"a real beyond the range",
       " 1.5 2.5 3e39 4.5 5.5 6.5 7.5 8.5 9.5 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5", 18},
      {"fewer numbers than asked for", " 1.5 -2.5 3.25\r\n", 12},
      {"Ctrl-Z ends the numbers",
       " 1.5 -2.5 3.25 \x1A 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 "
       "29 30",
       12},
  };
  for (const Case& c : cases) ExpectGroupsReadAsOneByOne<float>(c.bytes, c.numbers, c.name);
}

// Text that ends just after a window: nothing past the end is read (the sanitizer build sees an
// overrun of these exactly sized buffers).
TEST(T3gScanner, ReadingTogetherStaysWithinTheText) {
  for (std::size_t size = 60; size <= 90; ++size) {
    std::string text = " ";
    while (text.size() < size) text += text.size() % 3 ? "7 " : "-1.5 ";
    text.resize(size);
    auto bytes = std::make_unique<char[]>(size);
    std::memcpy(bytes.get(), text.data(), size);
    T3gScanner together{std::string_view(bytes.get(), size)},
        oneByOne{std::string_view(bytes.get(), size)};
    ExpectGroupsReadAsOneByOne<float>(together, oneByOne, 40, 40,
                                      "text of " + std::to_string(size) + " bytes");
  }
}

TEST(T3gScanner, IntegersReadTogetherAsOneByOne) {
  std::vector<std::string> texts = {"0",        "-0",        "+0",         "7",
                                    "-7",       "+12",       "1234567",    "12345678",
                                    "-9999999", "123456789", "2147483647", "-2147483648",
                                    "00000012", "5x",        "2.5",        "3"};
  for (int v = 0; v < 20000; ++v) texts.push_back(std::to_string(v % 3 ? v : -v * 37));
  ExpectGroupsReadAsOneByOne<std::int32_t>(JoinWithWhiteSpace(texts), texts.size(), "integers");
}

// Short integers, the one- and two-digit ones that are read inline among them, with the buffer's
// end before, inside and after each: a digit cut off by the end is read with the rest.
TEST(T3gScanner, ShortIntegersAcrossPieceEndsReadWhole) {
  const std::string bytes = " 12 3 45 678 9 -12 07 99\r\n1 23";
  const std::int32_t expected[] = {12, 3, 45, 678, 9, -12, 7, 99, 1, 23};
  for (std::size_t piece = 1; piece <= 9; ++piece) {
    T3gScanner scanner{std::string_view(bytes), piece};
    ASSERT_EQ(scanner.BeginScanLine(), ScanLineKind::Record);
    for (std::int32_t value : expected)
      ASSERT_EQ(scanner.ReadInteger(), value) << "pieces of " << piece;
    EXPECT_EQ(scanner.ReadInteger(), 0) << "pieces of " << piece;
    EXPECT_EQ(scanner.LineNumber(), 2) << "pieces of " << piece;
  }
}

// Numbers of every form standing across the end of the scanner's 64 KiB pieces, at every offset
// near it: the bytes left in the buffer move to its front and the number reads whole, in memory as
// from a file.
TEST(T3gScanner, NumbersAcrossTheEndOfAPieceReadWhole) {
  const std::vector<std::string> texts = {
      "-123.45", "7", "1e5", "12345678", "+0.5", std::string(62, '1') + ".5", "-0", "x1"};
  constexpr std::size_t Piece = 64 * 1024;
  test::TempDir dir;
  for (std::size_t before = Piece - 90; before <= Piece + 10; ++before) {
    std::string bytes = " " + std::string(before - 1, ' ');
    for (const std::string& text : texts) bytes += text + "\r\n";
    auto expectTexts = [&](T3gScanner& scanner, const std::string& how) {
      ASSERT_EQ(scanner.BeginScanLine(), ScanLineKind::Record);
      for (const std::string& text : texts) {
        float expected = 0.0f;
        if (ParseT3gReal(text, &expected) != RealParse::Ok) {
          EXPECT_THROW(scanner.ReadReal(), ScanError) << how << text;
          continue;
        }
        ASSERT_EQ(std::bit_cast<std::uint32_t>(scanner.ReadReal()),
                  std::bit_cast<std::uint32_t>(expected))
            << how << text << " after " << before;
      }
      EXPECT_EQ(scanner.LineNumber(), static_cast<std::int64_t>(texts.size()));
      EXPECT_EQ(scanner.ReadReal(), 0.0f);
    };
    T3gScanner inMemory{std::string_view(bytes)};
    expectTexts(inMemory, "in memory: ");
    if (before % 10 == 0) {
      std::unique_ptr<T3gScanner> fromFile = T3gScanner::OpenFile(dir.Write("edge.t3g", bytes));
      expectTexts(*fromFile, "from a file: ");
    }
  }
}

TEST(T3gScanner, MissingFileThrowsOpenError) {
  EXPECT_THROW(T3gScanner::OpenFile("/nonexistent/kivo/file.t3g"), OpenError);
}

}  // namespace
}  // namespace kivo
