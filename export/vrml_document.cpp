// Writes a whole VRML 2.0 world from a T3G file: its fixed head, the file's lines as comments,
// one Shape per primitive.
#include "export/vrml_document.h"

#include <new>

#include "export/vrml_nodes.h"
#include "scene/atomic_file.h"
#include "scene/cp1251.h"
#include "scene/save_scene.h"
#include "scene/t3g_records.h"

namespace kivo {
namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr char CR = 0x0D;
constexpr char LF = 0x0A;
// The converted document is handed on in pieces of about this size.
constexpr std::size_t FlushSize = 1 << 20;

// Our own words for the credit line of every document.
constexpr std::string_view CreditText = "Written by Kivo, the T3G model viewer";

struct ViewpointRow {
  std::string_view name, position, orientation;
};
constexpr ViewpointRow Viewpoints[] = {
    {"Fore01", "150 150 300", "0.6271 -0.6967 -0.3484 -0.95"},
    {"Right01", "300 10 150", "0 -1 0 -1.57"},
    {"ForeLeft01", "200 150 300", "0.4983 -0.8305 -0.2491 -0.55"},
    {"Bottom01", "0 -300 100", "-0.5774 -0.5774 0.5774 -2.1"},
    {"Aft01", "200 150 -200", "0.09901 -0.9901 -0.09901 -2.5"},
};

// The materials exactly as every document has carried them, trailing blanks included.
constexpr std::string_view EmissiveA = "                     emissiveColor 0.2 0.2 0.2 ";
constexpr std::string_view EmissiveB = "                     emissiveColor 0.2 0.2 0.2";
constexpr std::string_view EmissiveC = "                     emissiveColor 0.3 0.3 0.3 ";
struct MaterialRow {
  std::string_view first, emissive, third;
};
constexpr MaterialRow Materials[] = {
    {"DEF Mat0 Material  { specularColor 0 0 0", EmissiveA,
     "                     diffuseColor  0 0 0 }"},
    {"DEF Mat1 Material  { specularColor 0 0 0.5 ", EmissiveB,
     "                     diffuseColor  0 0 0.5 }"},
    {"DEF Mat2 Material  { specularColor 0 0.5 0", EmissiveB,
     "                     diffuseColor  0 0.5 0 }"},
    {"DEF Mat3 Material  { specularColor 0 0.5 0.5 ", EmissiveB,
     "                     diffuseColor  0 0.5 0.5 }"},
    {"DEF Mat4 Material  { specularColor 0.5 0 0   ", EmissiveB,
     "                     diffuseColor  0.5 0 0 } "},
    {"DEF Mat5 Material  { specularColor 0.5 0 0.5 ", EmissiveB,
     "                     diffuseColor  0.5 0 0.5 }"},
    {"DEF Mat6 Material  { specularColor 0.5 0.5 0 ", EmissiveA,
     "                     diffuseColor  0.5 0.5 0 }"},
    {"DEF Mat7 Material  { specularColor 0.5 0.5 0.5", EmissiveB,
     "                     diffuseColor  0.5 0.5 0.5 }"},
    {"DEF Mat8 Material  { specularColor 0.3 0.3 0.3 ", EmissiveA,
     "                     diffuseColor  0.3 0.3 0.3 }"},
    {"DEF Mat9 Material  { specularColor 0.3 0.3 1", EmissiveB,
     "                     diffuseColor  0.3 0.5 1 }"},
    {"DEF Mat10 Material { specularColor 0.3 1 0.3", EmissiveA,
     "                     diffuseColor   0.3 1 0.3 }"},
    {"DEF Mat11 Material { specularColor 0.3 1 1", EmissiveB,
     "                     diffuseColor   0.3 1 1 }"},
    {"DEF Mat12 Material { specularColor 1 0.3 0.3", EmissiveA,
     "                     diffuseColor   1 0.3 0.3 } "},
    {"DEF Mat13 Material { specularColor 1 0.3 1", EmissiveB,
     "                     diffuseColor   1 0.5 1 }"},
    {"DEF Mat14 Material { specularColor 1 1 0.3 ", EmissiveC,
     "                     diffuseColor   1 1 0.3 } "},
    {"DEF Mat15 Material { specularColor 1 1 1 ", EmissiveC,
     "                     diffuseColor  1 1 1 }"},
};

void AppendLine(std::string& out, std::string_view text) {
  out.append(text);
  out.append(LineEnd);
}

// "###" and the text as one VRML comment line. A lone LF is a character of a T3G line but ends a
// VRML comment, so the text after it gets its own "###" and stays a comment.
void AppendComment(std::string& out, std::string_view prefix, std::string_view text) {
  out.append(prefix);
  for (char c : text) {
    out.push_back(c);
    if (c == LF) out.append("###");
  }
  out.append(LineEnd);
}

// A comment scan line as BeginScanLine gives it, without its line end. An empty line starts with
// its own CR and carries the following line with it; both become comment lines ("###", then
// "###" and the following line), so a record after an empty line is never taken as VRML text.
void AppendCommentScanLine(std::string& out, std::string_view line) {
  if (!line.empty() && line.front() == CR) {
    AppendLine(out, "###");
    line.remove_prefix(1);
    if (!line.empty() && line.front() == LF) line.remove_prefix(1);  // part of the empty line's end
  }
  AppendComment(out, "###", line);
}

class RecordError {
 public:
  RecordError(const std::string& sourceName, std::int64_t line)
      : sourceName_(sourceName), line_(line) {}
  [[noreturn]] void Raise(const std::string& reason) const {
    throw VrmlConvertError(sourceName_ + ": line " + std::to_string(line_) +
                           ": type-2 record: " + reason);
  }

