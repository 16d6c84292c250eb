// `kovr window`: the game in a desktop window, played by a person at the real frame rate.
#pragma once

#include <functional>
#include <ostream>

#include "runner/session.h"

namespace runner {

// The window draws the world this many times coarser each way than the
// screen and scales it up (widgets stay sharp): a frame must fit in 1/60 s.
inline constexpr int window_world_divisor = 2;

struct WindowHooks {
  // After each shown frame (its number); false closes the window as the person would.
  std::function<bool(long long frame)> after_frame;
};

// Boots the game on the data folder and runs it in a window until the person
// closes it (a normal quit: the stores save) or the game quits itself. Exit
// 2 without a display or when no window can be opened, 1 when the boot fails.
int run_window(const SessionOptions& options, std::ostream& out, std::ostream& err, const WindowHooks& hooks = {});

}  // namespace runner
