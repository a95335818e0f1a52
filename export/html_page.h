#pragma once
// The self-contained web page of a scene: the page frame, three.js, the scene as a binary glTF
// in base64 and the page's own script, in one HTML5 text that needs no other file.

#include <string>
#include <string_view>
#include <vector>

namespace kivo {

struct HtmlPageParts {
  std::vector<std::string> Names;  // the loaded files as given, in order (bytes of any kind)
  std::string_view Glb;            // the scene's binary glTF
  std::string_view Three;          // the three.js script the page runs
  std::string_view ThreeLicence;   // its licence text, written into the page beside it
  bool FileLights = false;         // start with the scene's own lights, not the headlight
};

// Text for HTML: & < > " ' as character references, so that nothing in it is markup.
std::string HtmlEscaped(std::string_view text);

// Script text that cannot end its <script> element early: "</script" (in any case) becomes
// "<\/script" and "<!--" becomes "<\!--", which mean the same inside a string, a regular
// expression or a comment, the only places a script can hold them. Any other "</" stays, as it
// may be code ("a</b/.test(s)").
std::string InlineScript(std::string_view script);

// A file name as the page shows it: as it was given, in UTF-8 (a name that is not valid UTF-8
// is read as code page 1251).
std::string ShownName(std::string_view path);

// The whole page.
std::string MakeHtmlPage(const HtmlPageParts& parts);

}  // namespace kivo
