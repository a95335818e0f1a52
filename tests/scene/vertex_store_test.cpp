// Tests of the vertex store: lists sharing blocks, outliving their load, blocks reused.
#include "scene/vertex_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "scene/load_object.h"
#include "scene/scene_table.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// Four vertices told apart by k.
VertexList Quad(float k, const VertexAllocator<Point3>& source) {
  VertexList list(source);
  list.assign({{k, 0, 0}, {k, 1, 0}, {k, 1, 1}, {0, 0, k}});
  return list;
}

TEST(VertexStore, ManyListsShareAFewBlocksAndKeepTheirOwnVertices) {
  const VertexAllocator<Point3> source = VertexAllocator<Point3>::WithNewStore();
  std::vector<VertexList> lists;
  for (int k = 0; k < 1000; ++k) lists.push_back(Quad(float(k), source));
  for (int k = 0; k < 1000; ++k) ASSERT_EQ(lists[k], Quad(float(k), {})) << k;
  // 48 000 bytes of vertices: the first block and the one twice its size.
  EXPECT_EQ(source.Store()->BlockCount(), 2u);
  EXPECT_EQ(source.Store()->UserCount(), 1001u);  // the allocator and every list
}

TEST(VertexStore, ListsOutliveTheObjectAndTheLoadTheyCameFrom) {
  Scene scene;
  test::RecordingReporter reporter;
  ASSERT_EQ(AddObjectFromFile(scene, test::ExamplePath("cube.t3g"), reporter), 1);
  ASSERT_EQ(AddObjectFromFile(scene, test::ExamplePath("cube.t3g"), reporter), 2);
  const std::vector<Primitive> expected = scene.Object(1).Primitives;  // copies, on the heap
  ASSERT_GE(expected.size(), 2u);

  // One store per load, shared by all the object's lists.
  const VertexStore* first = scene.Object(1).Primitives[0].Vertices.get_allocator().Store();
  ASSERT_NE(first, nullptr);
  for (const Primitive& p : scene.Object(1).Primitives)
    EXPECT_EQ(p.Vertices.get_allocator().Store(), first);
  EXPECT_NE(scene.Object(2).Primitives[0].Vertices.get_allocator().Store(), first);

  // The primitives go to another scene, one list to an object of the first scene by copy
  // assignment (which takes the store along); then the source objects are cleared.
  Scene other;
  other.Object(5).Primitives = std::move(scene.Object(1).Primitives);
  other.Object(6).Primitives.push_back(std::move(scene.Object(2).Primitives.back()));
  VertexList assigned;
  assigned = scene.Object(2).Primitives.front().Vertices;
  EXPECT_NE(assigned.get_allocator().Store(), nullptr);
  ClearScene(scene);

  EXPECT_EQ(other.Object(5).Primitives, expected);
  EXPECT_EQ(other.Object(6).Primitives.back().Vertices, expected.back().Vertices);
  EXPECT_EQ(assigned, expected.front().Vertices);
  assigned.push_back({7, 8, 9});  // still allocates from the second load's store
  EXPECT_EQ(assigned.back(), (Point3{7, 8, 9}));
  ClearScene(other);  // the last users of the first store: the sanitizer build sees no leak
}

// As a scene cleared and loaded again and again: the blocks of the stores that went are handed
// to the new ones, never to a store still in use.
TEST(VertexStore, BlocksOfAStoreThatWentServeTheNextStoresOnly) {
  const VertexAllocator<Point3> kept = VertexAllocator<Point3>::WithNewStore();
  std::vector<VertexList> keptLists;
  for (int k = 0; k < 2000; ++k) keptLists.push_back(Quad(float(-k), kept));
  for (int round = 0; round < 3; ++round) {
    // A store of its own for each of the first lists, then one shared store replaces them.
    std::vector<VertexList> lists;
    for (int k = 0; k < 300; ++k)
      lists.push_back(Quad(float(k + round), VertexAllocator<Point3>::WithNewStore()));
    const VertexAllocator<Point3> shared = VertexAllocator<Point3>::WithNewStore();
    for (int k = 0; k < 3000; ++k) {
      if (k < 300) {
        lists[k] = Quad(float(k * round), shared);
      } else {
        lists.push_back(Quad(float(k * round), shared));
      }
    }
    for (int k = 0; k < 3000; ++k)
      ASSERT_EQ(lists[k], Quad(float(k * round), {})) << round << " " << k;
  }
  for (int k = 0; k < 2000; ++k) ASSERT_EQ(keptLists[k], Quad(float(-k), {})) << k;
}

