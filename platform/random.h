// The one seedable random source of the game.
#pragma once

#include <cstdint>

#include "platform/math.h"

namespace engine {

void random_seed(std::uint64_t seed);
// Upper bound excluded; a > b draws from b+1..a; a == b gives a.
int random_range(int a, int b);
// Both ends included.
float random_range(float a, float b);
float random_value();  // 0..1, both included
Vec2 random_inside_unit_circle();
// Tests queue exact results; the next draw of that kind takes the oldest.
void random_queue_int(int v);
void random_queue_float(float v);
void random_clear_queue();

}  // namespace engine
