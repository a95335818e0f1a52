// Writing the scene back as one T3G file: each source re-read, its records written with the
// scene's vertices, the objects' parts made ahead on several threads.

#include "scene/save_scene.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <thread>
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

// Collects the output and hands it to the file in large pieces; a piece made elsewhere that is
// large already goes to the file as it is, without a copy.
class Output {
 public:
  explicit Output(AtomicFileWriter& file) : file_(file) {}
  std::string& Text() { return text_; }
  void EndLine() {
    text_ += LineEnd;
    if (text_.size() >= FlushSize) Flush();
  }
  void Append(std::string_view piece) {
    if (piece.size() < FlushSize) {
      text_ += piece;
      if (text_.size() >= FlushSize) Flush();
      return;
    }
    Flush();
    file_.Write(piece);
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

// A line of an object's part that depends on the objects before it: the scene's one type-1
// record (written at the first met in all sources), or a motion record (its vertex numbers are
// shifted past the vertices of the objects before).
struct HeldLine {
  std::size_t At = 0;     // where in the made text it goes
  bool IsMotion = false;  // else the type-1 record
  std::int32_t GroupNumber = 0;
  double Turned[3] = {};              // the displacement turned as the object has turned, savable
  std::vector<std::int32_t> Numbers;  // as in the source
};

// One object's part of the file, made from its source on a helper thread while other objects'
// parts are made or written: every line but the held ones, the vertices its type-2 records
// write, and what stopped the pass through the source, if anything did (the save's message; it
// is given when the object's turn comes, so the first failing object in the file's order is the
// one reported, as when the sources were read one after another).
struct MadeObject {
  std::string Text;
  std::vector<HeldLine> Held;
  std::int64_t Written = 0;
  std::optional<std::string> Failure;
};

// Appends a type-2 record's line with its line end: " 2 ", the kind, colour and count, then the
// coordinates of `count` vertices.
void AppendPrimitiveLine(std::string& text, const PrimitiveHeader& header, std::int32_t count,
                         const Point3* vertices) {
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
  AppendCoordinates(text, vertices, static_cast<std::size_t>(count));
  text += LineEnd;
}

void MakePrimitiveRecord(T3gScanner& source, PrimitiveFinder& primitives, MadeObject& made) {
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
  made.Written += written;
  AppendPrimitiveLine(made.Text, header, written, primitive ? primitive->Vertices.data() : nullptr);
}

void MakeMotionRecord(T3gScanner& source, const ObjectSlot& object, MadeObject& made) {
  const MotionHeader<double> header = ReadMotionHeaderAsDouble(source);
  const auto& [dx, dy, dz] = header.Displacement;
  std::int32_t numbers[MaxGroupVertexNumbers];
  ReadVertexNumbers(source, header, numbers);
  const auto& axes = object.Axes;
  // The file's displacement turned the way the object has turned since it was loaded.
  HeldLine line;
  line.At = made.Text.size();
  line.IsMotion = true;
  line.GroupNumber = header.GroupNumber;
  for (int c = 0; c < 3; ++c) line.Turned[c] = dx * axes[0][c] + dy * axes[1][c] + dz * axes[2][c];
  RequireSavableDisplacement(header.GroupNumber, line.Turned);
  line.Numbers.assign(numbers, numbers + header.NumberCount);
  source.SkipLine();
  made.Held.push_back(std::move(line));
}

// The save's one message for what stopped it in a source: the source, the scan line, the
// source's own line where the scanner's error is about its text, and the reason.
enum class SourceLine { Named, Unnamed };
constexpr std::string_view NothingWritten = "; nothing was written";

std::string RefusalAt(const std::string& path, const T3gScanner& source, SourceLine line,
                      std::string_view reason, std::string_view after) {
  std::string text = path + ": scan line " + std::to_string(source.ScanLineNumber());
  if (line == SourceLine::Named) text += " (line " + std::to_string(source.LineNumber()) + ")";
  text += ": ";
  text += reason;
  text += after;
  return text;
}

// One pass through object n's source, scan line by scan line: comment lines pass through
// unchanged, each type-2 record gets the current vertices of its primitive.
MadeObject MakeObject(const Scene& scene, int n) {
  MadeObject made;
  const std::string& path = scene.Object(n).SourcePath;
  std::unique_ptr<T3gScanner> source;
  try {
    source = T3gScanner::OpenFile(path);
  } catch (const OpenError& e) {
    made.Failure = path + ": " + e.what();
    return made;
  }
  PrimitiveFinder primitives(scene, n);
  try {
    std::string comment;
    for (;;) {
      ScanLineKind kind = source->BeginScanLine(&comment);
      if (kind == ScanLineKind::End) break;
      if (kind == ScanLineKind::Comment) {
        made.Text += comment;  // the line exactly as read
        made.Text += LineEnd;
        continue;
      }
      switch (ReadRecordType(*source)) {
        case RecordType::Header:
          source->SkipLine();
          made.Held.push_back({made.Text.size(), false, 0, {}, {}});
          break;
        case RecordType::Primitive: MakePrimitiveRecord(*source, primitives, made); break;
        case RecordType::MotionGroup: MakeMotionRecord(*source, scene.Object(n), made); break;
        case RecordType::Other: break;  // the next pass scans what follows the type number
      }
    }
  } catch (const ScanError& e) {
    made.Failure = RefusalAt(path, *source, SourceLine::Named, e.what(), "");
  } catch (const NotFiniteError& e) {
    made.Failure = RefusalAt(path, *source, SourceLine::Unnamed, e.what(), "");
  } catch (const FloatRangeError& e) {
    made.Failure = RefusalAt(path, *source, SourceLine::Unnamed, e.what(), NothingWritten);
  } catch (const std::bad_alloc&) {
    made.Failure = RefusalAt(path, *source, SourceLine::Unnamed, "out of memory", NothingWritten);
  }
  return made;
}

// The objects' parts, made on helper threads in ascending order and taken by the saving thread
// in the same order, each as soon as it is made. The helpers stay at most Window objects ahead
// of the saving thread, so the parts waiting in memory are a few objects' worth, not the whole
// file. Where no thread could be started for the making, it is all done before the saving
// thread takes the first part, and nothing waits.
class MadeObjects {
 public:
  explicit MadeObjects(const Scene& scene)
      : scene_(scene), slots_(static_cast<std::size_t>(scene.LoadedCount)) {}

  // Makes every object's part; run beside the saving thread.
  void MakeAll(std::thread::id savingThread) {
    if (std::this_thread::get_id() == savingThread) {
      std::lock_guard lock(mutex_);
      ahead_ = false;
    }
    ParallelOptions options;
    options.MostThreads = ModestThreadCount;
    ParallelFor(
        slots_.size(), [&](std::size_t k) { MakeOne(k); }, options);
  }

  // Waits for object n's part (n = 1, 2, ... in turn) and hands it over.
  MadeObject Take(int n) {
    const auto k = static_cast<std::size_t>(n - 1);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return slots_[k].Done; });
    Slot slot = std::move(slots_[k]);
    slots_[k] = {};
    taken_ = k + 1;
    changed_.notify_all();
    lock.unlock();
    if (slot.Failure) std::rethrow_exception(slot.Failure);
    return std::move(slot.Made);
  }

