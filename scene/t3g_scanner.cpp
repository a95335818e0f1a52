// The scanner, and the one way numbers are read.
//
// Reading numbers. The file is read in pieces of 64 KiB into a buffer followed by white padding.
// Before a number is read, the scanner makes sure that the next ReadAhead bytes are in the
// buffer, moving what is left to its front and reading on when they are not. This is fast_obj's
// cut of its buffer at the last line end, at the scale of one number (a T3G line may be longer
// than the buffer). Only at the very end of the file are there fewer bytes, and there the padding
// ends the last number. So no number reader meets the end of the buffer, and each number is read
// one of three ways:
//
//   - the short forms, "-12.5", "186.99", "0", "-7": digits with an optional "-" and ".", seven
//     bytes at most, the most common numbers of files (almost all coordinates, types, kinds,
//     colours, counts and vertex numbers). One digit alone is taken inline; the others are read
//     eight bytes at a time through the shape table of scene/t3g_quick_numbers.h;
//   - the same forms found a 64-byte window of a line at a time (ReadReals, the loader's
//     coordinates): the masks of scene/byte_masks.h say where the numbers are, the values are
//     then worked out together (scene/number_decoding.h);
//   - everything else ("+5", "1e5", "12345678", ".5", doubles, bad numbers): the token, cut at
//     the token limit, goes to the number parser of scene/t3g_numbers.h, which uses
//     std::from_chars.
//
// Why the short forms give std::from_chars's float bit for bit: with at most seven digits the
// mantissa m is below 10^7 and the count of decimals k at most 7, so m and 10^-k's nearest
// double make a product within 2^-52 (relative) of the exact m / 10^k, while no such quotient
// lies within 2^-41 of a midpoint between two floats, nor on one. Rounding that product to float
// therefore gives the float nearest to the text, which is what std::from_chars gives. The sign
// goes into the same multiplication, as rounding to nearest is symmetric. The tests compare every
// such form with the parser, and a fuzz target compares line-at-a-time with one-by-one reading.

#include "scene/t3g_scanner.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <type_traits>

#include "platform/plain_file.h"
#include "scene/byte_masks.h"
#include "scene/number_decoding.h"
#include "scene/t3g_numbers.h"
#include "scene/t3g_quick_numbers.h"

namespace kivo {
namespace {

constexpr std::size_t BufferSize = T3gScanner::PieceBytes;
// What a number read wants in the buffer from its first byte: a 64-byte window of a line and the
// eight bytes loaded from a number near its end; more than the longest token.
constexpr std::ptrdiff_t ReadAhead = 64 + quick::WordBytes;
static_assert(ReadAhead >= T3gScanner::RealTokenLimit);
// White bytes after the last byte read, so the eight-byte loads of the last number of the file
// stay within the buffer and see its end as white space.
constexpr std::size_t Padding = 16;
constexpr char CtrlZ = 0x1A;
constexpr char CR = 0x0D;
constexpr char LF = 0x0A;

bool IsWhite(int c) { return c >= 0 && c <= 32; }

std::string Quoted(std::string_view token) {
  std::string text = "'";
  for (char c : token) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      text += '?';
    } else {
      text += c;
    }
  }
  return text + "'";
}

}  // namespace

T3gScanner::T3gScanner() : buffer_(std::make_unique<char[]>(BufferSize + Padding)) {
  pos_ = end_ = buffer_.get();
}

T3gScanner::T3gScanner(std::string_view bytes, std::size_t pieceBytes) : T3gScanner() {
  memory_ = bytes;
  pieceBytes_ = std::max<std::size_t>(pieceBytes, 1);
}

