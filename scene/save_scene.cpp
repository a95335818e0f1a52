// Writing the scene back as one T3G file: each source re-read, its records written with the
// scene's vertices, the coordinates formatted ahead on several threads.

#include "scene/save_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "scene/atomic_file.h"
#include "scene/cp1251.h"
#include "scene/decimal_text.h"
#include "scene/file_identity.h"
#include "scene/parallel_for.h"
#include "scene/savable_values.h"
#include "scene/t3g_numbers.h"
#include "scene/t3g_records.h"
#include "scene/t3g_scanner.h"

namespace kivo {
namespace {

constexpr const char* LineEnd = "\r\n";

// Collects the output and hands it to the file in large pieces.
class Output {
 public:
  explicit Output(AtomicFileWriter& file) : file_(file) {}
  std::string& Text() { return text_; }
  void EndLine() {
    text_ += LineEnd;
    if (text_.size() >= FlushSize) Flush();
  }
  void Flush() {
    file_.Write(text_);
    text_.clear();
  }

 private:
  static constexpr std::size_t FlushSize = 64 * 1024;
  AtomicFileWriter& file_;
  std::string text_;
};

struct SaveProgress {
  std::int64_t Written = 0;  // vertices of the type-2 records written so far
  bool TypeOneWritten = false;
  std::int64_t TotalPrimitives = 0;
};

// Finds an object's primitive by the scan-line number of its record. The loader gives them
// ascending numbers, and the records are met in ascending order, so a cursor walks along the
// list once for the whole file (a number asked for out of order is found by a binary search); a
// list in any other order is searched from its start by FindPrimitive. A miss is nullptr either
// way, and the record is written without vertices.
class PrimitiveFinder {
 public:
  PrimitiveFinder(const Scene& scene, int n)
      : scene_(scene),
        n_(n),
        list_(scene.Object(n).Primitives),
        ascending_(std::adjacent_find(list_.begin(), list_.end(),
                                      [](const Primitive& a, const Primitive& b) {
                                        return a.Id >= b.Id;
                                      }) == list_.end()) {}

  const std::vector<Primitive>& List() const { return list_; }

  // The primitive whose Id is `id`, or nullptr.
  const Primitive* Find(std::int32_t id) {
    if (!ascending_) return FindPrimitive(scene_, n_, id);
    if (next_ != list_.begin() && std::prev(next_)->Id >= id)
      next_ = std::lower_bound(list_.begin(), list_.end(), id,
                               [](const Primitive& p, std::int32_t value) { return p.Id < value; });
    while (next_ != list_.end() && next_->Id < id) ++next_;
    if (next_ == list_.end() || next_->Id != id) return nullptr;
    return &*next_++;
  }

