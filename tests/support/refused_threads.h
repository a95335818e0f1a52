#pragma once
// Thread starts for the parallel helper that the "system" refuses after a number of them, as a
// process at its thread limit or out of memory meets them.

#include <atomic>
#include <cerrno>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

#include "scene/parallel_for.h"

namespace kivo::test {

enum class Refusal { SystemError, OutOfMemory };

// Starts `allowed` threads, then refuses every start the way `refusal` says.
inline ThreadStart RefuseThreadsAfter(int allowed, Refusal refusal = Refusal::SystemError) {
  auto left = std::make_shared<std::atomic<int>>(allowed);
  return [left, refusal](std::function<void()> work) {
    if (left->fetch_sub(1) <= 0) {
      if (refusal == Refusal::OutOfMemory) throw std::bad_alloc();
      throw std::system_error(EAGAIN, std::generic_category(), "thread refused");
    }
    return std::thread(std::move(work));
  };
}

}  // namespace kivo::test