std::unique_ptr<T3gScanner> T3gScanner::OpenFile(const std::string& path) {
  std::unique_ptr<T3gScanner> scanner(new T3gScanner());
  // A device never ends (/dev/zero) and a pipe may wait for a writer forever: refuse them at the
  // first read, as a folder is refused, instead of hanging the program. They are told by the
  // path before anything is opened, since opening some devices acts on them; what is opened
  // below is checked again, for a path swapped in between.
  std::error_code error;
  std::filesystem::file_type type = std::filesystem::status(path, error).type();
  // A folder opens for reading on this system and fails only at the first read: it is a file
  // that cannot be opened, as for the user it is.
  if (!error && type == std::filesystem::file_type::directory) throw OpenError(EISDIR);
  if (!error &&
      (type == std::filesystem::file_type::character || type == std::filesystem::file_type::block ||
       type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket)) {
    scanner->refusal_ = "not a regular file";
    return scanner;
  }
  // The path may have been swapped since its check: what was opened is checked again, and its
  // opening does not wait (a pipe nobody writes).
  OpenedForReading opened = OpenForReading(path);
  if (opened.NotRegular) {
    scanner->refusal_ = "not a regular file";
    return scanner;
  }
  if (!opened.File) throw OpenError(opened.Error);
  scanner->file_ = opened.File;
  return scanner;
}

T3gScanner::~T3gScanner() {
  if (file_) std::fclose(file_);
}

bool T3gScanner::ReadMore() {
  if (!refusal_.empty()) throw ScanError(refusal_);
  if (finished_) return false;
  char* buffer = buffer_.get();
  const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
  std::memmove(buffer, pos_, kept);
  char* fresh = buffer + kept;
  std::size_t got = 0;
  if (file_) {
    got = std::fread(fresh, 1, BufferSize - kept, file_);
    if (got == 0 && std::ferror(file_)) {
      const int error = errno;
      throw ScanError(std::string("read error: ") + std::strerror(error), error);
    }
  } else {
    got = std::min({memory_.size(), BufferSize - kept, pieceBytes_});
    if (got != 0) std::memcpy(fresh, memory_.data(), got);
    memory_.remove_prefix(got);
  }
  char* end = fresh + got;
  if (got == 0) finished_ = true;  // plain end of file
  if (char* stop = static_cast<char*>(std::memchr(fresh, CtrlZ, got))) {
    end = stop;
    finished_ = true;
  }
  if (lineEnds_ != LineEnds::Cr) TranslateLineEnds(fresh, end);
  std::memset(end, 0, Padding);
  pos_ = buffer;
  end_ = end;
  return end != fresh;
}

// Once per piece, not per byte: the scanning below knows only CR line ends, so a file of LF line
// ends is made one of CR line ends as it comes in. Each LF that does not follow a CR becomes a
// CR; a CR LF stays, and the scanning takes its LF into the line end as always. A file whose
// first line end is a CR is left as it is, its lone LFs ordinary characters.
void T3gScanner::TranslateLineEnds(char* fresh, char* end) {
  char* from = fresh;
  if (lineEnds_ == LineEnds::Unknown) {
    while (from != end && *from != CR && *from != LF) ++from;
    if (from == end) return;
    lineEnds_ = *from == LF ? LineEnds::Lf : LineEnds::Cr;
    if (lineEnds_ == LineEnds::Cr) return;
  }
  const char* translated = nullptr;  // the last CR made here, which is no CR of the file
  for (char* p = from;
       (p = static_cast<char*>(std::memchr(p, LF, static_cast<std::size_t>(end - p)))); ++p) {
    const bool afterCr = p == fresh ? lastWasCr_ : p[-1] == CR && p - 1 != translated;
    if (!afterCr) {
      *p = CR;
      translated = p;
    }
  }
  if (end != fresh) lastWasCr_ = end[-1] == CR && end - 1 != translated;
}

