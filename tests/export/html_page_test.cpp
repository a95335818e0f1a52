// The web page's text: escaping of names and scripts, the scene's base64, the marks of the
// frame filled once.

#include "export/html_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace kivo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The text between the first `open` after `from` and the next `close`.
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return "";
  const std::size_t end = text.find(close, start + open.size());
  return text.substr(start + open.size(), end - start - open.size());
}

std::string Base64Decoded(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    const std::size_t d = digits.find(c);
    if (d == std::string::npos) continue;
    value = (value << 6) | unsigned(d);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += char((value >> bits) & 0xFF);
    }
  }
  return out;
}

HtmlPageParts Parts(std::vector<std::string> names, const std::string& glb) {
  HtmlPageParts parts;
  parts.Names = std::move(names);
  parts.Glb = glb;
  parts.Three = "globalThis.KivoThree = {};";
  parts.ThreeLicence = "The MIT License";
  return parts;
}

TEST(HtmlPage, EscapesEveryMarkupCharacter) {
  struct Case {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"chest.t3g", "chest.t3g"},
      {"</script><b>x.t3g", "&lt;/script&gt;&lt;b&gt;x.t3g"},
      {"a&b \"c\" 'd'", "a&amp;b &quot;c&quot; &#39;d&#39;"},
      {"&amp;", "&amp;amp;"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlEscaped(c.text), c.escaped) << c.text;
}

TEST(HtmlPage, ScriptsCannotCloseTheirElement) {
  struct Case {
    const char* script;
    const char* inlined;
  } cases[] = {
      {"a = '</script>';", "a = '<\\/script>';"},
      {"/<\\/b>/.test(s) && x < y", "/<\\/b>/.test(s) && x < y"},
      {"'</div>'", "'</div>'"},
      {"s = '<!-- <script>';", "s = '<\\!-- <script>';"},
      {"'</SCRIPT'", "'<\\/SCRIPT'"},
      {"'</sCrIpT >'", "'<\\/sCrIpT >'"},
      {"a</b/.test(s)", "a</b/.test(s)"},  // code: a less-than before a regular expression
      {"'</scrip'", "'</scrip'"},
      {"x <", "x <"},
  };
  for (const Case& c : cases) EXPECT_EQ(InlineScript(c.script), c.inlined) << c.script;
}

TEST(HtmlPage, FileNamesShownAsGivenInUtf8) {
  struct Case {
    std::string path;
    std::string shown;
  } cases[] = {
      {"/home/u/chest.t3g", "/home/u/chest.t3g"},
      {"models/\xD1\xF3\xED\xE4\xF3\xEA.t3g",
       "models/\xD0\xA1\xD1\x83\xD0\xBD\xD0\xB4\xD1\x83\xD0\xBA.t3g"},
      {"\xD0\xA1.t3g", "\xD0\xA1.t3g"},                      // already UTF-8
      {"\xED\xA0\x80.t3g", "\xD0\xBD\xC2\xA0\xD0\x82.t3g"},  // a surrogate is no UTF-8
      {"\xC0\xAF", "\xD0\x90\xD0\x87"},                      // nor an overlong "/"
  };
  for (const Case& c : cases) EXPECT_EQ(ShownName(c.path), c.shown) << c.path;
}

TEST(HtmlPage, SceneBytesAreBase64InTheirElement) {
  // Every length modulo 3, and every byte value.
  for (std::size_t length : {0u, 1u, 2u, 3u, 256u, 257u, 1000u}) {
    std::string glb;
    for (std::size_t i = 0; i < length; ++i) glb += char(i * 7 % 256);
    const std::string page = MakeHtmlPage(Parts({"a.t3g"}, glb));
    const std::string text = Between(page, "id=\"scene-glb\">", "</script>");
    EXPECT_EQ(text.size(), (length + 2) / 3 * 4) << length;
    EXPECT_EQ(Base64Decoded(text), glb) << length;
  }
}

TEST(HtmlPage, HostileNamesStayText) {
  const std::string page = MakeHtmlPage(
      Parts({"</script><b>x.t3g", "@KIVO_SCENE@.t3g", "a&b.t3g"}, std::string("glTF", 4)));
  const std::string shown = "&lt;/script&gt;&lt;b&gt;x.t3g, @KIVO_SCENE@.t3g, a&amp;b.t3g";
  EXPECT_EQ(Between(page, "<title>", "</title>"), shown);
  EXPECT_EQ(Between(page, "<h1 id=\"names\">", "</h1>"), shown);
  EXPECT_THAT(page, Not(HasSubstr("<b>")));
  // A name that looks like a mark is not filled in again.
  EXPECT_THAT(page, Not(HasSubstr(Between(page, "id=\"scene-glb\">", "</script>") + ".t3g")));
  // Every mark of the frame was filled.
  EXPECT_THAT(page, Not(HasSubstr("@KIVO_TITLE@")));
  EXPECT_THAT(page, Not(HasSubstr("@KIVO_THREE")));
  EXPECT_THAT(page, Not(HasSubstr("@KIVO_SCRIPT@")));
  EXPECT_THAT(page, Not(HasSubstr("@KIVO_LIGHTS@")));
}

TEST(HtmlPage, ThreeAndItsLicenceInside) {
  HtmlPageParts parts = Parts({"a.t3g"}, "");
  parts.Three = "var t = '</script>';";
  parts.ThreeLicence = "MIT */ alert(1) /*";
  const std::string page = MakeHtmlPage(parts);
  EXPECT_THAT(page, HasSubstr("var t = '<\\/script>';"));
  EXPECT_THAT(page, HasSubstr("MIT * / alert(1) /*"));
  EXPECT_THAT(page, Not(HasSubstr("MIT */")));
  // The page's own script, after three.js, and the start lights.
  EXPECT_LT(page.find("var t = "), page.find("globalThis.kivoPage"));
  EXPECT_THAT(page, HasSubstr("<body data-lights=\"head\">"));
  parts.FileLights = true;
  EXPECT_THAT(MakeHtmlPage(parts), HasSubstr("<body data-lights=\"file\">"));
  // A page starts with its doctype; nothing of the frame's source comment is left.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_THAT(page, Not(HasSubstr("@KIVO_...@")));
}

// The page's elements: no link, stylesheet, image or script that comes from outside.
TEST(HtmlPage, NothingFromOutside) {
  const std::string page = MakeHtmlPage(Parts({"a.t3g"}, "glTF"));
  for (const char* reference : {"src=", "href=", "url(", "http:", "https:", "@import"})
    EXPECT_THAT(page, Not(HasSubstr(reference))) << reference;
}

}  // namespace
}  // namespace kivo
