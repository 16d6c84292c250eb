// Heap allocations made by this process, counted by the benchmark executable's
// operator new and by the physics library's own allocator.
#pragma once

#include <cstdint>

namespace bench {

// Every allocation: operator new and the physics library's.
std::uint64_t allocations();
// The physics library's alone.
std::uint64_t library_allocations();

}  // namespace bench
