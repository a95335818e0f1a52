// Reads a VRML 2.0 file with Coin3D and prints what it found, for the export tests:
//   viewpoints V points P lines L triangles T
// Exit status 0 when the file was read without an error, 1 otherwise (the errors on stderr).

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/VRMLnodes/SoVRMLViewpoint.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/errors/SoDebugError.h>
#include <Inventor/errors/SoReadError.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>

namespace {

// Read twice in main: after loading, and for the exit status, which so covers the traversals too.
int errors = 0;
long points = 0, lines = 0, triangles = 0;

// Replaces Coin's own handlers, so it has to print the text itself. Debug warnings arrive here as
// well and count as errors.
void CountError(const SoError* error, void*) {
  ++errors;
  std::fprintf(stderr, "%s\n", error->getDebugString().getString());
}

void CountPoint(void*, SoCallbackAction*, const SoPrimitiveVertex*) { ++points; }
void CountLine(void*, SoCallbackAction*, const SoPrimitiveVertex*, const SoPrimitiveVertex*) {
  ++lines;
}
// Called for each triangle Coin generates, so a face with four corners counts as two.
void CountTriangle(void*, SoCallbackAction*, const SoPrimitiveVertex*, const SoPrimitiveVertex*,
                   const SoPrimitiveVertex*) {
  ++triangles;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: coin_vrml_reader FILE.wrl\n");
    return 2;
  }
  // Has to come before any other use of Coin.
  SoDB::init();
  SoReadError::setHandlerCallback(CountError, nullptr);
  SoDebugError::setHandlerCallback(CountError, nullptr);
  SoInput input;
  if (!input.openFile(argv[1])) return 1;
  SoSeparator* root = SoDB::readAll(&input);
  if (!root || errors > 0) {
    std::fprintf(stderr, "read failed\n");
    return 1;
  }
  // The root arrives with no reference. Without this one, the first action would release and
  // destroy it.
  root->ref();

  SoSearchAction search;
  search.setType(SoVRMLViewpoint::getClassTypeId());
  // The default interest would stop at the first viewpoint.
  search.setInterest(SoSearchAction::ALL);
  search.apply(root);
  int viewpoints = search.getPaths().getLength();

  SoCallbackAction count;
  // SoNode is the base of all node types, so every kind of shape is counted.
  count.addPointCallback(SoNode::getClassTypeId(), CountPoint, nullptr);
  count.addLineSegmentCallback(SoNode::getClassTypeId(), CountLine, nullptr);
  count.addTriangleCallback(SoNode::getClassTypeId(), CountTriangle, nullptr);
  count.apply(root);

  root->unref();
  std::printf("viewpoints %d points %ld lines %ld triangles %ld\n", viewpoints, points, lines,
              triangles);
  return errors > 0 ? 1 : 0;
}
