#include "scene/scene_table.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

Primitive MakePrimitive(std::int32_t id) {
  Primitive p;
  p.Id = id;
  p.Kind = KindPoints;
  p.Vertices = {{1, 2, 3}};
  return p;
}

TEST(SceneTable, StartsEmpty) {
  Scene scene;
  EXPECT_EQ(scene.LoadedCount, 0);
  EXPECT_EQ(scene.CurrentObject, 0);
  EXPECT_EQ(scene.Object(1).PrimitiveCount(), 0);
  EXPECT_EQ(scene.Object(100).MotionGroups.size(), 0u);
  EXPECT_TRUE(scene.SourcePath[100].empty());
}

TEST(SceneTable, ClearObjectReleasesRecordsAndKeepsTheRest) {
  Scene scene;
  ObjectSlot& object = scene.Object(3);
  object.MotionGroups.push_back(MotionGroup{1, {}, {1}});
  object.MotionState[1] = 4;
  object.Translation = {1, 2, 3};
  scene.SourcePath[3] = "x.t3g";
  ClearObject(scene, 3);
  EXPECT_TRUE(object.MotionGroups.empty());
  EXPECT_EQ(object.MotionState[1], 4);
  EXPECT_EQ(object.Translation, (Point3{1, 2, 3}));
  EXPECT_EQ(scene.SourcePath[3], "x.t3g");
  ClearObject(scene, 0);  // out of range: nothing happens
  ClearObject(scene, 101);
}

TEST(SceneTable, ClearSceneKeepsCurrentObjectAndPaths) {
  Scene scene;
  scene.Object(1).Primitives.push_back(MakePrimitive(1));
  scene.LoadedCount = 1;
  scene.CurrentObject = 1;
  scene.SourcePath[1] = "a.t3g";
  ClearScene(scene);
  EXPECT_EQ(scene.LoadedCount, 0);
  EXPECT_EQ(scene.Object(1).PrimitiveCount(), 0);
  EXPECT_EQ(scene.CurrentObject, 1);
  EXPECT_EQ(scene.SourcePath[1], "a.t3g");
}

TEST(SceneTable, FindPrimitiveFallsBackToTheFirst) {
  Scene scene;
  EXPECT_EQ(FindPrimitive(scene, 1, 5), nullptr);
  scene.Object(1).Primitives = {MakePrimitive(2), MakePrimitive(5), MakePrimitive(5)};
  EXPECT_EQ(FindPrimitive(scene, 1, 5), &scene.Object(1).Primitives[1]);
  EXPECT_EQ(FindPrimitive(scene, 1, 9), &scene.Object(1).Primitives[0]);
  EXPECT_EQ(FindPrimitive(scene, 101, 2), nullptr);
}

}  // namespace
}  // namespace kivo
