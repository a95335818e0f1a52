#pragma once
// Reading one T3G file into one object of the scene, and the add-a-file step the viewer's start,
// open and merge share.

#include <cstddef>
#include <cstdint>
#include <string>

#include "scene/scene_table.h"

namespace kivo {

inline constexpr const char* ObjectNumberMessage = "Ошибка в номере обьекта";
inline constexpr const char* LoadErrorMessage = "Ошибка при загрузке";

// What a load tells its user. Text is one of the two messages above, exactly as shown; the rest
// says where and why, for the command-line tool and tests.
struct LoadMessage {
  std::string Text;
  std::string FileName;       // empty for the object-number message
  std::int32_t ScanLine = 0;  // scan line at which reading stopped (0: none)
  std::int64_t Line = 0;      // physical line at which reading stopped (0: none)
  std::string Reason;         // e.g. "'1,5' is not a number"
};

// The caller decides how a message reaches the user: a message box in the viewer, standard
// error in the command-line tool, a list in tests.
class LoadReporter {
 public:
  virtual ~LoadReporter() = default;
  virtual void ShowLoadMessage(const LoadMessage& message) = 0;
  // A file that cannot be opened leaves its object empty without a message in the viewer; a
  // reporter that wants to know (the command-line tool) overrides this.
  virtual void SourceNotOpened(const std::string& fileName, const std::string& reason) {
    (void)fileName;
    (void)reason;
  }
  // Told just before the message of a load that stopped for want of what the process may have
  // (memory, open files), not for a fault of the file: read alone later, it may load whole.
  virtual void RanShortOfResources() {}
};

// Resets object n and fills it from the file; raises LoadedCount by one. A damaged file keeps
// every record read before the damage and reports LoadErrorMessage. Records beyond the reading
// limits (a negative count, more than 500 vertices or 200 vertex numbers, a group outside
// 1..100, a colour outside 0..15) count as damage.
void LoadObject(Scene& scene, int n, const std::string& fileName, LoadReporter& reporter);

// Loads the file into object LoadedCount + 1 and makes it current, standing at Z = -800 in front
// of the viewer. With 100 objects loaded it reports ObjectNumberMessage and loads nothing.
// Returns the object's number, or 0 when nothing was loaded.
int AddObjectFromFile(Scene& scene, const std::string& fileName, LoadReporter& reporter);

// The primitives a load makes room for at once in a file of that many bytes: as many as a
// file of ordinary records holds, so that a large file's list is not moved while it grows.
std::size_t PrimitiveRoomFor(std::uintmax_t fileBytes);

// Where a newly loaded object stands.
inline constexpr float LoadedObjectDepth = -800.0f;

}  // namespace kivo
