// The PNG encoder of t3g render, over libpng's write calls.

#include "cli/png_file.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>

namespace kivo::cli {

namespace {

// libpng calls this for each piece of output; the io pointer is the string that EncodePng passed
// to png_set_write_fn.
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// libpng reports failure by longjmp; the handler turns that into an exception once the
// library's own frames are left.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  // An error handler of libpng must not return to its caller, and this jump does not. The message
  // is copied first because EncodePng reads it after the jump.
  png_longjmp(png, 1);
}

// Warnings are dropped and the encoding goes on.
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rows, int channels) {
  if (width < 1 || height < 1 || (channels != 3 && channels != 4) ||
      rows.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                         static_cast<std::size_t>(channels)) {
    throw std::invalid_argument("the picture's size does not match its pixels");
  }
  std::string out;
  std::string failure;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
  if (!png) throw PngError("the picture could not be encoded");
  png_infop info = png_create_info_struct(png);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
  std::vector<png_bytep> rowPointers(static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row)
    rowPointers[row] = const_cast<png_bytep>(rows.data() + rowBytes * row);
  // Nothing with a destructor is made between setjmp and the library's calls.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    throw PngError("the picture could not be encoded: " + failure);
  }
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_set_rows(png, info, rowPointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace kivo::cli
