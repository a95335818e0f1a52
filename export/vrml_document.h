#pragma once
// Converting a T3G file into a VRML 2.0 world.
//
// The document begins with a fixed head (the VRML header, three comment lines, five viewpoints,
// sixteen materials, "USE Mat15"); then every scan line of the T3G file follows in order: each
// type-2 record as one Shape, every other line as a "###" comment. Text is code page 1251 with
// CR LF line ends; comment lines keep the source's bytes.

#include <functional>
#include <string>
#include <string_view>

#include "scene/atomic_file.h"
#include "scene/error.h"
#include "scene/t3g_scanner.h"

namespace kivo {

// The source could not be opened. The text is the one the user is shown in an information box:
// " Файл <NAME> не найден". Nothing was written.
class VrmlSourceNotFound : public Error {
 public:
  explicit VrmlSourceNotFound(const std::string& sourceName);
};

// The conversion stopped: a bad number or a record the viewer would not load, in which case the
// text names the source, its line and the record. An existing target is left as it was.
class VrmlConvertError : public Error {
 public:
  using Error::Error;
};

// Reads the T3G file sourceName and writes the VRML file targetName. The target is replaced only
// when the whole document was written; a write failure raises FileWriteError (scene/atomic_file.h).
void ConvertT3GToVrml(const std::string& sourceName, const std::string& targetName,
                      Durability durability = Durability::Synced);

// The fixed head of every document; dateText goes into its fourth line.
std::string VrmlDocumentHead(std::string_view dateText);

// The whole document of one scanned source, handed to `write` piece by piece. sourceName is only
// used in error messages.
void WriteVrmlDocument(T3gScanner& source, const std::string& sourceName, std::string_view dateText,
                       const std::function<void(std::string_view)>& write);

// Today in the user's short date format, as the save writes it into its first line.
std::string CurrentVrmlDate();

}  // namespace kivo
