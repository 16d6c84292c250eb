// The time scales of the driving scene. Components read a scale of exactly
// kDrivingTimeScale as driving with no dialog open, so every writer and
// reader takes it from here.
#pragma once

#include "platform/engine.h"

namespace kovr {

inline constexpr float kDrivingTimeScale = 1.1f;
inline constexpr float kPausedTimeScale = 1e-4f;   // the pause menu and modal windows
inline constexpr float kFullMapTimeScale = 1e-5f;  // the full-screen map

// Driving, not paused: no dialog, window or full-screen map is open.
inline bool driving_not_paused() { return engine::time_scale() == kDrivingTimeScale; }

}  // namespace kovr
