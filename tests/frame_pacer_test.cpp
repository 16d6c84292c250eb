// The window's frame pacing: one fixed interval a frame on the wall clock, and no hurry after a slow frame.
#include "runner/frame_pacer.h"

#include <gtest/gtest.h>

namespace runner {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

TEST(FramePacerTest, AQuickFrameWaitsOutItsInterval) {
  const Clock::time_point t0{};
  FramePacer pacer(milliseconds(16), t0);
  EXPECT_EQ(pacer.after_frame(t0 + milliseconds(4)), milliseconds(12));
  // The next frame began at 16 ms: its own interval ends at 32.
  EXPECT_EQ(pacer.after_frame(t0 + milliseconds(20)), milliseconds(12));
  EXPECT_EQ(pacer.late_frames(), 0);
}

TEST(FramePacerTest, ASlowFrameIsNeverMadeUpByHurriedFrames) {
  const Clock::time_point t0{};
  FramePacer pacer(milliseconds(16), t0);
  // A frame of 100 ms: the next one starts at once...
  EXPECT_EQ(pacer.after_frame(t0 + milliseconds(100)), Clock::duration::zero());
  // ...and the ones after it keep the full interval from there, rather than
  // running back to back until the clock's lost frames are caught up.
  EXPECT_EQ(pacer.after_frame(t0 + milliseconds(104)), milliseconds(12));
  EXPECT_EQ(pacer.after_frame(t0 + milliseconds(120)), milliseconds(12));
  EXPECT_EQ(pacer.late_frames(), 1);
}

}  // namespace
}  // namespace runner
