#pragma once
// The one scanner of T3G text, shared by the reader, the saver and the VRML converter.
//
// It works on bytes: a line ends at CR, and an LF right after the CR belongs to that line end;
// a lone LF is an ordinary character. A file whose first line end is a lone LF was written with
// LF line ends (on Unix, by a script or an editor): there every LF ends a line, and so does a
// CR, with the LF right after it. A Ctrl-Z (0x1A) ends the file. Numbers are runs of bytes
// above 32, separated by any bytes 0..32, and are read with "." whatever the locale; a run longer
// than IntegerTokenLimit or RealTokenLimit is cut into several numbers.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/error.h"

namespace kivo {

// A number that does not parse, a real beyond the single-precision range, a file that cannot
// be read on. The message says what was found, for logs and the command-line tool.
class ScanError : public Error {
 public:
  explicit ScanError(const std::string& text, int systemError = 0)
      : Error(text), systemError_(systemError) {}
  // The errno of a read that failed; 0 for a fault of the file itself.
  int SystemError() const { return systemError_; }

 private:
  int systemError_;
};

// Raised when a file cannot be opened; the message is the system's reason.
class OpenError : public Error {
 public:
  explicit OpenError(int systemError)
      : Error(std::strerror(systemError)), systemError_(systemError) {}
  int SystemError() const { return systemError_; }

 private:
  int systemError_;
};

enum class ScanLineKind { End, Comment, Record };

class T3gScanner {
 public:
  static constexpr int IntegerTokenLimit = 32;
  static constexpr int RealTokenLimit = 64;

  static constexpr std::size_t PieceBytes = 64 * 1024;

  // Scans bytes held in memory (they must outlive the scanner). They are taken into the buffer
  // in pieces, as a file is read, of at most pieceBytes (at least 1): small pieces let tests put
  // the buffer's end anywhere.
  explicit T3gScanner(std::string_view bytes, std::size_t pieceBytes = PieceBytes);
  // Scans a file; throws OpenError when it cannot be opened or is a folder. A device or pipe is
  // not read: the first read throws ScanError.
  static std::unique_ptr<T3gScanner> OpenFile(const std::string& path);
  ~T3gScanner();
  T3gScanner(const T3gScanner&) = delete;
  T3gScanner& operator=(const T3gScanner&) = delete;

  // Starts the next scan line: End at the end of the file; Comment when its first byte is not a
  // blank (the whole line has then been consumed, and is stored in *commentLine, without its line
  // end, when that is given); Record when it is a blank (the caller reads the record type next).
  // An empty line's first byte is its own CR, so the line after it is part of the same comment.
  ScanLineKind BeginScanLine(std::string* commentLine = nullptr);

  // Skips up to and including the next line end; the bytes before it go to *rest when given.
  void SkipLine(std::string* rest = nullptr);

  // The numbers, read the way scene/t3g_scanner.cpp describes. Each reads the next number; white
  // space before it, line ends included, is skipped. At the end of the file the number reads as
  // 0. A bad number throws ScanError.
  std::int32_t ReadInteger() {
    // One or two digits alone, the most common integers of a file (types, kinds, counts,
    // colours).
    const char* p = SkipWhiteSpaceInBuffer();
    if (end_ - p >= 3) {
      unsigned digit = static_cast<unsigned char>(p[0]) - unsigned{'0'};
      unsigned second = static_cast<unsigned char>(p[1]) - unsigned{'0'};
      if (digit <= 9 && static_cast<unsigned char>(p[1]) <= 32) {
        pos_ = p + 1;
        return static_cast<std::int32_t>(digit);
      }
      if (digit <= 9 && second <= 9 && static_cast<unsigned char>(p[2]) <= 32) {
        pos_ = p + 2;
        return static_cast<std::int32_t>(10 * digit + second);
      }
    }
    return ReadIntegerOtherwise();
  }
  float ReadReal();
  // The same reals as double, the nearest double of the text (the saver's displacements).
  double ReadRealAsDouble();
  // Read `count` numbers into out[0..count) exactly as that many ReadReal or ReadInteger calls
  // would. ReadReals is the loader's inner loop: it finds the numbers of a whole line at once.
  void ReadReals(float* out, std::size_t count);
  void ReadIntegers(std::int32_t* out, std::size_t count);
  // Like ReadInteger, but a token that is not an integer is consumed and gives nullopt instead of
  // an error (the VRML converter takes such a record line as a comment).
  std::optional<std::int32_t> ReadIntegerIfAny();

  // Number of scan lines begun so far (the Id of a record on the current scan line).
  std::int32_t ScanLineNumber() const { return scanLine_; }
  // Physical line of the next byte, counted from 1 at each line end; for messages.
  std::int64_t LineNumber() const { return line_; }

 private:
  T3gScanner();
  // Moves the bytes not yet read to the front of the buffer and reads more after them; false
  // when nothing more comes.
  bool ReadMore();
  // Makes the LF line ends of the bytes [fresh, end) just read CR line ends, once the file's
  // first line end has shown them to be LF line ends.
  void TranslateLineEnds(char* fresh, char* end);
  int Get() {
    if (pos_ == end_ && !ReadMore()) return -1;
    return static_cast<unsigned char>(*pos_++);
  }
  int Peek() {
    if (pos_ == end_ && !ReadMore()) return -1;
    return static_cast<unsigned char>(*pos_);
  }
  const char* SkipWhiteSpaceInBuffer() {
    const char* p = pos_;
    while (p != end_ && static_cast<unsigned char>(*p) <= 32) {
      if (*p == '\r') ++line_;
      ++p;
    }
    pos_ = p;
    return p;
  }
  // Skips white space and makes sure that the bytes of the next number, and the bytes the
  // number readers load after its start, are in the buffer; false at the end of the file.
  bool ReachNumber();
  std::int32_t ReadIntegerOtherwise();
  std::optional<std::int32_t> IntegerOrNot(std::string_view* token);
  template <typename Real>
  Real ReadRealAs();
  std::size_t ReadRealsOfLine(float* out, std::size_t count);
  // The token at pos_ (after ReachNumber), at most `limit` bytes, consumed.
  std::string_view TakeToken(int limit);

  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  std::FILE* file_ = nullptr;
  std::string_view memory_;  // what is still to be read, for a scanner of bytes in memory
  std::size_t pieceBytes_ = PieceBytes;
  bool finished_ = false;  // the end of the file or a Ctrl-Z was read
  // What ends the lines, known from the file's first CR or LF.
  enum class LineEnds { Unknown, Cr, Lf } lineEnds_ = LineEnds::Unknown;
  bool lastWasCr_ = false;  // the file's byte before the bytes read next is a CR
  std::string refusal_;     // why the first read fails (a device or pipe), when it must
  std::unique_ptr<char[]> buffer_;
  std::int32_t scanLine_ = 0;
  std::int64_t line_ = 1;
};

}  // namespace kivo
