// The physics library's memory: small blocks are kept when freed and handed out
// again, so objects going in and out of the world and pairs coming and going
// take nothing from the heap once a scene has run for a while.
#include "platform/headless/physics_memory.h"
#include "platform/physics.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KOVR_PHYSICS_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVR_PHYSICS_POOL 0
#endif
#endif
#ifndef KOVR_PHYSICS_POOL
#define KOVR_PHYSICS_POOL 1
#endif

namespace engine::physics {
namespace {

std::atomic<std::uint64_t> g_heap_blocks{0};

#if KOVR_PHYSICS_POOL
// Size classes 32, 64 .. 4096 bytes, the header included; a larger block goes
// straight to the heap and back.
constexpr std::size_t kHeader = 16;  // keeps the caller's block 16-aligned
constexpr int kClasses = 8;
constexpr std::size_t kLargest = std::size_t{32} << (kClasses - 1);

struct FreeBlock {
  FreeBlock* next;
};

std::mutex g_lock;
std::array<FreeBlock*, kClasses> g_free{};

int size_class(std::size_t total) {
  int k = 0;
  while ((std::size_t{32} << k) < total) ++k;
  return k;
}

void* pooled(std::size_t n) {
  const std::size_t total = n + kHeader;
  const int k = total <= kLargest ? size_class(total) : kClasses;
  char* block = nullptr;
  if (k < kClasses) {
    std::lock_guard<std::mutex> hold(g_lock);
    if (FreeBlock* f = g_free[static_cast<std::size_t>(k)]) {
      g_free[static_cast<std::size_t>(k)] = f->next;
      block = reinterpret_cast<char*>(f);
    }
  }
  if (!block) {
    block = static_cast<char*>(std::malloc(k < kClasses ? std::size_t{32} << k : total));
    if (!block) throw std::bad_alloc();
    g_heap_blocks.fetch_add(1, std::memory_order_relaxed);
  }
  std::memcpy(block, &k, sizeof k);
  return block + kHeader;
}

void unpooled(void* p) {
  if (!p) return;
  char* block = static_cast<char*>(p) - kHeader;
  int k = 0;
  std::memcpy(&k, block, sizeof k);
  if (k >= kClasses) {
    std::free(block);
    return;
  }
  std::lock_guard<std::mutex> hold(g_lock);
  auto* f = reinterpret_cast<FreeBlock*>(block);
  f->next = g_free[static_cast<std::size_t>(k)];
  g_free[static_cast<std::size_t>(k)] = f;
}
#else
// Under the address checker every block comes from the heap and goes back, so
// the checker still sees the library's objects used after they are freed.
void* pooled(std::size_t n) {
  g_heap_blocks.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void unpooled(void* p) { std::free(p); }
#endif

}  // namespace

void install_library_memory() {
  // Before the library's first object, so every block it frees came from here.
  static const bool installed = (btAlignedAllocSetCustom(pooled, unpooled), true);
  (void)installed;
}

bool library_memory_pooled() { return KOVR_PHYSICS_POOL != 0; }

std::uint64_t library_heap_blocks() { return g_heap_blocks.load(std::memory_order_relaxed); }

}  // namespace engine::physics
