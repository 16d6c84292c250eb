// Building a barrier or a wash door: its zone, its moving part and the mesh that tells whether it is on screen.
#pragma once

#include <string_view>

#include "platform/engine.h"
#include "platform/math.h"

namespace kovr {

enum class BarrierKind { BoomGate, WashEntry, WashExit };

struct BarrierPlace {
  std::string_view name;
  engine::Vec3 local_position;  // under its parent, facing along the parent's forward
  BarrierKind kind;
};

// The zone reaches this far before and past the barrier, along the road.
inline constexpr float kBarrierZoneReach = 6;

class BARRIER_CONTROL;
BARRIER_CONTROL& build_barrier(engine::GameObject& parent, const BarrierPlace& place);

}  // namespace kovr