// Another thread's given-back blocks join the process's kept ones and go at exit, with no
// destructor of the thread's own (the sanitizer build would report them otherwise).
TEST(VertexStore, AnotherThreadsGivenBackBlocksOutliveItWithoutALeak) {
  std::thread worker([] {
    for (int round = 0; round < 2; ++round) {
      const VertexAllocator<Point3> source = VertexAllocator<Point3>::WithNewStore();
      std::vector<VertexList> lists;
      for (int k = 0; k < 2000; ++k) lists.push_back(Quad(float(k), source));
      EXPECT_EQ(lists.back(), Quad(1999, {}));
    }
  });
  worker.join();
}

TEST(VertexStore, CopiesAndListsBuiltWithoutAStoreUseTheHeap) {
  const VertexAllocator<Point3> source = VertexAllocator<Point3>::WithNewStore();
  const VertexList stored = Quad(1, source);
  VertexList copy = stored;
  EXPECT_EQ(copy, stored);
  EXPECT_EQ(copy.get_allocator().Store(), nullptr);
  copy[0].X = 5;
  EXPECT_EQ(stored[0].X, 1);

  Primitive p;
  p.Vertices = {{1, 2, 3}};
  EXPECT_EQ(p.Vertices.get_allocator().Store(), nullptr);
  Primitive q = p;
  q.Vertices = Quad(2, source);
  EXPECT_NE(p, q);
  q.Vertices = p.Vertices;  // equality looks at the vertices, not at where they live
  EXPECT_EQ(p, q);
}

TEST(VertexStore, SwappedListsTakeTheirStoresAlong) {
  VertexList a = Quad(1, VertexAllocator<Point3>::WithNewStore());
  VertexList b = Quad(2, VertexAllocator<Point3>::WithNewStore());
  const VertexStore* storeOfA = a.get_allocator().Store();
  const VertexStore* storeOfB = b.get_allocator().Store();
  ASSERT_NE(storeOfA, storeOfB);
  a.swap(b);
  EXPECT_EQ(a.get_allocator().Store(), storeOfB);
  EXPECT_EQ(b.get_allocator().Store(), storeOfA);
  EXPECT_EQ(a, Quad(2, {}));
  EXPECT_EQ(b, Quad(1, {}));
  for (int i = 0; i < 100; ++i) a.push_back({float(i), 0, 0});  // grows inside b's old store
  EXPECT_EQ(a.size(), 104u);
  EXPECT_EQ(a[103], (Point3{99, 0, 0}));
}

TEST(VertexStore, ARequestLargerThanABlockGetsABlockOfItsOwn) {
  const VertexAllocator<Point3> source = VertexAllocator<Point3>::WithNewStore();
  VertexList small = Quad(1, source);
  EXPECT_EQ(source.Store()->BlockCount(), 1u);
  const std::size_t count = VertexStore::LargestBlockBytes / sizeof(Point3) + 1;
  VertexList large(count, Point3{1, 2, 3}, source);
  EXPECT_EQ(source.Store()->BlockCount(), 2u);
  EXPECT_EQ(large.back(), (Point3{1, 2, 3}));
  // The block being filled stays in use.
  VertexList next = Quad(2, source);
  EXPECT_EQ(source.Store()->BlockCount(), 2u);
  EXPECT_EQ(next.data(), small.data() + small.size());
  EXPECT_EQ(small, Quad(1, {}));
}

TEST(VertexStore, AddressesAreAlignedAsAsked) {
  const VertexAllocator<Point3> source = VertexAllocator<Point3>::WithNewStore();
  VertexStore& store = *source.Store();
  const struct {
    std::size_t bytes;
    std::size_t alignment;
  } cases[] = {
      {1, 1},   {3, 1},    {12, 4},   {1, 8},        {24, 8}, {5, 16},
      {40, 64}, {7, 4096}, {100, 32}, {3 << 20, 64}, {1, 2},  {2 << 20, 8192},
  };
  std::vector<std::pair<std::uintptr_t, std::size_t>> handedOut;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes aligned to " << c.alignment);
    auto address = reinterpret_cast<std::uintptr_t>(store.Allocate(c.bytes, c.alignment));
    EXPECT_EQ(address % c.alignment, 0u);
    for (const auto& [start, bytes] : handedOut) {
      EXPECT_TRUE(address + c.bytes <= start || start + bytes <= address) << "overlaps";
    }
    handedOut.emplace_back(address, c.bytes);
  }

  // A rebound allocator shares the store and honours the new type's alignment.
  struct alignas(64) Wide {
    double Values[3];
  };
  const VertexAllocator<Wide> wide(source);
  EXPECT_TRUE(wide == source);
  std::vector<Wide, VertexAllocator<Wide>> wides(3, Wide{}, wide);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wides.data()) % 64, 0u);
  EXPECT_FALSE(VertexAllocator<Wide>() == source);
}

}  // namespace
}  // namespace kivo
