#pragma once
// Bounds on the whole process: how far its address space may grow, and the processor and wall
// time after which it ends; whether threads can be started; and its environment.

#include <cstdint>
#include <string_view>

namespace kivo {

// From here on the address space may grow by `bytes` over what is mapped now (RLIMIT_AS); an
// allocation beyond fails. Does nothing under AddressSanitizer, whose shadow memory takes
// terabytes of address space up front.
void LimitAddressSpaceGrowth(std::uintmax_t bytes);

// From here on the process ends with `status`, after writing `message` to standard error, once
// it has used `cpuSeconds` of processor time or `wallSeconds` of wall time. `message` must stay
// valid for the rest of the process (a literal).
void EndProcessAfter(int cpuSeconds, int wallSeconds, std::string_view message, int status);

// Stops the clocks of EndProcessAfter.
void StopProcessClocks();

// Whether `count` more threads can run at once in this process now (they are started, and end
// at once); false where the system refuses one (a bound on the user's processes and threads, or
// on memory).
bool CanStartThreads(int count);

// Sets the environment variable `name` to `value` for this process and what it loads.
void SetEnvironmentVariable(const char* name, const char* value);

}  // namespace kivo
