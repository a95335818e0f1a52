#include "export/vrml_nodes.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "scene/decimal_text.h"

namespace kivo {

const std::array<std::string_view, MaxColour + 1> VrmlColourTexts = {
    "0 0 0      ", "0 0 0.5    ", "0 0.5 0    ", "0 0.5 0.5  ", "0.5 0 0    ", "0.5 0 0.5  ",
    "0.5 0.5 0  ", "0.5 0.5 0.5", "0.3 0.3 0.3", "0.3 0.3 1  ", "0.3 1 0.3  ", "0.3 1 1    ",
    "1 0.3 0.3  ", "1 0.3 1    ", "1 1 0.3    ", "1 1 1      ",
};

namespace {

constexpr std::string_view LineEnd = "\r\n";

void AppendLine(std::string& out, std::string_view text) {
  out.append(text);
  out.append(LineEnd);
}

void AppendIndex(std::string& out, std::int32_t index) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, index);
  out.append(buffer, result.ptr);
}

// The vertices, one line each: X, -Y, Z, then "," or, after the last vertex, a blank.
void AppendPointList(std::string& out, const Primitive& primitive) {
  const std::size_t count = primitive.Vertices.size();
  // Each line is made whole in a buffer of its own, then appended in one piece.
  char line[3 * (MaxCoordinateChars + 1) + LineEnd.size()];
  for (std::size_t i = 0; i < count; ++i) {
    const Point3& v = primitive.Vertices[i];
    char* end = WriteVrmlCoordinate(line, v.X);
    *end++ = ' ';
    end = WriteVrmlCoordinate(end, -v.Y);
    *end++ = ' ';
    end = WriteVrmlCoordinate(end, v.Z);
    *end++ = i + 1 < count ? ',' : ' ';
    *end++ = '\r';
    *end++ = '\n';
    out.append(line, end);
  }
}

std::string_view ColourText(const Primitive& primitive) {
  if (primitive.Colour < 0 || primitive.Colour > MaxColour)
    throw std::out_of_range("colour " + std::to_string(primitive.Colour) + " has no VRML colour");
  return VrmlColourTexts[static_cast<std::size_t>(primitive.Colour)];
}

// One colour text per vertex; the last is followed by `closing` on its own line.
void AppendColourList(std::string& out, const Primitive& primitive, std::string_view closing) {
  std::string_view text = ColourText(primitive);
  const std::size_t count = primitive.Vertices.size();
  for (std::size_t i = 0; i + 1 < count; ++i) {
    out.append(text);
    out.push_back(',');
    out.append(LineEnd);
  }
  out.append(text);
  AppendLine(out, closing);
}

// The head of a line set or line strip: its points and one colour per vertex.
void AppendLineSetHead(std::string& out, const Primitive& primitive) {
  AppendLine(out, "Shape {");
  AppendLine(out, " geometry IndexedLineSet {");
  AppendLine(out, "colorPerVertex FALSE");
  AppendLine(out, "coord Coordinate {point [");
  AppendPointList(out, primitive);
  AppendLine(out, "]}");
  AppendLine(out, "           color Color {color[");
  AppendColourList(out, primitive, "]}");
  AppendLine(out, " coordIndex [");
}

// Indices counter, counter+1, ... for every vertex, each followed by ", "; then " -1".
void AppendPolylineForward(std::string& out, std::int32_t count, std::int32_t& indexCounter) {
  indexCounter = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    AppendIndex(out, indexCounter++);
    out.append(", ");
  }
  out.append(" -1");
}

}  // namespace

void AppendVrmlCoordinate(std::string& out, float value) {
  char buffer[MaxCoordinateChars];
  out.append(buffer, WriteVrmlCoordinate(buffer, value));
}

void WriteVrmlPointSet(const Primitive& primitive, std::string& out, std::int32_t& indexCounter) {
  (void)indexCounter;  // a point set has no index list
  AppendLine(out, "Shape {");
  AppendLine(out, " geometry PointSet {");
  AppendLine(out, "coord Coordinate {point [");
  AppendPointList(out, primitive);
  AppendLine(out, "]}");
  AppendLine(out, "           color Color {color[");
  AppendColourList(out, primitive, "]}  } }");
}

void WriteVrmlLineSet(const Primitive& primitive, std::string& out, std::int32_t& indexCounter) {
  AppendLineSetHead(out, primitive);
  // Vertices 1-2, 3-4, ... each make one segment; an odd last vertex is in no segment.
  const std::int32_t pairs = primitive.VertexCount() / 2;
  indexCounter = 0;
  for (std::int32_t p = 0; p < pairs; ++p) {
    if (p > 0) out.push_back(',');
    AppendIndex(out, indexCounter++);
    out.append(", ");
    AppendIndex(out, indexCounter++);
    out.append(", -1 ");
  }
  out.append(LineEnd);
  AppendLine(out, "]}");
  AppendLine(out, "}");
}

void WriteVrmlLineStrip(const Primitive& primitive, std::string& out, std::int32_t& indexCounter) {
  AppendLineSetHead(out, primitive);
  AppendPolylineForward(out, primitive.VertexCount(), indexCounter);
  out.append(LineEnd);
  AppendLine(out, "]}");
  AppendLine(out, "}");
}

void WriteVrmlFaceSet(const Primitive& primitive, std::string& out, std::int32_t& indexCounter) {
  ColourText(primitive);  // refuses a colour without a material before anything is written
  AppendLine(out, "Shape {");
  AppendLine(out, "appearance Appearance {");
  out.append("           material USE Mat");
  AppendIndex(out, primitive.Colour);
  AppendLine(out, " }");
  AppendLine(out, "geometry IndexedFaceSet {");
  AppendLine(out, "coord Coordinate {point [");
  AppendPointList(out, primitive);
  AppendLine(out, "]}");
  AppendLine(out, " coordIndex [");
  // The polygon once in each winding, so it shows from both sides.
  const std::int32_t count = primitive.VertexCount();
  AppendPolylineForward(out, count, indexCounter);
  out.push_back(',');
  for (std::int32_t i = count - 1; i >= 0; --i) {
    AppendIndex(out, i);
    out.append(", ");
  }
  out.append(" -1");
  out.append(LineEnd);
  AppendLine(out, "]}");
  AppendLine(out, "}");
}

}  // namespace kivo
