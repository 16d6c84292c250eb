// Heap allocations made by this process, counted by the benchmark executable's
// operator new and by the physics library's own allocator (the blocks its
// pool takes from the heap).
#pragma once

#include <cstdint>

namespace bench {

// Every allocation: operator new and the physics library's.
std::uint64_t allocations();
// The physics library's alone: blocks its pool took from the heap.
std::uint64_t library_allocations();

}  // namespace bench
