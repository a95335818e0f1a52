// Tests of the VRML shapes of one primitive and of the coordinates and colours they write.
#include "export/vrml_nodes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "scene/decimal_text.h"

namespace kivo {
namespace {

// One coordinate as the export writes it: two decimals, rounded half away from zero,
// right-aligned in 7 characters (longer numbers are written whole); a negative value keeps its
// minus sign also when it rounds to zero, negative zero included ("-0.00").
void AppendVrmlCoordinate(std::string& out, float value) {
  // The buffer has to hold the longest float text, that of the lowest float in the cases below: a
  // minus sign, 39 digits, the point and two decimals, 43 characters.
  char buffer[MaxCoordinateChars];
  out.append(buffer, WriteVrmlCoordinate(buffer, value));
}

// Nothing is checked here, so a test can also build a primitive that the T3G reader would refuse,
// such as one of colour -1 or 16.
Primitive Make(std::uint8_t kind, std::int32_t colour, VertexList vertices) {
  Primitive p;
  p.Kind = kind;
  p.Colour = colour;
  p.Vertices = std::move(vertices);
  return p;
}

// The lines of a node, without their CR LF ends; fails the test when a line lacks one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "the last line has no CR LF";
    // Without this, end + 2 would wrap round to 1 and the loop would start again near the front
    // and never finish.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  // The split above looks for CR LF pairs, so a lone LF would stay hidden inside a line. This
  // second pass over the text finds it.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "an LF without CR at " << i;
    }
  }
  return lines;
}