 private:
  const Scene& scene_;
  int n_;
  const std::vector<Primitive>& list_;
  bool ascending_;
  std::vector<Primitive>::const_iterator next_ = list_.begin();  // the first not yet passed
};

// Appends the vertices' coordinates, each followed by a blank. They are made in a buffer of
// room enough for the longest numbers, a batch of vertices at a time, and each batch is appended
// in one piece: no room is made in the output beyond what is written.
void AppendCoordinates(std::string& text, const Point3* vertices, std::size_t count) {
  constexpr std::size_t Batch = 32;
  char buffer[Batch * 3 * (MaxCoordinateChars + 1)];
  for (std::size_t first = 0; first < count; first += Batch) {
    const std::size_t last = std::min(count, first + Batch);
    char* end = buffer;
    for (std::size_t k = first; k < last; ++k) {
      const Point3& v = vertices[k];
      end = WriteT3gCoordinate(end, v.X);
      *end++ = ' ';
      end = WriteT3gCoordinate(end, v.Y);
      *end++ = ' ';
      end = WriteT3gCoordinate(end, v.Z);
      *end++ = ' ';
    }
    text.append(buffer, end);
  }
}

// The coordinate text of all of an object's primitives, made ahead of the save's pass over its
// source so that several objects' texts can be made at once; a record whose primitive is written
// whole takes its text from here.
struct ObjectCoordinateText {
  std::string Text;
  std::vector<std::size_t> Ends;  // where each primitive's text ends, in list order; none: not made
};

// Below this many vertices an object is formatted as its records are written.
constexpr std::int64_t LeastVerticesMadeAhead = 256;

// The text of one object, or none where it is small or cannot be made (a value the writer
// refuses, memory that runs out): then the records format their vertices themselves, and a
// failure is met, and reported, where it was before.
ObjectCoordinateText MakeCoordinateText(const ObjectSlot& object, std::int64_t vertices) {
  ObjectCoordinateText made;
  if (vertices < LeastVerticesMadeAhead) return made;
  try {
    made.Text.reserve(static_cast<std::size_t>(vertices) * 24);
    made.Ends.reserve(object.Primitives.size());
    for (const Primitive& primitive : object.Primitives) {
      AppendCoordinates(made.Text, primitive.Vertices.data(), primitive.Vertices.size());
      made.Ends.push_back(made.Text.size());
    }
  } catch (...) {
    return {};
  }
  return made;
}

// The texts of objects first .. first + count - 1, made side by side; where no thread can be
// started, the calling thread makes them all.
std::vector<ObjectCoordinateText> MakeCoordinateTexts(const Scene& scene, int first, int count) {
  std::vector<ObjectCoordinateText> texts(static_cast<std::size_t>(count));
  ParallelOptions options;
  options.MostThreads = ModestThreadCount;
  ParallelFor(
      texts.size(),
      [&](std::size_t k) {
        const ObjectSlot& object = scene.Object(first + static_cast<int>(k));
        texts[k] = MakeCoordinateText(object, object.TotalVertexCount());
      },
      options);
  return texts;
}

// How many objects are made ahead at once: one for each thread the formatting gets.
int ObjectsMadeAhead() {
  return static_cast<int>(
      ParallelThreadCount(static_cast<std::size_t>(MaxObjects), 0, ModestThreadCount));
}

// Appends a type-2 record's line up to its line end: " 2 ", the kind, colour and count, then the
// coordinates of `count` vertices, from `made` when it holds them, else formatted here.
void AppendPrimitiveLine(std::string& text, const PrimitiveHeader& header, std::int32_t count,
                         const Point3* vertices, std::optional<std::string_view> made) {
  char buffer[4 * (MaxIntegerChars + 1)];
  char* end = buffer;
  std::memcpy(end, " 2 ", 3);
  end = WriteInteger(end + 3, header.Kind);
  *end++ = ' ';
  end = WriteInteger(end, header.Colour);
  *end++ = ' ';
  end = WriteInteger(end, count);
  *end++ = ' ';
  text.append(buffer, end);
  if (made) {
    text.append(*made);
  } else {
    AppendCoordinates(text, vertices, static_cast<std::size_t>(count));
  }
}

void WritePrimitiveRecord(T3gScanner& source, PrimitiveFinder& primitives,
                          const ObjectCoordinateText& made, Output& out, SaveProgress& progress) {
  // A record beyond the bounds stops the save, as it stops the load: a scene whose load stopped
  // at such a record cannot be saved past it, and nothing out of bounds is written.
  const PrimitiveHeader header = ReadPrimitiveHeader(source);
  const std::int32_t count = header.VertexCount;
  source.SkipLine();  // the coordinates in the source are not used
  // Where the source changed since it was loaded (or its load stopped early), a record may
  // match no primitive, or its Count may exceed what the primitive holds. Then only the vertices
  // the scene has are written, and that many as the Count, so the file reloads cleanly: a record
  // without its primitive gets none, rather than another primitive's vertices.
  const Primitive* primitive = primitives.Find(source.ScanLineNumber());
  std::int32_t available = primitive ? primitive->VertexCount() : 0;
  std::int32_t written = std::min(count, available);
  progress.Written += written;

  // The text made ahead holds the primitive's vertices, all of them.
  std::optional<std::string_view> text;
  if (primitive && written == available && !made.Ends.empty()) {
    const auto index = static_cast<std::size_t>(primitive - primitives.List().data());
    const std::size_t begin = index == 0 ? 0 : made.Ends[index - 1];
    text = std::string_view(made.Text).substr(begin, made.Ends[index] - begin);
  }
  AppendPrimitiveLine(out.Text(), header, written, primitive ? primitive->Vertices.data() : nullptr,
                      text);
  out.EndLine();
}

void WriteMotionRecord(T3gScanner& source, const ObjectSlot& object, std::int64_t offset,
                       Output& out) {
  const MotionHeader<double> header = ReadMotionHeaderAsDouble(source);
  const auto& [dx, dy, dz] = header.Displacement;
  std::int32_t numbers[MaxGroupVertexNumbers];
  ReadVertexNumbers(source, header, numbers);
  const auto& axes = object.Axes;
  // The file's displacement turned the way the object has turned since it was loaded.
  double turned[3];
  for (int c = 0; c < 3; ++c) turned[c] = dx * axes[0][c] + dy * axes[1][c] + dz * axes[2][c];
  RequireSavableDisplacement(header.GroupNumber, turned);

  std::string& text = out.Text();
  text += " 3 ";
  AppendInteger(text, header.GroupNumber);
  text += ' ';
  for (double value : turned) {
    AppendTwoDecimals(text, value);
    text += ' ';
  }
  AppendInteger(text, header.NumberCount);
  text += ' ';
  for (std::int32_t k = 0; k < header.NumberCount; ++k) {
    std::int64_t number = static_cast<std::int64_t>(numbers[k]) + offset;
    // A number past the 32-bit range could not be read back; any number above the vertices
    // of the file means the same to a motion group, so the largest one stands for it.
    number = std::min<std::int64_t>(number, std::numeric_limits<std::int32_t>::max());
    AppendInteger(text, number);
    text += ' ';
  }
  source.SkipLine();
  out.EndLine();
}

// The save's one message for what stopped it in a source: the source, the scan line, the
// source's own line where the scanner's error is about its text, and the reason.
enum class SourceLine { Named, Unnamed };
constexpr std::string_view NothingWritten = "; nothing was written";

[[noreturn]] void RefuseSourceAt(const std::string& path, const T3gScanner& source, SourceLine line,
                                 std::string_view reason, std::string_view after) {
  std::string text = path + ": scan line " + std::to_string(source.ScanLineNumber());
  if (line == SourceLine::Named) text += " (line " + std::to_string(source.LineNumber()) + ")";
  text += ": ";
  text += reason;
  text += after;
  throw SaveError(text);
}

void WriteObject(const Scene& scene, int n, const ObjectCoordinateText& made, Output& out,
                 SaveProgress& progress) {
  const std::string& path = scene.Object(n).SourcePath;
  std::unique_ptr<T3gScanner> source;
  try {
    source = T3gScanner::OpenFile(path);
  } catch (const OpenError& e) {
    throw SaveError(path + ": " + e.what());
  }
  out.Text() += Utf8ToCp1251(".  ФАЙЛ - ");
  out.Text() += Utf8ToCp1251(path);
  out.EndLine();
  const std::int64_t offset = progress.Written;  // vertices of all objects before this one
  PrimitiveFinder primitives(scene, n);

  try {
    std::string comment;
    for (;;) {
      ScanLineKind kind = source->BeginScanLine(&comment);
      if (kind == ScanLineKind::End) break;
      if (kind == ScanLineKind::Comment) {
        out.Text() += comment;  // the line exactly as read
        out.EndLine();
        continue;
      }
      switch (ReadRecordType(*source)) {
        case RecordType::Header:
          source->SkipLine();
          if (!progress.TypeOneWritten) {
            out.Text() += " 1 ";
            AppendInteger(out.Text(), progress.TotalPrimitives);
            out.Text() += " 0 0 0 0 0 0";
            out.EndLine();
            progress.TypeOneWritten = true;
          }
          break;
        case RecordType::Primitive:
          WritePrimitiveRecord(*source, primitives, made, out, progress);
          break;
        case RecordType::MotionGroup:
          WriteMotionRecord(*source, scene.Object(n), offset, out);
          break;
        case RecordType::Other: break;  // the next pass scans what follows the type number
      }
    }
  } catch (const ScanError& e) {
    RefuseSourceAt(path, *source, SourceLine::Named, e.what(), "");
  } catch (const NotFiniteError& e) {
    RefuseSourceAt(path, *source, SourceLine::Unnamed, e.what(), "");
  } catch (const FloatRangeError& e) {
    RefuseSourceAt(path, *source, SourceLine::Unnamed, e.what(), NothingWritten);
  } catch (const std::bad_alloc&) {
    RefuseSourceAt(path, *source, SourceLine::Unnamed, "out of memory", NothingWritten);
  }
}

// Every object, a few at a time: their coordinate texts made at once on several threads, then
// the objects written in order.
void WriteObjects(const Scene& scene, Output& out, SaveProgress& progress) {
  const int ahead = ObjectsMadeAhead();
  for (int first = 1; first <= scene.LoadedCount; first += ahead) {
    const int count = std::min(ahead, scene.LoadedCount - first + 1);
    const std::vector<ObjectCoordinateText> made = MakeCoordinateTexts(scene, first, count);
    for (int k = 0; k < count; ++k)
      WriteObject(scene, first + k, made[static_cast<std::size_t>(k)], out, progress);
  }
}

std::string FormatTime(const wchar_t* format, const std::tm& when) {
  wchar_t buffer[128];
  std::size_t length = std::wcsftime(buffer, sizeof buffer / sizeof buffer[0], format, &when);
  std::string text;
  for (std::size_t i = 0; i < length; ++i) AppendUtf8(text, static_cast<char32_t>(buffer[i]));
  return text;
}

}  // namespace

SaveTimestamp CurrentSaveTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Wide formatting gives code points whatever the locale's character set.
  return {FormatTime(L"%x", local), FormatTime(L"%X", local)};
}

void SaveScene(const Scene& scene, const std::string& fileName) {
  SaveScene(scene, fileName, CurrentSaveTimestamp());
}

void SaveScene(const Scene& scene, const std::string& fileName, const SaveTimestamp& when,
               Durability durability) {
  // The sources are read while the output is written: never let the output be one of them.
  if (IsLoadedSource(scene, fileName)) throw SaveError(LoadedNameMessage);
  try {
    RequireSavableVertices(scene);
  } catch (const FloatRangeError& e) {
    throw SaveError(std::string(e.what()).append(NothingWritten));
  }
  try {
    AtomicFileWriter file(fileName, durability);
    Output out(file);
    out.Text() += Utf8ToCp1251(". Файл переписан " + when.Date + " в " + when.Time);
    out.EndLine();

    SaveProgress progress;
    for (int n = 1; n <= scene.LoadedCount; ++n)
      progress.TotalPrimitives += scene.Object(n).PrimitiveCount();
    WriteObjects(scene, out, progress);
    out.Flush();
    file.Commit();
  } catch (const FileWriteError& e) {
    throw SaveError(e.what());
  } catch (const std::bad_alloc&) {
    throw SaveError(std::string("out of memory").append(NothingWritten));
  }
}

}  // namespace kivo
