// The seedable random source; results are the same on every build of one compiler.
#include "platform/random.h"

#include <deque>
#include <random>

namespace engine {
namespace {
// Draws random numbers from one shared generator, unless a test or tool has queued values, which
// are handed out first, in order. Integers and floats have separate queues, and reseeding empties
// both.
struct Source {
  std::mt19937_64 gen{20261227};
  std::deque<int> ints;
  std::deque<float> floats;
};
Source& src() {
  static Source s;
  return s;
}
double unit() {  // 0..1 both included, from 53 bits
  return static_cast<double>(src().gen() >> 11) / static_cast<double>((1ULL << 53) - 1);
}
}  // namespace

void random_reset() {
  src() = Source{};
}

void random_seed(std::uint64_t seed) {
  src().gen.seed(seed);
  src().ints.clear();
  src().floats.clear();
}

int random_range(int a, int b) {
  auto& s = src();
  // A queued value is returned as it is, without a range check, and the generator does not
  // advance.
  if (!s.ints.empty()) {
    int v = s.ints.front();
    s.ints.pop_front();
    return v;
  }
  if (a == b) return a;
  long long lo = a, hi = b;
  if (a > b) {
    // The first bound is included and the second is not, in either direction: (5, 2) gives lo 3
    // and hi 6, so 3, 4 or 5.
    lo = static_cast<long long>(b) + 1;
    hi = static_cast<long long>(a) + 1;
  }
  auto span = static_cast<unsigned long long>(hi - lo);
  return static_cast<int>(lo + static_cast<long long>(s.gen() % span));
}

float random_range(float a, float b) {
  auto& s = src();
  if (!s.floats.empty()) {
    float v = s.floats.front();
    s.floats.pop_front();
    return v;
  }
  return static_cast<float>(a + (static_cast<double>(b) - a) * unit());
}

float random_value() { return random_range(0.0f, 1.0f); }

Vec2 random_inside_unit_circle() {
  for (;;) {
    float x = static_cast<float>(unit() * 2 - 1), y = static_cast<float>(unit() * 2 - 1);
    // Points in the square's corners are thrown away and drawn again, which keeps the spread even.
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

void random_queue_int(int v) { src().ints.push_back(v); }
void random_queue_float(float v) { src().floats.push_back(v); }
void random_clear_queue() {
  src().ints.clear();
  src().floats.clear();
}

}  // namespace engine
