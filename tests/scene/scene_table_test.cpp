// The scene table: its slots, clearing, and finding primitives.
#include "scene/scene_table.h"

#include <gtest/gtest.h>

#include <utility>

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
  EXPECT_TRUE(scene.Object(100).SourcePath.empty());
}

TEST(SceneTable, ClearObjectReleasesRecordsAndKeepsTheRest) {
  Scene scene;
  ObjectSlot& object = scene.Object(3);
  object.MotionGroups.push_back(MotionGroup{1, {}, {1}});
  object.MotionState[1] = 4;
  object.Translation = {1, 2, 3};
  scene.Object(3).SourcePath = "x.t3g";
  ClearObject(scene, 3);
  EXPECT_TRUE(object.MotionGroups.empty());
  EXPECT_EQ(object.MotionState[1], 4);
  EXPECT_EQ(object.Translation, (Point3{1, 2, 3}));
  EXPECT_EQ(scene.Object(3).SourcePath, "x.t3g");
  ClearObject(scene, 0);  // out of range: nothing happens
  ClearObject(scene, 101);
}

TEST(SceneTable, ClearSceneKeepsCurrentObjectAndPaths) {
  Scene scene;
  scene.Object(1).Primitives.push_back(MakePrimitive(1));
  scene.LoadedCount = 1;
  scene.CurrentObject = 1;
  scene.Object(1).SourcePath = "a.t3g";
  ClearScene(scene);
  EXPECT_EQ(scene.LoadedCount, 0);
  EXPECT_EQ(scene.Object(1).PrimitiveCount(), 0);
  EXPECT_EQ(scene.CurrentObject, 1);
  EXPECT_EQ(scene.Object(1).SourcePath, "a.t3g");
}

// A miss is "none", never another primitive: the saver writes such a record without vertices.
TEST(SceneTable, FindPrimitiveFindsTheFirstMatchOrNone) {
  Scene scene;
  scene.Object(1).Primitives = {MakePrimitive(2), MakePrimitive(5), MakePrimitive(5)};
  const std::vector<Primitive>& list = scene.Object(1).Primitives;
  struct Case {
    int object;
    std::int32_t id;
    const Primitive* found;
  };
  const Case cases[] = {
      {1, 2, &list[0]}, {1, 5, &list[1]},   // the first of two with the same Id
      {1, 9, nullptr},  {1, 0, nullptr},    // no Id matches: not the first primitive
      {2, 2, nullptr},                      // an object without primitives
      {0, 2, nullptr},  {101, 2, nullptr},  // objects out of range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindPrimitive(std::as_const(scene), c.object, c.id), c.found)
        << c.object << " " << c.id;
    EXPECT_EQ(FindPrimitive(scene, c.object, c.id), c.found) << c.object << " " << c.id;
  }
}

}  // namespace
}  // namespace kivo
