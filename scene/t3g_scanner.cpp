#include "scene/t3g_scanner.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "scene/byte_masks.h"
#include "scene/number_decoding.h"
#include "scene/t3g_numbers.h"
#include "scene/t3g_quick_numbers.h"

namespace kivo {
namespace {

constexpr std::size_t BufferSize = 64 * 1024;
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

T3gScanner::T3gScanner(std::string_view bytes) {
  const char* stop = static_cast<const char*>(std::memchr(bytes.data(), CtrlZ, bytes.size()));
  pos_ = bytes.data();
  end_ = stop ? stop : bytes.data() + bytes.size();
  sawCtrlZ_ = true;  // nothing more to read after this view
}

std::unique_ptr<T3gScanner> T3gScanner::OpenFile(const std::string& path) {
  std::unique_ptr<T3gScanner> scanner(new T3gScanner());
  // A device never ends (/dev/zero) and a pipe may wait for a writer forever: refuse them at the
  // first read, as a folder is refused, instead of hanging the program.
  std::error_code error;
  std::filesystem::file_type type = std::filesystem::status(path, error).type();
  if (!error &&
      (type == std::filesystem::file_type::character || type == std::filesystem::file_type::block ||
       type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket)) {
    scanner->refusal_ = "not a regular file";
    return scanner;
  }
  scanner->file_ = std::fopen(path.c_str(), "rb");
  if (!scanner->file_) throw OpenError(std::strerror(errno));
  scanner->buffer_ = std::make_unique<char[]>(BufferSize);
  scanner->pos_ = scanner->end_ = scanner->buffer_.get();
  return scanner;
}

T3gScanner::~T3gScanner() {
  if (file_) std::fclose(file_);
}

bool T3gScanner::Refill() {
  if (!refusal_.empty()) throw ScanError(refusal_);
  if (sawCtrlZ_ || !file_) return false;
  std::size_t got = std::fread(buffer_.get(), 1, BufferSize, file_);
  if (got == 0) {
    if (std::ferror(file_)) throw ScanError(std::string("read error: ") + std::strerror(errno));
    sawCtrlZ_ = true;  // plain end of file
    return false;
  }
  pos_ = buffer_.get();
  end_ = pos_ + got;
  if (const char* stop = static_cast<const char*>(std::memchr(pos_, CtrlZ, got))) {
    end_ = stop;
    sawCtrlZ_ = true;
  }
  return pos_ != end_;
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
    SkipLine(commentLine);
  } else {
    SkipLine(nullptr);
  }
  return ScanLineKind::Comment;
}

void T3gScanner::SkipLine(std::string* rest) {
  for (;;) {
    if (pos_ == end_ && !Refill()) return;
    const char* cr =
        static_cast<const char*>(std::memchr(pos_, CR, static_cast<std::size_t>(end_ - pos_)));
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

bool T3gScanner::ReadToken(int limit, std::string_view* token) {
  int c;
  for (;;) {
    if (pos_ == end_ && !Refill()) return false;
    c = static_cast<unsigned char>(*pos_);
    if (!IsWhite(c)) break;
    if (c == CR) ++line_;
    ++pos_;
  }
  // Fast path: the whole token lies in the buffer.
  const char* start = pos_;
  const char* limitEnd = end_ - start > limit ? start + limit : end_;
  const char* p = start;
  while (p != limitEnd && static_cast<unsigned char>(*p) > 32) ++p;
  if (p != end_ || p - start == limit) {
    pos_ = p;
    *token = std::string_view(start, static_cast<std::size_t>(p - start));
    return true;
  }
  // The token runs into the next buffer: copy it.
  int length = static_cast<int>(p - start);
  std::memcpy(tokenCopy_, start, static_cast<std::size_t>(length));
  pos_ = p;
  while (length < limit) {
    int next = Peek();
    if (next < 0 || IsWhite(next)) break;
    tokenCopy_[length++] = static_cast<char>(next);
    ++pos_;
  }
  *token = std::string_view(tokenCopy_, static_cast<std::size_t>(length));
  return true;
}

bool T3gScanner::SkipWhiteSpace() {
  for (;;) {
    if (pos_ == end_ && !Refill()) return false;
    unsigned char c = static_cast<unsigned char>(*pos_);
    if (!IsWhite(c)) return true;
    if (c == CR) ++line_;
    ++pos_;
  }
}

// A short number that the word-at-a-time path could not take (too near the end of the buffer,
// or longer than eight bytes), converted straight from the buffer when it ends at white space
// inside it and is no longer than the token limit, so the token would have been exactly these
// bytes. Anything else goes the way of a copied token.
template <typename Value, typename Prefix>
bool T3gScanner::PrefixRead(int limit, Value* value, Prefix prefix) {
  if (!SkipWhiteSpace()) return false;
  Value parsed{};
  const char* stop = prefix(pos_, end_, &parsed);
  if (!stop || stop == end_ || !IsWhite(static_cast<unsigned char>(*stop)) || stop - pos_ > limit)
    return false;
  pos_ = stop;
  *value = parsed;
  return true;
}

std::int32_t T3gScanner::ReadIntegerSlowly() {
  std::int32_t quickValue = 0;
  if (PrefixRead(IntegerTokenLimit, &quickValue, quick::IntegerPrefix)) return quickValue;
  std::string_view token;
  if (!ReadToken(IntegerTokenLimit, &token)) return 0;
  if (auto value = ParseT3gInteger(token)) return *value;
  throw ScanError(Quoted(token) + " is not an integer");
}

std::optional<std::int32_t> T3gScanner::ReadIntegerIfAny() {
  std::int32_t quickValue = 0;
  if (InBufferWord(&quickValue, quick::IntWord) ||
      PrefixRead(IntegerTokenLimit, &quickValue, quick::IntegerPrefix)) {
    return quickValue;
  }
  std::string_view token;
  if (!ReadToken(IntegerTokenLimit, &token)) return 0;
  return ParseT3gInteger(token);
}

float T3gScanner::ReadRealSlowly() {
  float quickValue = 0.0f;
  if (PrefixRead(RealTokenLimit, &quickValue, quick::RealPrefix<float>)) return quickValue;
  std::string_view token;
  if (!ReadToken(RealTokenLimit, &token)) return 0.0f;
  float value = 0.0f;
  switch (ParseT3gReal(token, &value)) {
    case RealParse::Ok: return value;
    case RealParse::OutOfRange:
      throw ScanError(Quoted(token) + " is beyond the single-precision range");
    case RealParse::BadSyntax: break;
  }
  throw ScanError(Quoted(token) + " is not a number");
}

void T3gScanner::ReadIntegers(std::int32_t* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) out[i] = ReadInteger();
}

void T3gScanner::ReadReals(float* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    done += ReadRealsOfLine(out + done, count - done);
    // What the line reading left: a number of another form, or the numbers of the next lines.
    if (done < count) out[done++] = ReadReal();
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
  // A number near the window's end is loaded as eight bytes from its first one.
  while (end_ - base >= Window + quick::WordBytes) {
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
    quick::FoundNumbers found;
    std::size_t foundCount = 0;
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
    decode(found, foundCount, out + done);
    done += foundCount;
    if (stop || next == nullptr || next == base) {
      // Enough numbers, another form, the line read up to its end, or a long run.
      pos_ = stop ? stop : next == base ? base : base + lineEnd;
      return done;
    }
    base = next;
  }
  pos_ = base;
  return done;
}

double T3gScanner::ReadRealAsDouble() {
  std::string_view token;
  if (!ReadToken(RealTokenLimit, &token)) return 0.0;
  double value = 0.0;
  switch (ParseT3gRealAsDouble(token, &value)) {
    case RealParse::Ok: return value;
    case RealParse::OutOfRange:
      throw ScanError(Quoted(token) + " is beyond the double-precision range");
    case RealParse::BadSyntax: break;
  }
  throw ScanError(Quoted(token) + " is not a number");
}

}  // namespace kivo
