/*
 * Checks that a freshly reset engine counts its first frame as 1.
 */
#include <gtest/gtest.h>
#include "platform/engine.h"
TEST(EngineSmoke, Builds) { engine::reset_engine(); engine::step_frame(); EXPECT_EQ(engine::frame_count(), 1); }