 private:
  const std::string& sourceName_;
  std::int64_t line_;
};

// Reads the rest of a type-2 record and appends its Shape. A record the viewer would refuse to
// load (a colour outside 0..15, a negative count or one above 500 vertices) stops the conversion
// with an error naming it, so the world never holds a shape that the viewer does not show. A
// primitive without vertices, or of a kind that is not drawn, writes nothing.
// `primitive` is the converter's own, used again for every record so that its vertices keep
// their room.
void ConvertPrimitive(T3gScanner& source, const RecordError& error, Primitive& primitive,
                      std::string& out, std::int32_t& indexCounter) {
  PrimitiveHeader header;
  try {
    header = ReadPrimitiveHeader(source);
  } catch (const RecordBoundsError& e) {
    error.Raise(e.what());
  }
  primitive.Kind = StoredKind(header.Kind);
  primitive.Colour = header.Colour;
  float coordinates[3 * MaxPrimitiveVertices];
  ReadCoordinates(source, header, coordinates);
  source.SkipLine();
  if (header.VertexCount == 0) return;
  primitive.Vertices.resize(static_cast<std::size_t>(header.VertexCount));
  for (std::size_t k = 0; k < primitive.Vertices.size(); ++k)
    primitive.Vertices[k] = {coordinates[3 * k], coordinates[3 * k + 1], coordinates[3 * k + 2]};
  switch (primitive.Kind) {
    case KindPoints: WriteVrmlPointSet(primitive, out, indexCounter); break;
    case KindLineSegments: WriteVrmlLineSet(primitive, out, indexCounter); break;
    case KindLineStrip: WriteVrmlLineStrip(primitive, out, indexCounter); break;
    case KindPolygon: WriteVrmlFaceSet(primitive, out, indexCounter); break;
    default: break;
  }
}

}  // namespace

VrmlSourceNotFound::VrmlSourceNotFound(const std::string& sourceName)
    : Error(" Файл <" + sourceName + "> не найден") {}

std::string VrmlDocumentHead(std::string_view dateText) {
  std::string out;
  AppendLine(out, "#VRML V2.0 utf8");
  AppendLine(out, Utf8ToCp1251("###   Конвертировано из формата *.T3G Ирвалта"));
  out.append("###   ");
  AppendLine(out, CreditText);
  out.append("###   ");
  AppendLine(out, dateText);
  for (const ViewpointRow& v : Viewpoints) {
    out.append("DEF ").append(v.name);
    AppendLine(out, " Viewpoint {");
    out.append("  position ");
    AppendLine(out, v.position);
    out.append("  orientation ");
    AppendLine(out, v.orientation);
    AppendLine(out, "  fieldOfView 0.7854");
    out.append("  description \"").append(v.name);
    AppendLine(out, "\"");
    AppendLine(out, "}");
  }
  for (const MaterialRow& m : Materials) {
    AppendLine(out, m.first);
    AppendLine(out, m.emissive);
    AppendLine(out, m.third);
  }
  AppendLine(out, "USE Mat15");
  return out;
}

void WriteVrmlDocument(T3gScanner& source, const std::string& sourceName, std::string_view dateText,
                       const std::function<void(std::string_view)>& write) {
  std::string out = VrmlDocumentHead(dateText);
  std::int32_t indexCounter = 0;
  std::string text;
  Primitive primitive;
  try {
    for (;;) {
      ScanLineKind kind = source.BeginScanLine(&text);
      if (kind == ScanLineKind::End) break;
      if (kind == ScanLineKind::Comment) {
        AppendCommentScanLine(out, text);
      } else {
        RecordError error(sourceName, source.LineNumber());
        // A record line without a whole number after its blank is no record.
        if (ReadRecordTypeIfAny(source) == RecordType::Primitive) {
          ConvertPrimitive(source, error, primitive, out, indexCounter);
        } else {
          // Any other record (the header, motion groups) is kept as a comment without its type.
          text.clear();
          source.SkipLine(&text);
          AppendComment(out, "### ", text);
        }
      }
      if (out.size() >= FlushSize) {
        write(out);
        out.clear();
      }
    }
  } catch (const ScanError& e) {
    throw VrmlConvertError(sourceName + ": line " + std::to_string(source.LineNumber()) + ": " +
                           e.what());
  } catch (const std::bad_alloc&) {
    throw VrmlConvertError(sourceName + ": line " + std::to_string(source.LineNumber()) +
                           ": out of memory");
  }
  write(out);
}

std::string CurrentVrmlDate() { return Utf8ToCp1251(CurrentSaveTimestamp().Date); }

void ConvertT3GToVrml(const std::string& sourceName, const std::string& targetName,
                      Durability durability) {
  std::unique_ptr<T3gScanner> source;
  try {
    source = T3gScanner::OpenFile(sourceName);
  } catch (const OpenError&) {
    throw VrmlSourceNotFound(sourceName);
  }
  AtomicFileWriter target(targetName, durability);
  WriteVrmlDocument(*source, sourceName, CurrentVrmlDate(),
                    [&](std::string_view bytes) { target.Write(bytes); });
  target.Commit();
}

}  // namespace kivo
