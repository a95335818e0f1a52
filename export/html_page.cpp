// The page text: the frame with its marks filled in one pass, so nothing that is filled in is
// ever read as a mark.

#include "export/html_page.h"

#include <array>
#include <cstdint>

#include "export/page/page_sources.h"
#include "scene/ascii_case.h"
#include "scene/cp1251.h"

namespace kivo {
namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    std::uint32_t value = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      length = 2, value = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3, value = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4, value = c & 0x07u;
    } else {
      // A stray continuation byte (80 to BF) lands here, and so do C0 and C1, which could only
      // begin overlong forms, and F5 to FF, which would pass U+10FFFF.
      return false;
    }
    // A sequence cut off by the end of the text is refused before the loop below reads its bytes.
    if (i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      value = (value << 6) | (next & 0x3Fu);
    }
    // Two-byte forms need no check, since a lead of C2 or more already gives at least 0x80. E0 80
    // 80 decodes to 0, below 0x800, and ED A0 80 to 0xD800, a surrogate; both are refused.
    if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
        (length == 4 && (value < 0x10000 || value > 0x10FFFF)))
      return false;
    i += length;
  }
  return true;
}

// Base64 of the scene's bytes. Our own few lines: Debian's tinygltf keeps its encoder out of
// its interface, and a table walk three bytes at a time is all it takes.
std::string Base64(std::string_view bytes) {
  static constexpr char Digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // The division comes first, so a partial group counts as a whole one: 4 bytes give 6 / 3 * 4 = 8
  // characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The cast to uint8_t comes first because a char of 0x80 or more may be negative, and its sign
    // bits would spill over the other two bytes.
    const std::uint32_t v = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                            (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) |
                            std::uint32_t(std::uint8_t(bytes[i + 2]));
    out += Digits[(v >> 18) & 63];
    out += Digits[(v >> 12) & 63];
    out += Digits[(v >> 6) & 63];
    out += Digits[v & 63];
  }
  // One or two bytes left over are padded with zero bits and "=" to four characters: "M" (0x4D)
  // gives 19, 16, so "TQ==", and "Ma" gives "TWE=".
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16;
    if (rest == 2) v |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
    out += Digits[(v >> 18) & 63];
    out += Digits[(v >> 12) & 63];
    out += rest == 2 ? Digits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// A block comment's text: "*/" would end it.
std::string CommentText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/') out += ' ';
  }
  return out;
}

// Each name is converted on its own before joining, so one in code page 1251 does not change how
// the others are read.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ", ";
    text += ShownName(name);
  }
  return text;
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string InlineScript(std::string_view script) {
  const auto closes = [](std::string_view rest) { return StartsWithIgnoringCase(rest, "/script"); };
  std::string out;
  out.reserve(script.size());
  for (std::size_t i = 0; i < script.size(); ++i) {
    out += script[i];
    if (script[i] != '<') continue;
    const std::string_view rest = script.substr(i + 1);
    // The backslash goes right after the "<" already copied. At the last character `rest` is empty
    // and nothing matches.
    if (closes(rest) || rest.starts_with("!--")) out += '\\';
  }
  return out;
}

std::string ShownName(std::string_view path) {
  // A code page 1251 name whose bytes happen to form valid UTF-8 is taken as UTF-8.
  return ValidUtf8(path) ? std::string(path) : Cp1251ToUtf8(path);
}

std::string MakeHtmlPage(const HtmlPageParts& parts) {
  const std::string title = HtmlEscaped(Joined(parts.Names));
  // The frame's first line says what the file is for in the source tree, not in the page.
  std::string_view frame = PageFrame;
  if (const std::size_t end = frame.find('\n'); frame.starts_with("<!--") && end != frame.npos)
    frame.remove_prefix(end + 1);

  // Appends what the mark stands for, or returns false with `out` untouched when the name is
  // unknown. The licence passes through both filters, as it must end neither a comment nor the
  // script element around it.
  const auto fill = [&](std::string_view mark, std::string& out) {
    if (mark == "TITLE" || mark == "NAMES")
      out += title;
    else if (mark == "LIGHTS")
      out += parts.FileLights ? "file" : "head";
    else if (mark == "SCENE")
      out += Base64(parts.Glb);
    else if (mark == "THREE_LICENCE")
      out += InlineScript(CommentText(parts.ThreeLicence));
    else if (mark == "THREE")
      out += InlineScript(parts.Three);
    else if (mark == "SCRIPT")
      out += InlineScript(PageScript);
    else
      return false;
    return true;
  };

  static constexpr std::string_view Open = "@KIVO_";
  std::string page;
  // Only an estimate: names, licence and added escapes share the 4096, and a longer page just
  // grows the string.
  page.reserve(frame.size() + parts.Three.size() + parts.Glb.size() * 4 / 3 + PageScript.size() +
               4096);
  std::size_t at = 0;
  // In "a@KIVO_TITLE@b" the mark starts at 1 and ends at 12, the name is the 5 characters from 7,
  // and the search resumes at 13. Only the frame is searched, never `page`.
  while (at < frame.size()) {
    const std::size_t mark = frame.find(Open, at);
    if (mark == frame.npos) break;
    const std::size_t end = frame.find('@', mark + Open.size());
    if (end == frame.npos) break;
    page.append(frame.substr(at, mark - at));
    // An unknown mark is copied unchanged, with both its "@" signs.
    if (!fill(frame.substr(mark + Open.size(), end - mark - Open.size()), page))
      page.append(frame.substr(mark, end + 1 - mark));
    at = end + 1;
  }
  // Also carries an opening without a closing "@", since the loop breaks before moving `at`.
  page.append(frame.substr(at));
  return page;
}

}  // namespace kivo
