// Frames at a fixed real interval of wall time: the loop sleeps out what a frame left of its interval.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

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

// What the window's frames cost in wall time: the game's step, drawing the
// picture and showing it, on average and at worst.
class FrameCosts {
 public:
  using Duration = std::chrono::steady_clock::duration;

  void add(Duration step, Duration draw, Duration show) {
    ++frames_;
    step_ += step;
    draw_ += draw;
    show_ += show;
    worst_ = std::max(worst_, step + draw + show);
  }

  long long frames() const { return frames_; }

  std::string summary() const {
    auto ms = [](Duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const double n = static_cast<double>(std::max(frames_, 1LL));
    char text[200];
    std::snprintf(text, sizeof text,
                  "a frame took %.1f ms on average (the game %.1f, drawing %.1f, showing %.1f), %.1f at worst",
                  (ms(step_) + ms(draw_) + ms(show_)) / n, ms(step_) / n, ms(draw_) / n, ms(show_) / n, ms(worst_));
    return text;
  }

 private:
  long long frames_ = 0;
  Duration step_{}, draw_{}, show_{}, worst_{};
};

}  // namespace runner
