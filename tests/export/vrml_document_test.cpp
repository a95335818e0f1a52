// Tests of the conversion of a T3G file into a VRML world: the head, the shapes and comments.
#include "export/vrml_document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scene/atomic_file.h"
#include "scene/cp1251.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using test::ReadBytes;
using test::TempDir;

// Lines joined with CR LF, each line ended by one.
std::string Crlf(std::initializer_list<std::string_view> lines) {
  // Because the last line is ended too, two results can be joined with + and still form whole
  // lines, as in OnePoint + "###ABC\r\n" below. An empty list gives an empty string.
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

// The head is spelled out here instead of being taken from VrmlDocumentHead, so that a changed
// byte in the converter's text shows up as a mismatch. Blanks before a line end belong to the
// expected bytes and differ from line to line: the emissiveColor line of Mat0 ends with one, that
// of Mat1 does not. Do not even them out.
std::string ExpectedHead(std::string_view date) {
  // The Cyrillic line goes through Utf8ToCp1251 because the document is compared byte for byte and
  // holds this text in cp1251, not in the encoding of the literal.
  return Crlf({
      "#VRML V2.0 utf8",
      Utf8ToCp1251("###   Конвертировано из формата *.T3G Ирвалта"),
      "###   Written by Kivo, the T3G model viewer",
      std::string("###   ") + std::string(date),
      "DEF Fore01 Viewpoint {",
      "  position 150 150 300",
      "  orientation 0.6271 -0.6967 -0.3484 -0.95",
      "  fieldOfView 0.7854",
      "  description \"Fore01\"",
      "}",
      "DEF Right01 Viewpoint {",
      "  position 300 10 150",
      "  orientation 0 -1 0 -1.57",
      "  fieldOfView 0.7854",
      "  description \"Right01\"",
      "}",
      "DEF ForeLeft01 Viewpoint {",
      "  position 200 150 300",
      "  orientation 0.4983 -0.8305 -0.2491 -0.55",
      "  fieldOfView 0.7854",
      "  description \"ForeLeft01\"",
      "}",
      "DEF Bottom01 Viewpoint {",
      "  position 0 -300 100",
      "  orientation -0.5774 -0.5774 0.5774 -2.1",
      "  fieldOfView 0.7854",
      "  description \"Bottom01\"",
      "}",
      "DEF Aft01 Viewpoint {",
      "  position 200 150 -200",
      "  orientation 0.09901 -0.9901 -0.09901 -2.5",
      "  fieldOfView 0.7854",
      "  description \"Aft01\"",
      "}",
      "DEF Mat0 Material  { specularColor 0 0 0",
      "                     emissiveColor 0.2 0.2 0.2 ",
      "                     diffuseColor  0 0 0 }",
      "DEF Mat1 Material  { specularColor 0 0 0.5 ",
      "                     emissiveColor 0.2 0.2 0.2",
      "                     diffuseColor  0 0 0.5 }",
      "DEF Mat2 Material  { specularColor 0 0.5 0",
      "                     emissiveColor 0.2 0.2 0.2",
      "                     diffuseColor  0 0.5 0 }",
      "DEF Mat3 Material  { specularColor 0 0.5 0.5 ",
      "                     emissiveColor 0.2 0.2 0.2",
      "                     diffuseColor  0 0.5 0.5 }",
      "DEF Mat4 Material  { specularColor 0.5 0 0   ",
      "                     emissiveColor 0.2 0.2 0.2",
      "                     diffuseColor  0.5 0 0 } ",
      "DEF Mat5 Material  { specularColor 0.5 0 0.5 ",
      "                     emissiveColor 0.2 0.2 0.2",
      "                     diffuseColor  0.5 0 0.5 }",
      "DEF Mat6 Material  { specularColor 0.5 0.5 0 ",
      "                     emissiveColor 0.2 0.2 0.2 ",
      "                     diffuseColor  0.5 0.5 0 }",
      "DEF Mat7 Material  { specularColor 0.5 0.5 0.5",
      "                     emissiveColor 0.2 0.2 0.2",
      "                     diffuseColor  0.5 0.5 0.5 }",
      "DEF Mat8 Material  { specularColor 0.3 0.3 0.3 ",
      "                     emissiveColor 0.2 0.2 0.2 ",
      "                     diffuseColor  0.3 0.3 0.3 }",
      "DEF Mat9 Material  { specularColor 0.3 0.3 1",
      "                     emissiveColor 0.2 0.2 0.2",
      "                     diffuseColor  0.3 0.5 1 }",
      "DEF Mat10 Material { specularColor 0.3 1 0.3",
      "                     emissiveColor 0.2 0.2 0.2 ",
      "                     diffuseColor   0.3 1 0.3 }",
      "DEF Mat11 Material { specularColor 0.3 1 1",
      "                     emissiveColor 0.2 0.2 0.2",
      "                     diffuseColor   0.3 1 1 }",
      "DEF Mat12 Material { specularColor 1 0.3 0.3",
      "                     emissiveColor 0.2 0.2 0.2 ",
      "                     diffuseColor   1 0.3 0.3 } ",
      "DEF Mat13 Material { specularColor 1 0.3 1",
      "                     emissiveColor 0.2 0.2 0.2",
      "                     diffuseColor   1 0.5 1 }",
      "DEF Mat14 Material { specularColor 1 1 0.3 ",
      "                     emissiveColor 0.3 0.3 0.3 ",
      "                     diffuseColor   1 1 0.3 } ",
      "DEF Mat15 Material { specularColor 1 1 1 ",
      "                     emissiveColor 0.3 0.3 0.3 ",
      "                     diffuseColor  1 1 1 }",
      "USE Mat15",
  });
}

// The document of T3G bytes, without its head (which is checked to be exactly the fixed one).
std::string Body(std::string_view t3g) {
  T3gScanner scanner(t3g);
  std::string document;
  // A fixed date keeps the result independent of the day of the run. The converter hands its text
  // to the callback, which may be called more than once; appending the pieces in order rebuilds
  // the document.
  WriteVrmlDocument(scanner, "test.t3g", "01.02.2026",
                    [&](std::string_view bytes) { document.append(bytes); });
  std::string head = ExpectedHead("01.02.2026");
  // EXPECT and not ASSERT: a failing ASSERT leaves the function with a plain return, which does
  // not compile in one that returns a string.
  EXPECT_EQ(document.substr(0, head.size()), head);
  // substr throws when it starts past the end, so a document shorter than the head is returned
  // whole and the caller's comparison prints it.
  return document.size() >= head.size() ? document.substr(head.size()) : document;
}

// The shape of " 2 1 0 1 1 2 3": type 2, kind 1, colour 0, one vertex, then its X, Y and Z. Y is
// written with its sign turned, so 2 becomes -2.00. The colour text "0 0 0" is filled out to 11
// characters before the closing bracket.
const std::string OnePoint = Crlf({"Shape {", " geometry PointSet {", "coord Coordinate {point [",
                                   "   1.00   -2.00    3.00 ", "]}",
                                   "           color Color {color[", "0 0 0      ]}  } }"});

TEST(VrmlDocument, HeadIsTheFixedOneWithTheDate) {
  EXPECT_EQ(VrmlDocumentHead("31.12.2026"), ExpectedHead("31.12.2026"));
}

// What one or two source lines become after the head.
TEST(VrmlDocument, EveryScanLineBecomesAShapeOrAComment) {
  struct Case {
    std::string t3g;
    std::string body;
  };
  // A line that starts with a blank is taken as a record: the word after the blank is its type,
  // and a record that becomes a comment gives "###", a blank and whatever followed the type. So "
  // 3 1" turns into "###  1" with two blanks, while "ABC", which has no type to cut out, follows
  // the "###" directly. For type 2 the text after the last vertex number is dropped.
  const Case cases[] = {
      {"", ""},
      {"ABC\r\n", "###ABC\r\n"},
      {"ABC", "###ABC\r\n"},  // the last line without its line end
      {". header\r\n", "###. header\r\n"},
      {"ABC\r\n\x1A DEF\r\n", "###ABC\r\n"},                // Ctrl-Z ends the file
      {"\xCA\xE8\xE2\xEE\r\n", "###\xCA\xE8\xE2\xEE\r\n"},  // the comment's bytes unchanged
      {" 1 12 0 0 0 0 0 0\r\n", "###  12 0 0 0 0 0 0\r\n"},
      {" 3 1 0 120 0 4 21 22 23 24 \r\n", "###  1 0 120 0 4 21 22 23 24 \r\n"},
      {" 7 2 1 0 0\r\n", "###  2 1 0 0\r\n"},  // any type but 2 takes the rest of its line
      {" X Y\r\n", "###  Y\r\n"},              // no whole number after the blank: type 0
      {" 2.5 1\r\n", "###  1\r\n"},
      {" \r\n 3 1\r\n", "###  1\r\n"},  // the type is looked for on the following line
      {" 2 1 0 1 1 2 3\r\n", OnePoint},
      {" 2 1 0 1 1 2 3 trailing text\r\nABC\r\n", OnePoint + "###ABC\r\n"},
      {" 2 1 0 1 1 2\r\n 3\r\nABC\r\n", OnePoint + "###ABC\r\n"},  // numbers go on to the next line
      {" 2 1 0 1 1 2", Crlf({"Shape {", " geometry PointSet {", "coord Coordinate {point [",
                             "   1.00   -2.00    0.00 ", "]}", "           color Color {color[",
                             "0 0 0      ]}  } }"})},  // missing numbers at the end read as 0
      {" 2 257 0 1 1 2 3\r\n", OnePoint},              // the kind is its low 8 bits
      {" 2 5 0 1 1 2 3\r\nABC\r\n", "###ABC\r\n"},     // a kind that is not drawn writes nothing
      {" 2 0 0 1 1 2 3\r\n", ""},
      {" 2 4 3 0\r\nABC\r\n", "###ABC\r\n"},  // no vertices, no shape
      // An empty line and the line after it are one scan line; both become comments, also a
      // record line, which the viewer does not load either.
      {"\r\n 2 1 0 1 1 2 3\r\n", "###\r\n### 2 1 0 1 1 2 3\r\n"},
      {"\r\n\r\nABC\r\n", "###\r\n###\r\n###ABC\r\n"},
      {"\rABC\r\n", "###\r\n###ABC\r\n"},
      // A lone LF of a file of CR LF line ends belongs to its T3G line but would end a VRML
      // comment.
      {"X\r\nA\nB\r\n", "###X\r\n###A\n###B\r\n"},
      {"X\r\n 3 1\nShape {\r\n", "###X\r\n###  1\n###Shape {\r\n"},
      // In a file of LF line ends it ends the line.
      {"A\nB\r\n", "###A\r\n###B\r\n"},
  };
  // EXPECT lets the remaining cases run after a mismatch, and the source text printed with it
  // tells which case failed. Body compares the head again for each of them.
  for (const Case& c : cases) EXPECT_EQ(Body(c.t3g), c.body) << c.t3g;
}

TEST(VrmlDocument, EveryShapeStartsItsIndicesAtZero) {
  // Three records in a row: a strip of three vertices (kind 3), one segment (kind 2) and a
  // triangle (kind 4). An index counts within the coordinate list of its own node, so numbers
  // carried on from the shape before, such as 3, 4 for the segment, would point outside its two
  // points.
  std::string body =
      Body(" 2 3 1 3 0 0 0 1 0 0 2 0 0\r\n 2 2 1 2 0 0 0 1 1 1\r\n 2 4 1 3 0 0 0 1 0 0 0 1 0\r\n");
  // The CR LF at both ends ties the match to a whole line. Without the one at the end, the
  // triangle's line would match as well, since it starts with the same "0, 1, 2,  -1".
  EXPECT_NE(body.find("\r\n0, 1, 2,  -1\r\n"), std::string::npos);
  EXPECT_NE(body.find("\r\n0, 1, -1 \r\n"), std::string::npos);
  EXPECT_NE(body.find("\r\n0, 1, 2,  -1,2, 1, 0,  -1\r\n"), std::string::npos);
}

// Records the viewer refuses to load stop the conversion with a message naming the record.
TEST(VrmlDocument, RecordsBeyondTheLimitsAreRefusedWithTheirLine) {
  struct Case {
    std::string t3g;
    std::string message;
  };
  // The record brings all 1503 numbers that 501 vertices need, so the count itself is the only
  // reason to refuse it. 501 is the first value beyond the limit.
  std::string many = " 2 1 0 501";
  for (int i = 0; i < 501 * 3; ++i) many += " 1";
  // The comment lines in front of a record move the line number expected in the message. Counts
  // and colours are tried just outside both ends of their ranges. "1,5" shows that a comma is not
  // taken as a decimal point, and 1e39 exceeds the largest float, about 3.4e38.
  const Case cases[] = {
      {"ABC\r\n" + many + "\r\n",
       "test.t3g: line 2: type-2 record: vertex count 501 is outside 0..500"},
      {" 2 1 0 -1\r\n", "test.t3g: line 1: type-2 record: vertex count -1 is outside 0..500"},
      {" 2 1 16 1 0 0 0\r\n", "test.t3g: line 1: type-2 record: colour 16 is outside 0..15"},
      {" 2 1 -1 1 0 0 0\r\n", "test.t3g: line 1: type-2 record: colour -1 is outside 0..15"},
      {"A\r\nB\r\n 2 1.5 0 1 0 0 0\r\n", "test.t3g: line 3: '1.5' is not an integer"},
      {" 2 1 0 1 0 1,5 0\r\n", "test.t3g: line 1: '1,5' is not a number"},
      {" 2 1 0 1 0 1e39 0\r\n", "test.t3g: line 1: '1e39' is beyond the single-precision range"},
  };
  for (const Case& c : cases) {
    T3gScanner scanner(c.t3g);
    try {
      // The text written before the error does not matter here, so the callback drops it.
      WriteVrmlDocument(scanner, "test.t3g", "", [](std::string_view) {});
      // Without this line a record that is accepted by mistake would pass the test unnoticed. The
      // source is cut to 40 characters because the record of 501 vertices is over 3000 long.
      ADD_FAILURE() << "no error for " << c.t3g.substr(0, 40);
    } catch (const VrmlConvertError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(ConvertT3GToVrml, WritesTheDocumentOfTheFileUnderTheNameGiven) {
  TempDir dir;
  // One line of each sort: a plain comment, a record of a type that is not drawn, and a record
  // that gives a shape.
  std::string source = dir.Write("scene.t3g", ". header\r\n 1 1 0 0 0 0 0 0\r\n 2 1 0 1 1 2 3\r\n");
  std::string target = dir.File("world");  // no extension is added
  ConvertT3GToVrml(source, target);
  std::string document = ReadBytes(target);
  std::string head = ExpectedHead(CurrentVrmlDate());
  // ASSERT stops the test here, because the substr of the body below would throw on a document
  // shorter than the head.
  ASSERT_GE(document.size(), head.size());
  EXPECT_EQ(document.substr(0, head.size()), head);
  EXPECT_EQ(document.substr(head.size()), "###. header\r\n###  1 0 0 0 0 0 0\r\n" + OnePoint);
  // The source and the target are the two entries expected in the folder; a third would be a file
  // the conversion made for itself and did not remove.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2)
      << "a working file was left";
}

TEST(ConvertT3GToVrml, ReplacesAnExistingTargetWhole) {
  TempDir dir;
  std::string source = dir.Write("scene.t3g", "ABC\r\n");
  // The old content is far longer than the new document, so writing over it without cutting the
  // rest off would leave a tail of x.
  std::string target = dir.Write("world.wrl", std::string(100000, 'x'));
  ConvertT3GToVrml(source, target);
  std::string document = ReadBytes(target);
  // 8 is the length of "###ABC\r\n": three signs, three letters and the line end.
  EXPECT_EQ(document.substr(document.size() - 8), "###ABC\r\n");
  // Neither the head nor the comment contains an x, so a single one found would come from the old
  // file.
  EXPECT_EQ(document.find('x'), std::string::npos);
}

TEST(ConvertT3GToVrml, AMissingSourceIsReportedByNameAndNothingIsWritten) {
  TempDir dir;
  std::string source = dir.File("missing.t3g");
  std::string newTarget = dir.File("new.wrl");
  try {
    ConvertT3GToVrml(source, newTarget);
    ADD_FAILURE() << "no error";
  } catch (const VrmlSourceNotFound& e) {
    // The message is expected in UTF-8, unlike the Cyrillic line of the head, and starts with a
    // blank.
    EXPECT_EQ(std::string(e.what()), " Файл <" + source + "> не найден");
  }
  // A target opened before the source was found would remain here as an empty file.
  EXPECT_FALSE(std::filesystem::exists(newTarget));
  // The same failure with a target that exists: its bytes must survive, so the source has to be
  // found before the target is replaced.
  std::string oldTarget = dir.Write("old.wrl", "old");
  EXPECT_THROW(ConvertT3GToVrml(source, oldTarget), VrmlSourceNotFound);
  EXPECT_EQ(ReadBytes(oldTarget), "old");
}

TEST(ConvertT3GToVrml, AFailedConversionLeavesTheTargetAsItWas) {
  TempDir dir;
  // The first line converts well and the second fails at "x", where Y is expected. The error thus
  // comes when part of the text has already been made, and that part must not reach the target.
  std::string source = dir.Write("bad.t3g", "ABC\r\n 2 1 0 1 1 x 3\r\n");
  std::string target = dir.Write("world.wrl", "old world");
  EXPECT_THROW(ConvertT3GToVrml(source, target), VrmlConvertError);
  EXPECT_EQ(ReadBytes(target), "old world");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2)
      << "a working file was left";
}

TEST(ConvertT3GToVrml, ATargetThatCannotBeWrittenIsAnError) {
  TempDir dir;
  std::string source = dir.Write("scene.t3g", "ABC\r\n");
  // The source is readable in both calls, so the error must come from the target: first a folder
  // that does not exist, then a path that is itself a folder.
  EXPECT_THROW(ConvertT3GToVrml(source, dir.File("no-such-folder/world.wrl")), FileWriteError);
  EXPECT_THROW(ConvertT3GToVrml(source, dir.Path().string()), FileWriteError);
}

TEST(ConvertT3GToVrml, ALargeSourceIsConvertedWhole) {
  TempDir dir;
  std::string t3g;
  const int records = 20000;
  // Each record takes 28 bytes, which makes a source of 560000 bytes. A piece lost or doubled
  // between two reads or writes would change the number of shapes or the end of the text.
  for (int i = 0; i < records; ++i) t3g += " 2 3 7 3 1 2 3 4 5 6 7 8 9\r\n";
  std::string source = dir.Write("big.t3g", t3g);
  std::string target = dir.File("big.wrl");
  ConvertT3GToVrml(source, target);
  std::string document = ReadBytes(target);
  std::size_t shapes = 0;
  // The head contains no "Shape {", so each find is one converted record.
  for (std::size_t at = document.find("Shape {"); at != std::string::npos;
       at = document.find("Shape {", at + 1))
    ++shapes;
  EXPECT_EQ(shapes, std::size_t{records});
  // The count alone would not notice a last shape that is cut short, so the end of its index line
  // and its closing brackets are checked too.
  EXPECT_TRUE(document.ends_with("  -1\r\n]}\r\n}\r\n"));
}

}  // namespace
}  // namespace kivo
