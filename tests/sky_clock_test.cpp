// The game's clock: speed setting, one-shot requests and the day roll-over, start hour, light presets.
#include <gtest/gtest.h>

#include "cargo_career/company_service.h"
#include "challenge_modes/paring_manager.h"
#include "challenge_modes/race_point.h"
#include "core/game.h"
#include "core/time_scales.h"
#include "platform/stored_settings.h"
#include "services_garage/house_service.h"
#include "tests/support/game_fixture.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"

namespace kovr {
namespace {

// The tests steer the game's clock by writing the statics and the public hour of SKY_TIME_MODULE,
// then run frames and read back GAME_HOUR, the day flags and the light intervals. The clock works
// on every fifth frame, so a request set to 1 stays pending until such a frame serves it and puts
// it back to 0. load() stores the settings before it loads the scene, because the start hour is
// taken from them. Tests that measure progress first align themselves with to_next_clock_step().
class SkyClockTest : public GameFixture {
 protected:
  SKY_TIME_MODULE& sky() {
    auto* s = engine::find_component<SKY_TIME_MODULE>();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  void load(int first_launch = 1, int current_time = 10) {
    engine::stored_settings().set_int("FIRST_LAUNCH", first_launch);
    engine::stored_settings().set_int("CURRENT_TIME", current_time);
    engine::stored_settings().set_int("TIME_OF_DAY", 1);
    engine::load_scene("CARRER");
    frames(2);
  }
  // Steps up to and through the next clock step.
  void to_next_clock_step() {
    // At least one frame runs before the check, so a call made on a clock step goes on to the next
    // one: from frame 10 it stops at 15, and from 12 also at 15.
    do frames(1);
    while (engine::frame_count() % 5 != 0);
  }
};

TEST_F(SkyClockTest, StartsAtTheStoredHourOnceTheFirstLaunchHasRun) {
  load(1, 15);
  EXPECT_EQ(SKY_TIME_MODULE::GAME_HOUR, 15);
  boot();
  // The stored hour is 15 in both halves; only FIRST_LAUNCH differs, and with 0 the scene keeps
  // its 9.
  load(0, 15);
  EXPECT_EQ(SKY_TIME_MODULE::GAME_HOUR, 9) << "the scene's own hour";
}

TEST_F(SkyClockTest, ClockSpeedFollowsTheSetting) {
  struct Speed {
    int setting;
    double factor;
  };
  load();
  // Setting 1 is the base speed, 2 runs three times as fast and 0 a third as fast. The 7 is a
  // value with no speed of its own, for which the clock must stand still.
  for (Speed s : {Speed{1, 1.0}, Speed{2, 3.0}, Speed{0, 1.0 / 3.0}, Speed{7, 0.0}}) {
    GAME::TIME_OF_DAY_ = s.setting;
    sky().hour = 10;
    // Starting on a multiple of five makes the 600 frames below hold exactly 600 / 5 = 120 steps.
    to_next_clock_step();
    float before = sky().hour;
    frames(600);  // 120 clock steps
    // Each step counts for 1/60 of a second times 1.1, scaled from real seconds to game hours.
    // With a day of 24 minutes, for example, that is 120 / 60 * 1.1 * 24 / 1440, about 0.037
    // hours.
    double nominal = 120 * (1.0 / 60.0) * 1.1 * 24.0 / (sky().day_length_minutes * 60.0);
    EXPECT_NEAR(sky().hour - before, nominal * s.factor, 1e-4) << "setting " << s.setting;
  }
}

TEST_F(SkyClockTest, AFerryCrossingReadsPast24UntilTheNextStepRollsTheDay) {
  load(1, 10);
  // The three flags start opposite to what the roll-over leaves, so the checks at the end pass
  // only if it wrote them.
  COMPANY_SERVICE::NEW_DAY = false;
  HOUSE_SERVICE::NEW_DAY = false;
  RACE_POINT::RACE_TODAY = true;
  SKY_TIME_MODULE::ADD_18HOUR = 1;
  to_next_clock_step();
  // 10 + 18 gives 28: the step that serves the request does not wrap the hour. The step after it
  // takes off 24, leaving 4, and only then are the day flags changed.
  EXPECT_EQ(SKY_TIME_MODULE::GAME_HOUR, 28);
  EXPECT_EQ(SKY_TIME_MODULE::ADD_18HOUR, 0);
  EXPECT_FALSE(HOUSE_SERVICE::NEW_DAY);
  to_next_clock_step();
  EXPECT_EQ(SKY_TIME_MODULE::GAME_HOUR, 4);
  EXPECT_TRUE(COMPANY_SERVICE::NEW_DAY);
  EXPECT_TRUE(HOUSE_SERVICE::NEW_DAY);
  EXPECT_FALSE(RACE_POINT::RACE_TODAY);
}

TEST_F(SkyClockTest, RequestsOfOneStepAreServedTogetherInOrder) {
  // From hour 1 the three requests end near 22.15, below 24, so no roll-over disturbs the
  // difference measured here.
  load(1, 1);
  to_next_clock_step();
  float before = sky().hour;
  SKY_TIME_MODULE::ADD_3HOUR = 1;
  SKY_TIME_MODULE::ADD_18HOUR = 1;
  SKY_TIME_MODULE::SET_HOUR = 1;
  to_next_clock_step();
  // 3 + 18 + 0.15 from SET_HOUR; the tolerance leaves room for the step's own small advance.
  EXPECT_NEAR(sky().hour - before, 21.15f, 0.01f);
  EXPECT_EQ(SKY_TIME_MODULE::GAME_HOUR, 22);
  EXPECT_EQ(SKY_TIME_MODULE::ADD_3HOUR + SKY_TIME_MODULE::ADD_18HOUR + SKY_TIME_MODULE::SET_HOUR, 0);
}

TEST_F(SkyClockTest, PausedClockBarelyMovesButKeepsItsRhythm) {
  load(1, 12);
  engine::set_time_scale(kPausedTimeScale);
  float before = sky().hour;
  SKY_TIME_MODULE::SET_HOUR = 1;
  to_next_clock_step();
  EXPECT_EQ(SKY_TIME_MODULE::SET_HOUR, 0) << "the request is served on the 5th-frame rhythm";
  // What remains is the 0.15 of the request, since the clock's own advance at the paused scale
  // stays within the tolerance.
  EXPECT_NEAR(sky().hour - before, 0.15f, 1e-3f);
}

TEST_F(SkyClockTest, LightPresetsKeepAlphaAndAskForAQuickRefresh) {
  load();
  while ((engine::frame_count() + 1) % 5 == 0) frames(1);  // the next frame is no clock step
  // An alpha unlike the usual 1 shows that the preset replaces red, green and blue only.
  sky().day_ambient_color.a = 0.4f;
  sky().SET_LIGHT_SNOW();
  EXPECT_EQ(sky().day_ambient_color, (engine::Color{0.78f, 0.92f, 1.0f, 0.4f}));
  EXPECT_EQ(sky().sun_light_color.r, 0.70f);
  EXPECT_EQ(SKY_TIME_MODULE::SET_HOUR, 1);
  frames(1);
  EXPECT_EQ(sky().light_update_interval, 1.0f) << "while the request waits";
  to_next_clock_step();
  // One frame past the serving step, the interval is chosen with the request already gone.
  frames(1);
  EXPECT_EQ(sky().light_update_interval, 6.0f);
  MAP_CHANGER::CURRENT_MAP_SNOW = true;
  sky().hour = 12;
  frames(1);
  // An interval this long means that no refresh comes due in play.
  EXPECT_EQ(sky().ambient_update_interval, 9999999.0f) << "by day on the snow map";
  sky().SET_AMB();
  // No frame runs after SET_AMB(), so the call itself must have set both intervals.
  EXPECT_EQ(sky().ambient_update_interval, 1.0f);
  EXPECT_EQ(sky().light_update_interval, 1.0f);
}

}  // namespace
}  // namespace kovr
