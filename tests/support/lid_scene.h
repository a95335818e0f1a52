#pragma once
// A one-object scene for the frame tests: a square lid whose four vertices move by (0, 0, 5)
// per step of motion group 1.

#include "scene/scene_table.h"

namespace kivo::test {

inline Scene SceneWithLid() {
  Scene scene;
  scene.LoadedCount = 1;
  ObjectSlot& lid = scene.Object(1);
  Primitive square;
  square.Kind = KindPolygon;
  square.Colour = 12;
  square.Vertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  lid.Primitives = {square};
  MotionGroup group;
  group.GroupNumber = 1;
  group.Step = {0, 0, 5};
  group.VertexNumbers = {1, 2, 3, 4};
  lid.MotionGroups = {group};
  lid.MotionState[1] = MotionAtRest;
  lid.Translation = {0, 0, -800};
  return scene;
}

}  // namespace kivo::test