ScanLineKind T3gScanner::BeginScanLine(std::string* commentLine) {
  int first = Get();
  if (first < 0) return ScanLineKind::End;
  if (scanLine_ == std::numeric_limits<std::int32_t>::max()) throw ScanError("too many lines");
  ++scanLine_;
  if (first == ' ') return ScanLineKind::Record;
  if (first == CR) {
    // The line is empty: its own line end is the first byte, so the comment runs on to the
    // end of the following line.
    ++line_;
  }
  if (commentLine) {
    commentLine->assign(1, static_cast<char>(first));
    // An empty line of a file of LF line ends carries the next line as the empty line of its
    // CR LF twin does, so that the save writes both the same.
    if (first == CR && lineEnds_ == LineEnds::Lf && Peek() != LF) commentLine->push_back(LF);
    SkipLine(commentLine);
  } else {
    SkipLine(nullptr);
  }
  return ScanLineKind::Comment;
}

void T3gScanner::SkipLine(std::string* rest) {
  for (;;) {
    if (pos_ == end_ && !ReadMore()) return;
    // After a record's last number the line end is most often a byte or two away: a look at
    // those first costs less than the call.
    const char* near = pos_;
    const char* nearEnd = std::min(end_, pos_ + 4);
    while (near != nearEnd && *near != CR) ++near;
    const char* cr = near != nearEnd ? near
                                     : static_cast<const char*>(std::memchr(
                                           near, CR, static_cast<std::size_t>(end_ - near)));
    const char* stop = cr ? cr : end_;
    if (rest) rest->append(pos_, stop);
    pos_ = stop;
    if (cr) {
      ++pos_;
      ++line_;
      if (Peek() == LF) ++pos_;
      return;
    }
  }
}

bool T3gScanner::ReachNumber() {
  for (;;) {
    const char* p = SkipWhiteSpaceInBuffer();
    if (end_ - p >= ReadAhead) return true;
    if (!ReadMore()) return pos_ != end_;
  }
}

std::string_view T3gScanner::TakeToken(int limit) {
  // The token lies in the buffer: ReadAhead bytes are there, or the file ends at white padding.
  const char* start = pos_;
  const char* p = start;
  while (p - start != limit && !IsWhite(static_cast<unsigned char>(*p))) ++p;
  pos_ = p;
  return std::string_view(start, static_cast<std::size_t>(p - start));
}

std::optional<std::int32_t> T3gScanner::IntegerOrNot(std::string_view* token) {
  if (!ReachNumber()) return 0;
  std::int32_t value = 0;
  if (const char* stop = quick::IntWord(pos_, &value)) {
    pos_ = stop;
    return value;
  }
  *token = TakeToken(IntegerTokenLimit);
  return ParseT3gInteger(*token);
}

std::int32_t T3gScanner::ReadIntegerOtherwise() {
  // Most often a short integer of more digits, with the buffer well filled.
  if (end_ - pos_ >= ReadAhead) {
    std::int32_t value;
    if (const char* stop = quick::ShortIntegerWord(pos_, &value)) {
      pos_ = stop;
      return value;
    }
  }
  std::string_view token;
  if (std::optional<std::int32_t> value = IntegerOrNot(&token)) return *value;
  throw ScanError(Quoted(token) + " is not an integer");
}

std::optional<std::int32_t> T3gScanner::ReadIntegerIfAny() {
  std::string_view token;
  return IntegerOrNot(&token);
}

void T3gScanner::ReadIntegers(std::int32_t* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) out[i] = ReadInteger();
}

template <typename Real>
Real T3gScanner::ReadRealAs() {
  const char* p = SkipWhiteSpaceInBuffer();
  if (end_ - p < ReadAhead && !ReachNumber()) return 0;
  if constexpr (std::is_same_v<Real, float>) {
    float value;
    if (const char* stop = quick::RealWord(pos_, &value)) {
      pos_ = stop;
      return value;
    }
  }
  std::string_view token = TakeToken(RealTokenLimit);
  Real value = 0;
  RealParse parse;
  if constexpr (std::is_same_v<Real, float>) {
    parse = ParseT3gReal(token, &value);
  } else {
    parse = ParseT3gRealAsDouble(token, &value);
  }
  switch (parse) {
    case RealParse::Ok: return value;
    case RealParse::OutOfRange:
      throw ScanError(Quoted(token) +
                      (std::is_same_v<Real, float> ? " is beyond the single-precision range"
                                                   : " is beyond the double-precision range"));
    case RealParse::BadSyntax: break;
  }
  throw ScanError(Quoted(token) + " is not a number");
}

