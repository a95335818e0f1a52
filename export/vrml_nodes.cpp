// Writes the VRML Shape node of one primitive: a point set, a line set, a line strip or a face
// set.
#include "export/vrml_nodes.h"

#include <cmath>
#include <cstring>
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

// Collects a shape's text in a buffer on the stack and appends it to the document in large
// pieces: a shape is made of many short texts, and one append for each costs more than the
// text itself.
class ShapeText {
 public:
  explicit ShapeText(std::string& out) : out_(out) {}
  ShapeText(const ShapeText&) = delete;
  ShapeText& operator=(const ShapeText&) = delete;

  // Room for `size` more characters (at most Size); the caller writes them and hands back
  // their end to Advance.
  char* Room(std::size_t size) {
    if (static_cast<std::size_t>(buffer_ + Size - end_) < size) Flush();
    return end_;
  }
  void Advance(char* end) { end_ = end; }
  void Put(std::string_view text) {
    char* at = Room(text.size());
    std::memcpy(at, text.data(), text.size());
    end_ = at + text.size();
  }
  void Put(char c) { *Room(1) = c, ++end_; }
  void Line(std::string_view text) {
    Put(text);
    Put(LineEnd);
  }
  void Index(std::int32_t index) { end_ = WriteInteger(Room(MaxIntegerChars), index); }
  // Hands what is collected to the document; the writers call it when their shape is whole.
  void Flush() {
    out_.append(buffer_, end_);
    end_ = buffer_;
  }

  static constexpr std::size_t Size = 8192;

 private:
  std::string& out_;
  char buffer_[Size];
  char* end_ = buffer_;
};

// The vertices, one line each: X, -Y, Z, then "," or, after the last vertex, a blank.
void PutPointList(ShapeText& text, const Primitive& primitive) {
  constexpr std::size_t LineRoom = 3 * (MaxCoordinateChars + 1) + LineEnd.size();
  const std::size_t count = primitive.Vertices.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Point3& v = primitive.Vertices[i];
    char* end = WriteVrmlCoordinate(text.Room(LineRoom), v.X);
    *end++ = ' ';
    end = WriteVrmlCoordinate(end, -v.Y);
    *end++ = ' ';
    end = WriteVrmlCoordinate(end, v.Z);
    *end++ = i + 1 < count ? ',' : ' ';
    *end++ = '\r';
    *end++ = '\n';
    text.Advance(end);
  }
}

std::string_view ColourText(const Primitive& primitive) {
  if (primitive.Colour < 0 || primitive.Colour > MaxColour)
    throw std::out_of_range("colour " + std::to_string(primitive.Colour) + " has no VRML colour");
  return VrmlColourTexts[static_cast<std::size_t>(primitive.Colour)];
}

// One colour text per vertex; the last is followed by `closing` on its own line.
void PutColourList(ShapeText& text, const Primitive& primitive, std::string_view colour,
                   std::string_view closing) {
  const std::size_t count = primitive.Vertices.size();
  for (std::size_t i = 0; i + 1 < count; ++i) {
    text.Put(colour);
    text.Put(",\r\n");
  }
  text.Put(colour);
  text.Line(closing);
}

// The head of a line set or line strip: its points and one colour per vertex.
void PutLineSetHead(ShapeText& text, const Primitive& primitive, std::string_view colour) {
  text.Put("Shape {\r\n geometry IndexedLineSet {\r\ncolorPerVertex FALSE\r\n");
  text.Line("coord Coordinate {point [");
  PutPointList(text, primitive);
  text.Line("]}");
  text.Line("           color Color {color[");
  PutColourList(text, primitive, colour, "]}");
  text.Line(" coordIndex [");
}

// Indices counter, counter+1, ... for every vertex, each followed by ", "; then " -1".
void PutPolylineForward(ShapeText& text, std::int32_t count, std::int32_t& indexCounter) {
  indexCounter = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    text.Index(indexCounter++);
    text.Put(", ");
  }
  text.Put(" -1");
}

// The end of an indexed shape, after its index list.
void PutIndexedShapeEnd(ShapeText& text) {
  text.Put(LineEnd);
  text.Line("]}");
  text.Line("}");
}

}  // namespace

// Each writer checks the colour before it writes anything.

void WriteVrmlPointSet(const Primitive& primitive, std::string& out, std::int32_t& indexCounter) {
  (void)indexCounter;  // a point set has no index list
  const std::string_view colour = ColourText(primitive);
  ShapeText text(out);
  text.Put("Shape {\r\n geometry PointSet {\r\n");
  text.Line("coord Coordinate {point [");
  PutPointList(text, primitive);
  text.Line("]}");
  text.Line("           color Color {color[");
  PutColourList(text, primitive, colour, "]}  } }");
  text.Flush();
}

void WriteVrmlLineSet(const Primitive& primitive, std::string& out, std::int32_t& indexCounter) {
  const std::string_view colour = ColourText(primitive);
  ShapeText text(out);
  PutLineSetHead(text, primitive, colour);
  // Vertices 1-2, 3-4, ... each make one segment; an odd last vertex is in no segment.
  const std::int32_t pairs = primitive.VertexCount() / 2;
  indexCounter = 0;
  for (std::int32_t p = 0; p < pairs; ++p) {
    if (p > 0) text.Put(',');
    text.Index(indexCounter++);
    text.Put(", ");
    text.Index(indexCounter++);
    text.Put(", -1 ");
  }
  PutIndexedShapeEnd(text);
  text.Flush();
}

void WriteVrmlLineStrip(const Primitive& primitive, std::string& out, std::int32_t& indexCounter) {
  const std::string_view colour = ColourText(primitive);
  ShapeText text(out);
  PutLineSetHead(text, primitive, colour);
  PutPolylineForward(text, primitive.VertexCount(), indexCounter);
  PutIndexedShapeEnd(text);
  text.Flush();
}

void WriteVrmlFaceSet(const Primitive& primitive, std::string& out, std::int32_t& indexCounter) {
  ColourText(primitive);  // refuses a colour without a material
  ShapeText text(out);
  text.Put("Shape {\r\nappearance Appearance {\r\n           material USE Mat");
  text.Index(primitive.Colour);
  text.Put(" }\r\ngeometry IndexedFaceSet {\r\n");
  text.Line("coord Coordinate {point [");
  PutPointList(text, primitive);
  text.Line("]}");
  text.Line(" coordIndex [");
  // The polygon once in each winding, so it shows from both sides.
  const std::int32_t count = primitive.VertexCount();
  PutPolylineForward(text, count, indexCounter);
  text.Put(',');
  for (std::int32_t i = count - 1; i >= 0; --i) {
    text.Index(i);
    text.Put(", ");
  }
  text.Put(" -1");
  PutIndexedShapeEnd(text);
  text.Flush();
}

}  // namespace kivo
