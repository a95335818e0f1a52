// A few threads share the objects of a batch through one counter.

#include "export/gltf_geometry_batch.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace kivo {

std::vector<GltfObjectGeometry> BuildObjectGeometries(const Scene& scene, int first, int last) {
  const int count = std::max(0, last - first + 1);
  std::vector<GltfObjectGeometry> geometries(static_cast<std::size_t>(count));
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  const auto work = [&] {
    // Each fetch of the counter gives an index to one thread only, so no two threads write the
    // same slot and no lock is needed.
    for (int i = next++; i < count; i = next++) {
      try {
        geometries[static_cast<std::size_t>(i)] = BuildObjectGeometry(scene.Object(first + i));
      } catch (...) {
        // An exception leaving a thread's function would end the program.
        failures[static_cast<std::size_t>(i)] = std::current_exception();
      }
    }
  };
  // The calling thread is one of these. hardware_concurrency may return 0, hence the inner max.
  const int threads =
      std::min({count, 8, std::max(1, static_cast<int>(std::thread::hardware_concurrency()))});
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  // With several failures, the one of the lowest object number is thrown.
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  return geometries;
}

}  // namespace kivo