float T3gScanner::ReadReal() { return ReadRealAs<float>(); }
double T3gScanner::ReadRealAsDouble() { return ReadRealAs<double>(); }

void T3gScanner::ReadReals(float* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    done += ReadRealsOfLine(out + done, count - done);
    // What the line reading left: a number of another form, the numbers of the next lines, or
    // the bytes near the end of the buffer, which this reading brings in again.
    if (done < count) out[done++] = ReadRealAs<float>();
  }
}

// The numbers of one line found together: the bit masks of 64 bytes say where each number
// starts and ends and which of its bytes are no digits, so no number waits for the one before.
// The numbers of a window are found and checked first, then their values worked out together.
// Only while whole 64-byte windows, and what is loaded past them, lie in the buffer; the line end
// itself and what follows are left to the plain reading, which counts the lines.
std::size_t T3gScanner::ReadRealsOfLine(float* out, std::size_t count) {
  constexpr std::ptrdiff_t Window = 64;
  static const quick::Decoder decode = quick::BestDecoder();
  const char* base = pos_;
  std::size_t done = 0;
  // The numbers found are decoded once the line's windows are read, not window by window: fewer
  // calls, and an odd count of numbers in a window takes no single decoding of its own.
  quick::FoundNumbers found;
  std::size_t foundCount = 0;
  // A number near the window's end is loaded as eight bytes from its first one.
  while (end_ - base >= Window + quick::WordBytes) {
    if (foundCount > quick::FoundNumbers::Most - quick::FoundNumbers::MostInWindow) {
      decode(found, foundCount, out + done);
      done += foundCount;
      foundCount = 0;
    }
    quick::ByteMasks masks = quick::MasksOf64Bytes(base);
    std::uint64_t white = masks.White;
    bool lastWindow = masks.LineEnd != 0;
    int lineEnd = lastWindow ? std::countr_zero(masks.LineEnd) : static_cast<int>(Window);
    if (lastWindow) white |= ~0ULL << lineEnd;  // the line end and beyond
    // A number starts after white space, or at the window's first byte, which is where the last
    // number ended or where the next one begins.
    std::uint64_t starts = ~white & ((white << 1) | 1);
    const char* next = lastWindow ? nullptr : base + Window;
    const char* stop = nullptr;  // where the plain reading goes on, once this window is done
    while (starts != 0) {
      int start = std::countr_zero(starts);
      starts &= starts - 1;
      std::uint64_t after = white >> start;
      if (after == 0) {
        // It runs on past the window: the next window begins with it (a run of 64 bytes that
        // begins the window is no short number, and goes to the plain reading below).
        next = base + start;
        break;
      }
      int length = std::countr_zero(after);
      const char* number = base + start;
      std::uint64_t pattern =
          (masks.NonDigit >> start) & (after ^ (after - 1));  // up to the white byte
      std::uint64_t text = quick::word::Load(number);
      if (length > 7 || !quick::FitsShape(quick::NumberShapes[pattern], text)) {
        stop = number;  // another form: the plain reading takes it
        break;
      }
      found.Texts[foundCount] = text;
      found.Shapes[foundCount++] = &quick::NumberShapes[pattern];
      if (done + foundCount == count) {
        stop = number + length;
        break;
      }
    }
    if (stop || next == nullptr || next == base) {
      // Enough numbers, another form, the line read up to its end, or a long run.
      pos_ = stop ? stop : next == base ? base : base + lineEnd;
      decode(found, foundCount, out + done);
      return done + foundCount;
    }
    base = next;
  }
  pos_ = base;
  decode(found, foundCount, out + done);
  return done + foundCount;
}

}  // namespace kivo