TEST(VrmlCoordinate, TwoDecimalsInSevenCharactersWithTheSignOfNegativeZero) {
  struct Case {
    float value;
    const char* text;
  };
  // 0.125 is exact in binary and therefore a true tie: rounding half to even would give 0.12, the
  // export gives 0.13. 1234.57 fills the seven characters exactly, and longer numbers push the
  // width out instead of being cut. The digits of 1.0e20f are those of the float nearest to it,
  // not of the decimal constant.
  const Case cases[] = {
      {0.0f, "   0.00"},
      {-0.0f, "  -0.00"},
      {0.004f, "   0.00"},
      {-0.004f, "  -0.00"},
      {1.0f, "   1.00"},
      {-12.25f, " -12.25"},
      {0.125f, "   0.13"},  // an exact half rounds away from zero
      {-0.125f, "  -0.13"},
      {0.005f, "   0.00"},  // stored just below the half
      {2.675f, "   2.67"},  // likewise
      {1234.567f, "1234.57"},
      {-1234.5f, "-1234.50"},  // eight characters, no blank before
      {12345.68f, "12345.68"},
      {1.0e20f, "100000002004087734272.00"},
      {-std::numeric_limits<float>::max(), "-340282346638528859811704183484516925440.00"},
      {std::numeric_limits<float>::denorm_min(), "   0.00"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendVrmlCoordinate(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

TEST(VrmlColourTexts, ElevenCharactersEachFilledOutWithBlanks) {
  // The texts follow the bits of the colour number: 4 is red, 2 green and 1 blue. Up to 7 a set
  // bit gives 0.5 and a clear one 0; from 8 on a set bit gives 1 and a clear one 0.3. So 6 is "0.5
  // 0.5 0" and 12 is "1 0.3 0.3". The loop below runs to MaxColour, so a higher limit needs more
  // entries here.
  const char* trimmed[] = {"0 0 0",       "0 0 0.5",   "0 0.5 0",   "0 0.5 0.5",
                           "0.5 0 0",     "0.5 0 0.5", "0.5 0.5 0", "0.5 0.5 0.5",
                           "0.3 0.3 0.3", "0.3 0.3 1", "0.3 1 0.3", "0.3 1 1",
                           "1 0.3 0.3",   "1 0.3 1",   "1 1 0.3",   "1 1 1"};
  for (int c = 0; c <= MaxColour; ++c) {
    std::string expected = trimmed[c];
    // 11 is the length of the longest text, "0.5 0.5 0.5"; "0 0 0" gets six blanks.
    expected.resize(11, ' ');
    EXPECT_EQ(VrmlColourTexts[static_cast<std::size_t>(c)], expected) << c;
  }
}

TEST(VrmlPointSet, OnePointOfColour15) {
  std::string out;
  // A point set has no index list, so a counter left at 7 must not show anywhere in the text.
  std::int32_t counter = 7;
  WriteVrmlPointSet(Make(1, 15, {{1, 2, 3}}), out, counter);
  EXPECT_EQ(out,
            "Shape {\r\n"
            " geometry PointSet {\r\n"
            "coord Coordinate {point [\r\n"
            "   1.00   -2.00    3.00 \r\n"
            "]}\r\n"
            "           color Color {color[\r\n"
            "1 1 1      ]}  } }\r\n");
}

TEST(VrmlPointSet, EveryPointButTheLastEndsWithAComma) {
  std::string out;
  std::int32_t counter = 0;
  WriteVrmlPointSet(Make(1, 3, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}), out, counter);
  std::vector<std::string> lines = Lines(out);
  // Three opening lines, three points, "]}", the colour opening and three colours make 11, as the
  // closing brackets share the line of the last colour. ASSERT keeps the indexing below inside the
  // vector.
  ASSERT_EQ(lines.size(), 11u);
  // Y is negated before it is written, which turns 0 into negative zero and explains the "-0.00".
  EXPECT_EQ(lines[3], "   0.00   -0.00    0.00,");
  EXPECT_EQ(lines[4], "  10.00   -0.00    0.00,");
  EXPECT_EQ(lines[5], "   0.00  -10.00    0.00 ");
  // The comma comes after the filling blanks: "0 0.5 0.5" has 9 characters, so two blanks stand
  // before it.
  EXPECT_EQ(lines[8], "0 0.5 0.5  ,");
  EXPECT_EQ(lines[9], "0 0.5 0.5  ,");
  EXPECT_EQ(lines[10], "0 0.5 0.5  ]}  } }");
}

TEST(VrmlLineSet, SeparateSegmentsWithAColourPerVertex) {
  std::string out;
  std::int32_t counter = 0;
  // With colorPerVertex FALSE the list is read by polyline, not by vertex. It still has an entry
  // for each vertex, and as they are all the same, the segment gets its colour from the first.
  WriteVrmlLineSet(Make(2, 9, {{0, 0, 0}, {1, 1, 1}}), out, counter);
  EXPECT_EQ(out,
            "Shape {\r\n"
            " geometry IndexedLineSet {\r\n"
            "colorPerVertex FALSE\r\n"
            "coord Coordinate {point [\r\n"
            "   0.00   -0.00    0.00,\r\n"
            "   1.00   -1.00    1.00 \r\n"
            "]}\r\n"
            "           color Color {color[\r\n"
            "0.3 0.3 1  ,\r\n"
            "0.3 0.3 1  ]}\r\n"
            " coordIndex [\r\n"
            "0, 1, -1 \r\n"
            "]}\r\n"
            "}\r\n");
}

// The index line of each indexed node, for vertex counts with and without a partner.
TEST(VrmlIndexLines, PairsStripsAndBothWindingsFromZero) {
  struct Case {
    std::uint8_t kind;
    int vertices;
    const char* indexLine;
  };
  // A -1 ends a line or a polygon. Kind 2 takes the vertices in pairs: of five, the fifth has no
  // partner and no index, and a single vertex leaves the index line empty. Kind 4 lists the
  // polygon forwards and then backwards, so that it can be seen from both sides.
  const Case cases[] = {
      {2, 1, ""},
      {2, 2, "0, 1, -1 "},
      {2, 4, "0, 1, -1 ,2, 3, -1 "},
      {2, 5, "0, 1, -1 ,2, 3, -1 "},
      {3, 1, "0,  -1"},
      {3, 3, "0, 1, 2,  -1"},
      {4, 1, "0,  -1,0,  -1"},
      {4, 3, "0, 1, 2,  -1,2, 1, 0,  -1"},
      {4, 4, "0, 1, 2, 3,  -1,3, 2, 1, 0,  -1"},
  };
  for (const Case& c : cases) {
    VertexList vertices;
    for (int i = 0; i < c.vertices; ++i) vertices.push_back({float(i), 0, 0});
    Primitive p = Make(c.kind, 1, vertices);
    std::string out;
    std::int32_t counter = 1000;  // left over from an earlier shape
    if (c.kind == 2) WriteVrmlLineSet(p, out, counter);
    if (c.kind == 3) WriteVrmlLineStrip(p, out, counter);
    if (c.kind == 4) WriteVrmlFaceSet(p, out, counter);
    std::vector<std::string> lines = Lines(out);
    // The lines are counted from the end, because the number of point and colour lines before them
    // changes with the case. This check keeps the subtraction from going below zero.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], " coordIndex [") << int(c.kind) << " " << c.vertices;
    EXPECT_EQ(lines[lines.size() - 3], c.indexLine) << int(c.kind) << " " << c.vertices;
    EXPECT_EQ(lines[lines.size() - 2], "]}");
    EXPECT_EQ(lines[lines.size() - 1], "}");
    // Kind 4 takes its colour from a material and has no colour list to count.
    if (c.kind != 4) {
      // Points and colours are listed for every vertex, also one without a partner.
      int points = 0, colours = 0;
      for (const std::string& line : lines) {
        // Y and Z are zero in all vertices, so each point line contains "0.00", while the colour
        // text "0 0 0.5" and the index lines do not.
        if (line.find("0.00") != std::string::npos) ++points;
        if (line.rfind("0 0 0.5", 0) == 0) ++colours;
      }
      EXPECT_EQ(points, c.vertices);
      EXPECT_EQ(colours, c.vertices);
    }
  }
}

TEST(VrmlFaceSet, RefersToTheMaterialOfItsColourAndHasNoColourList) {
  std::string out;
  std::int32_t counter = 0;
  // Colour 4 becomes "USE Mat4". Such a name must have been defined earlier in the same world,
  // which the document's head does for Mat0 to Mat15, so the shape cannot stand alone.
  WriteVrmlFaceSet(Make(4, 4, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}), out, counter);
  EXPECT_EQ(out,
            "Shape {\r\n"
            "appearance Appearance {\r\n"
            "           material USE Mat4 }\r\n"
            "geometry IndexedFaceSet {\r\n"
            "coord Coordinate {point [\r\n"
            "   0.00   -0.00    0.00,\r\n"
            "  10.00   -0.00    0.00,\r\n"
            "   0.00  -10.00    0.00 \r\n"
            "]}\r\n"
            " coordIndex [\r\n"
            "0, 1, 2,  -1,2, 1, 0,  -1\r\n"
            "]}\r\n"
            "}\r\n");
}

TEST(VrmlFaceSet, TwoPolygonsInARowBothStartAtZero) {
  std::string first, second;
  std::int32_t counter = 0;
  // The counter is not reset between the two calls. Indices that ran on from the first square
  // would start at 4 in the second.
  Primitive square = Make(4, 15, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  WriteVrmlFaceSet(square, first, counter);
  WriteVrmlFaceSet(square, second, counter);
  EXPECT_EQ(first, second);
  EXPECT_NE(second.find("\r\n0, 1, 2, 3,  -1,3, 2, 1, 0,  -1\r\n"), std::string::npos);
}

TEST(VrmlNodes, AColourWithoutTextIsRefusedNotReadPastTheTable) {
  // -1 and 16 lie just outside the two ends of the colour range, 1000 far beyond it.
  for (std::int32_t colour : {-1, 16, 1000}) {
    std::string out;
    std::int32_t counter = 0;
    EXPECT_THROW(WriteVrmlPointSet(Make(1, colour, {{0, 0, 0}}), out, counter), std::out_of_range);
    // A face set writes the number of the colour and not its text, so it could name a material
    // such as Mat16, which the head does not define. It has to refuse the colour as well.
    EXPECT_THROW(WriteVrmlFaceSet(Make(4, colour, {{0, 0, 0}}), out, counter), std::out_of_range);
    EXPECT_EQ(out, "");  // refused before anything is written
  }
}

// The shapes of the largest primitive a record holds, whose text is longer than the pieces the
// writers collect it in, against the same text made line by line here.
TEST(VrmlNodes, ShapesOfTheLargestPrimitiveAsMadeLineByLine) {
  VertexList vertices;
  for (int i = 0; i < MaxPrimitiveVertices; ++i)
    vertices.push_back({i * 1.25f, -static_cast<float>(i), 1000.0f + i / 8.0f});
  const std::int32_t count = MaxPrimitiveVertices;
  std::string points = "coord Coordinate {point [\r\n";
  for (int i = 0; i < count; ++i) {
    for (float value : {vertices[i].X, -vertices[i].Y, vertices[i].Z}) {
      // The numbers are made by the same function the writers are tested on, so this test covers
      // how they are joined; their digits are checked in the coordinate test above.
      AppendVrmlCoordinate(points, value);
      points += ' ';
    }
    // The blank after Z is replaced, so a point ends with a comma or, for the last one, with a
    // blank.
    points.back() = i + 1 < count ? ',' : ' ';
    points += "\r\n";
  }
  points += "]}\r\n";
  std::string colours = "           color Color {color[\r\n";
  for (int i = 0; i + 1 < count; ++i) colours += "0.3 1 0.3  ,\r\n";
  // The last colour is left without its ending, because a point set and the line nodes close the
  // list differently.
  colours += "0.3 1 0.3  ";
  std::string forward, backward, pairs;
  for (int i = 0; i < count; ++i) forward += std::to_string(i) + ", ";
  for (int i = count - 1; i >= 0; --i) backward += std::to_string(i) + ", ";
  // i + 1 is used unchecked, so this expected text holds only for an even MaxPrimitiveVertices.
  for (int i = 0; i < count; i += 2) {
    if (i > 0) pairs += ',';
    pairs += std::to_string(i) + ", " + std::to_string(i + 1) + ", -1 ";
  }
  // Segments and strips use the same node and differ only in the index line, so they share
  // everything up to it.
  const std::string lineHead = "Shape {\r\n geometry IndexedLineSet {\r\ncolorPerVertex FALSE\r\n" +
                               points + colours + "]}\r\n coordIndex [\r\n";
  struct Case {
    std::uint8_t kind;
    std::string text;
  };
  const Case cases[] = {
      {1, "Shape {\r\n geometry PointSet {\r\n" + points + colours + "]}  } }\r\n"},
      {2, lineHead + pairs + "\r\n]}\r\n}\r\n"},
      {3, lineHead + forward + " -1\r\n]}\r\n}\r\n"},
      {4,
       "Shape {\r\nappearance Appearance {\r\n           material USE Mat10 }\r\n"
       "geometry IndexedFaceSet {\r\n" +
           points + " coordIndex [\r\n" + forward + " -1," + backward + " -1\r\n]}\r\n}\r\n"},
  };
  for (const Case& c : cases) {
    Primitive p = Make(c.kind, 10, vertices);
    // The writers must add to the string and leave what it already holds in place.
    std::string out = "before";
    std::int32_t counter = 0;
    if (c.kind == 1) WriteVrmlPointSet(p, out, counter);
    if (c.kind == 2) WriteVrmlLineSet(p, out, counter);
    if (c.kind == 3) WriteVrmlLineStrip(p, out, counter);
    if (c.kind == 4) WriteVrmlFaceSet(p, out, counter);
    EXPECT_EQ(out, "before" + c.text) << int(c.kind);
  }
}

}  // namespace
}  // namespace kivo
