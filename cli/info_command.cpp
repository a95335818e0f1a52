// t3g info [--] FILE...: load the files as the viewer's open and merges would, and describe each
// object.

#include <iostream>
#include <set>

#include "cli/commands.h"
#include "scene/scene_table.h"

namespace kivo::cli {
namespace {

// Loads the given files into one scene and prints a short text description of each object to
// standard output. RunInfo gets the scene first, then has Describe print the objects in number
// order, and returns the load's status as the exit status. Describe tallies an object's primitives
// by kind and leaves the wording of the kinds to KindName.
const char* KindName(int kind) {
  switch (kind) {
    case KindPoints: return "points";
    case KindLineSegments: return "line segments";
    case KindLineStrip: return "line strips";
    case KindPolygon: return "polygons";
    default: return "other (not drawn)";
  }
}

void Describe(const Scene& scene, int n) {
  const ObjectSlot& object = scene.Object(n);
  std::cout << "object " << n << ": " << scene.Object(n).SourcePath << '\n';
  std::cout << "  primitives: " << object.PrimitiveCount() << '\n';
  int byKind[6] = {};
  // Kinds outside 1..4 share slot 5, so an odd value such as 7 cannot index past the array; slot 0
  // stays unused.
  for (const Primitive& p : object.Primitives) ++byKind[p.Kind >= 1 && p.Kind <= 4 ? p.Kind : 5];
  for (int kind : {1, 2, 3, 4, 5}) {
    if (byKind[kind]) std::cout << "    " << KindName(kind) << ": " << byKind[kind] << '\n';
  }
  std::cout << "  vertices: " << object.TotalVertexCount() << '\n';
  std::cout << "  motion groups: " << object.MotionGroups.size();
  // The set sorts the numbers and drops repeats, while the count above is of groups: groups 3, 1,
  // 3 print as "3 (group numbers 1 3)".
  std::set<int> numbers;
  for (const MotionGroup& g : object.MotionGroups) numbers.insert(g.GroupNumber);
  if (!numbers.empty()) {
    std::cout << " (group numbers";
    for (int g : numbers) std::cout << ' ' << g;
    std::cout << ')';
  }
  std::cout << '\n';
}

}  // namespace

const char* const InfoHelp = R"(  info FILE...
                    Print each object's source path, primitives by kind, vertices and
                    motion groups. Load messages go to standard error with the file and
                    the line where reading stopped, as FILE:LINE.
)";

ExitStatus RunInfo(CommandRun& run) {
  const Scene& scene = run.LoadScene();  // read side by side, merged in order
  // Objects are numbered from 1, so LoadedCount itself is the last one.
  for (int n = 1; n <= scene.LoadedCount; ++n) Describe(scene, n);
  return run.LoadStatus();
}

}  // namespace kivo::cli
