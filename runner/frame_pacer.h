// Frames at a fixed real interval of wall time: the loop sleeps out what a frame left of its interval.
#pragma once

#include <chrono>

namespace runner {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  FramePacer(Clock::duration interval, Clock::time_point start) : interval_(interval), next_(start + interval) {}

  // Called when a frame's work is done, at `now`: how long to wait before the
  // next frame starts. A frame that ran past its time starts the schedule
  // again from now, so the frames after it never hurry to catch up: the game
  // steps one fixed interval a frame and only ever falls behind the clock.
  Clock::duration after_frame(Clock::time_point now) {
    if (now >= next_) {
      ++late_;
      next_ = now + interval_;
      return Clock::duration::zero();
    }
    const Clock::duration wait = next_ - now;
    next_ += interval_;
    return wait;
  }

  Clock::duration interval() const { return interval_; }
  long long late_frames() const { return late_; }

 private:
  Clock::duration interval_;
  Clock::time_point next_;
  long long late_ = 0;
};

}  // namespace runner
