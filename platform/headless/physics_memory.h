// The physics library's memory, kept by the physics world.
#pragma once

#include <cstdint>

namespace engine::physics {

// Puts the pool in place; called before the library makes anything.
void install_library_memory();

}  // namespace engine::physics
