// Heap allocations made by this process, counted by the benchmark executable's operator new.
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t allocations();

}  // namespace bench