  // The saving thread stops taking (it failed): the helpers make nothing more.
  void Abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    changed_.notify_all();
  }

 private:
  static constexpr std::size_t Window = 2 * ModestThreadCount;

  struct Slot {
    MadeObject Made;
    std::exception_ptr Failure;  // what MakeObject threw beyond the failures it keeps
    bool Done = false;
  };

  void MakeOne(std::size_t k) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return abandoned_ || !ahead_ || k < taken_ + Window; });
      if (abandoned_) return;
    }
    Slot slot;
    try {
      slot.Made = MakeObject(scene_, static_cast<int>(k) + 1);
    } catch (...) {
      slot.Failure = std::current_exception();
    }
    slot.Done = true;
    std::lock_guard lock(mutex_);
    slots_[k] = std::move(slot);
    changed_.notify_all();
  }

  const Scene& scene_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  std::size_t taken_ = 0;  // parts taken by the saving thread
  bool ahead_ = true;      // the making runs beside the saving thread
  bool abandoned_ = false;
};

void WriteHeldLine(const HeldLine& line, std::int64_t offset, Output& out, SaveProgress& progress) {
  std::string& text = out.Text();
  if (!line.IsMotion) {
    if (progress.TypeOneWritten) return;
    text += " 1 ";
    AppendInteger(text, progress.TotalPrimitives);
    text += " 0 0 0 0 0 0";
    out.EndLine();
    progress.TypeOneWritten = true;
    return;
  }
  text += " 3 ";
  AppendInteger(text, line.GroupNumber);
  text += ' ';
  for (double value : line.Turned) {
    AppendTwoDecimals(text, value);
    text += ' ';
  }
  AppendInteger(text, static_cast<std::int64_t>(line.Numbers.size()));
  text += ' ';
  for (std::int32_t file : line.Numbers) {
    std::int64_t number = static_cast<std::int64_t>(file) + offset;
    // A number past the 32-bit range could not be read back; any number above the vertices
    // of the file means the same to a motion group, so the largest one stands for it.
    number = std::min<std::int64_t>(number, std::numeric_limits<std::int32_t>::max());
    AppendInteger(text, number);
    text += ' ';
  }
  out.EndLine();
}

void WriteObject(const Scene& scene, int n, const MadeObject& made, Output& out,
                 SaveProgress& progress) {
  if (made.Failure) throw SaveError(*made.Failure);
  const std::string& path = scene.Object(n).SourcePath;
  out.Text() += Utf8ToCp1251(".  ФАЙЛ - ");
  out.Text() += Utf8ToCp1251(path);
  out.EndLine();
  const std::int64_t offset = progress.Written;  // vertices of all objects before this one
  const std::string_view text = made.Text;
  std::size_t at = 0;
  for (const HeldLine& line : made.Held) {
    out.Append(text.substr(at, line.At - at));
    at = line.At;
    WriteHeldLine(line, offset, out, progress);
  }
  out.Append(text.substr(at));
  progress.Written += made.Written;
}

// Every object in order, each written as soon as its part is made, while the next ones are made
// on other threads.
void WriteObjects(const Scene& scene, Output& out, SaveProgress& progress) {
  MadeObjects made(scene);
  const std::thread::id savingThread = std::this_thread::get_id();
  BackgroundWork making([&] { made.MakeAll(savingThread); });
  try {
    for (int n = 1; n <= scene.LoadedCount; ++n) WriteObject(scene, n, made.Take(n), out, progress);
  } catch (...) {
    made.Abandon();
    throw;
  }
  making.Wait();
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
