// The driving scene's weather: the draw per rain setting, the rain ramp and its end, thunder, ambience, seasons and temperature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/time_scales.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/orbit_camera.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/sky.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/sleep_service.h"
#include "tests/support/game_fixture.h"
#include "truck_world/hide_rain.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

// Loads the driving scene in English at a stored time of 14 and gives the tests short ways to the
// weather component. Most tests write its public fields to reach a state at once, run a few frames
// and read the result from particles, sounds and visibility.
class WeatherTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::stored_settings().set_int("FIRST_LAUNCH", 1);
    engine::stored_settings().set_int("CURRENT_TIME", 14);
    // The HUD check compares the English word, so the language is fixed before the scene loads.
    engine::stored_settings().set_string("LANGUAGE", "ENGLISH");
    engine::load_scene("CARRER");
    frames(2);
    w_ = engine::find_component<WEATHER_CONTROL>();
    ASSERT_NE(w_, nullptr);
  }
  WEATHER_CONTROL& w() { return *w_; }
  // The particle limit of Em1 is the number that the rain ramp moves, so it serves as the measure
  // of how hard it rains.
  int intensity() { return w().Em1->max_particles; }
  // Reads each spray's own active flag, in the order of WATER_WHEEL. The tests expect ten entries.
  std::vector<bool> sprays() {
    std::vector<bool> on;
    for (const auto& s : w().WATER_WHEEL) on.push_back(s->active_self());
    return on;
  }
  // Runs frames until the next one is no 50th frame, so no spray or thunder build-up step runs in it.
  void clear_of_50th_frame() {
    while ((engine::frame_count() + 1) % 50 == 0) frames(1);
  }
  // The rig shows the cab's mirror from the late step of the next frame on.
  void cab_view(bool on) {
    auto& rig = require<VTX_Camera>("/Main Camera");
    // The orbit camera is switched off so that only the rig decides the view.
    require<engine::OrbitCamera>("/Main Camera").set_enabled(false);
    rig.cameraSwitchCount = on ? VTX_Camera::FPS : VTX_Camera::TPS;
    frames(1);
  }
  // Starts a rain without a draw. The timer counts down to the end of the rain, so its value
  // decides whether the ramp goes up or down: 40 lets it rise, while 9 already makes it fall.
  void start_rain(float timer) {
    w().RAIN_ENABLE = 1;
    w().WEATHER_TIMER = timer;
    w().WEATHER_STATUS = "RAIN";
  }

 private:
  WEATHER_CONTROL* w_ = nullptr;
};

TEST_F(WeatherTest, SceneStartsClearOnScreenAndTheYKeyForcesADraw) {
  EXPECT_EQ(WEATHER_CONTROL::WEATHER_STATUS, "CLEAR") << "the map switch's season set-up clears the start status";
  EXPECT_EQ(require<engine::Text>("/UI/CANVAS/GAME_UI/WEATHER_TEXT").text, "Clear");
  EXPECT_EQ(require<engine::Image>("/UI/CANVAS/GAME_UI/WEATHER_IMG").sprite,
            w().CLEAR_IMG);
  EXPECT_GE(w().WEATHER_TIMER, 29.0f);
  EXPECT_LT(w().WEATHER_TIMER, 50.0f);
  EXPECT_EQ(w().RAIN_ENABLE, 0);
  EXPECT_FALSE(visible("/WEATHER/RAIN_FX"));
  EXPECT_EQ(require<engine::Light>("/SKY/SUN_LIGHT").flare, w().LENS);
  EXPECT_EQ(require<engine::SkyBase>("/SKY").weather, engine::SkyWeather::Clear);

  // -1 is a marker that the draw has to replace, so the 1 checked below comes from the frames
  // after the key press.
  w().WEATHER_RANDOM = -1;
  press("Y");
  ASSERT_TRUE(run_until([&] { return w().WEATHER_TIMER != 0; }, 2000, "a weather draw"));
  EXPECT_EQ(w().WEATHER_RANDOM, 1) << "the released key started the draws";
  EXPECT_GE(w().WEATHER_TIMER, 40.0f);
}

// Draws many weathers: the chance per frame, and what comes out by setting and by the last weather.
TEST_F(WeatherTest, DrawFollowsTheRainSettingAndNeverRepeatsPrecipitationBelowHigh) {
  // The three chances of a row add up to 1. Clear covers the selections 0 and 3, cloudy covers 1
  // and 2, and precipitation is 4.
  struct Case {
    int rain_setting;
    bool after_rain;
    double clear, cloudy, precipitation;
  };
  const Case cases[] = {
      {1, false, 0.4, 0.4, 0.2},     {1, true, 0.5, 0.5, 0.0},       {2, false, 1 / 3.0, 1 / 3.0, 1 / 3.0},
      {2, true, 1 / 3.0, 1 / 3.0, 1 / 3.0}, {0, false, 0.49, 0.49, 0.02}, {0, true, 0.5, 0.5, 0.0},
  };
  SLEEP_SERVICE::SLP = 1;  // resting: one in ten frames draws
  for (const Case& c : cases) {
    SCOPED_TRACE("rain setting " + std::to_string(c.rain_setting) + (c.after_rain ? " after rain" : ""));
    GAME::RAIN_ = c.rain_setting;
    std::map<int, int> seen;
    int draws = 0, frames_run = 0;
    // At one draw in ten frames, 600 draws take about 6000 frames. The limit of 12000 ends the
    // loop if the draws stop, and the assertion after it reports that.
    while (draws < 600 && frames_run < 12000) {
      // Both inputs are set again before each frame, so every draw starts from the same last
      // weather and not from what the previous draw left behind.
      w().after_rain = c.after_rain;
      w().WEATHER_TIMER = 0;
      frames(1);
      ++frames_run;
      // A timer still at zero means that this frame drew nothing; WEATHER_SELECT then holds an
      // older result and must not be counted.
      if (w().WEATHER_TIMER == 0) continue;
      ++draws;
      ++seen[w().WEATHER_SELECT];
      EXPECT_EQ(w().RAIN_ENABLE, w().WEATHER_SELECT == 4 ? 1 : 0);
    }
    ASSERT_EQ(draws, 600) << "the draws stopped coming";
    EXPECT_NEAR(static_cast<double>(draws) / frames_run, 0.1, 0.02);
    const double n = draws;
    EXPECT_NEAR((seen[0] + seen[3]) / n, c.clear, 0.07);
    EXPECT_NEAR((seen[1] + seen[2]) / n, c.cloudy, 0.07);
    // A rare result needs a narrower margin. For an expected share of 0.02 a margin of 0.07 would
    // let 54 of 600 draws pass, while 0.02 allows at most 24.
    EXPECT_NEAR(seen[4] / n, c.precipitation, c.precipitation < 0.1 ? 0.02 : 0.07);
    // On the high setting the selections 0 and 1 do not occur, so clear always shows up as 3 and
    // cloudy as 2.
    if (c.rain_setting == 2) {
      EXPECT_EQ(seen[0] + seen[1], 0);
    }
  }
  SLEEP_SERVICE::SLP = 0;
  GAME::RAIN_ = 1;
  int frames_run = 0, draws = 0;
  // At one draw in fifty frames, 60 draws take about 3000 frames. The margin below accepts 60
  // draws in roughly 2150 to 5000 frames.
  while (draws < 60 && frames_run < 9000) {
    w().WEATHER_TIMER = 0;
    frames(1);
    ++frames_run;
    if (w().WEATHER_TIMER > 0) ++draws;
  }
  ASSERT_EQ(draws, 60) << "the draws stopped coming";
  EXPECT_NEAR(static_cast<double>(draws) / frames_run, 0.02, 0.008) << "awake: one in fifty frames";
}

TEST_F(WeatherTest, PrecipitationOnTheSnowMapIsSnowWithoutRain) {
  MAP_CHANGER::CURRENT_MAP_SNOW = true;
  GAME::RAIN_ = 2;
  SLEEP_SERVICE::SLP = 1;
  int storms = 0, snows = 0;
  // A draw comes in one frame of ten and a third of the draws are precipitation, so 40 snowfalls
  // take about 1200 frames. The limit leaves five times that.
  for (int frames_run = 0; storms + snows < 40 && frames_run < 6000; ++frames_run) {
    w().WEATHER_TIMER = 0;
    frames(1);
    // Skips frames without a draw and draws of dry weather; only a fresh selection of 4 is a
    // snowfall.
    if (w().WEATHER_TIMER == 0 || w().WEATHER_SELECT != 4) continue;
    EXPECT_EQ(WEATHER_CONTROL::WEATHER_STATUS, "SNOW");
    EXPECT_EQ(w().RAIN_ENABLE, 0);
    EXPECT_GE(w().WEATHER_TIMER, 50.0f);
    EXPECT_FALSE(visible("/WEATHER/RAIN_FX"));
    // Exactly one of the two effects may be on. Both on or both off would make the values equal
    // and fail.
    EXPECT_NE(visible("/WEATHER/SNOW_FX"), visible("/WEATHER/SNOW_FX2"));
    (visible("/WEATHER/SNOW_FX2") ? storms : snows)++;
  }
  ASSERT_EQ(storms + snows, 40) << "the snowfalls stopped coming";
  // With one storm in four, about 10 of the 40 are storms, so both comparisons leave plenty of
  // room for chance.
  EXPECT_GT(snows, storms) << "a snowstorm is one snowfall in four";
  EXPECT_GT(storms, 0);
}

TEST_F(WeatherTest, RainRampsUpInStepsSpraysByBodyAndRampsDownToItsEnd) {
  start_rain(40);
  frames(600);
  EXPECT_TRUE(visible("/WEATHER/RAIN_FX"));
  EXPECT_FALSE(visible("/WEATHER/DAY_AMBIENT"));
  // The ramp moves in steps of 4 from zero, so every value on the way up is a multiple of 4.
  EXPECT_EQ(intensity() % 4, 0);
  EXPECT_GT(intensity(), 60);
  EXPECT_LT(intensity(), 110);
  // The volume rises evenly with time, by a twentieth per second: if the 600 frames last 10 s, it
  // stands at 0.5.
  EXPECT_NEAR(w().SSR->volume, 600 * engine::delta_time() / 20, 0.03);
  EXPECT_GT(w().rain_steklo_alpha, 0.5f);
  EXPECT_EQ(sprays(), std::vector<bool>(10, false)) << "light rain sprays nothing";

  // One step below the limit, so the next step reaches 500 and the ones after it have to stay
  // there.
  w().Em1->max_particles = 496;
  frames(100);
  EXPECT_EQ(intensity(), 500) << "the ramp stops at 500";

  struct Body {
    int kuzov;
    std::vector<int> extra;
  };
  // Sprays 0 to 3 belong to every body, and a body may add two more: body 3 gives 0 to 3 plus 6
  // and 7. Bodies 0 and 1 add none.
  for (const Body& b : {Body{0, {}}, Body{1, {}}, Body{2, {4, 5}}, Body{3, {6, 7}}, Body{4, {8, 9}}}) {
    GAME::KUZOV_SELECT = b.kuzov;
    // All sprays are switched off between bodies, so the extra pair of the previous body cannot
    // linger and each expected spray has to be switched on again within one frame.
    for (const auto& s : w().WATER_WHEEL) s->set_active(false);
    frames(1);
    std::vector<bool> expected(10, false);
    for (int i : {0, 1, 2, 3}) expected[static_cast<std::size_t>(i)] = true;
    for (int i : b.extra) expected[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(sprays(), expected) << "body " << b.kuzov;
  }
  while (engine::frame_count() % 50 != 0) frames(1);
  // The spray object stays active while its emission is off, which is why the particle system is
  // asked here and not the active flag. The emission is settled on a 50th frame, hence the wait
  // before it.
  EXPECT_FALSE(w().WATER_WHEEL[0]->get_component<engine::ParticleSystem>()->emission_enabled)
      << "a standing truck throws no spray";

  // Shortens the remaining time so that the rain goes from rising to falling. After 300 frames the
  // particles are only partly down and the sound is quieter, so the end is gradual.
  w().WEATHER_TIMER = 9;
  const float loud = w().SSR->volume;
  frames(300);
  EXPECT_LT(intensity(), 500);
  EXPECT_GT(intensity(), 430);
  EXPECT_LT(w().SSR->volume, loud);

  // Skips most of the way down. From 52 particles and 2.5 on the timer, the rain has to end within
  // 40 frames and take its particles, effect and sprays with it.
  w().Em1->max_particles = 52;
  w().WEATHER_TIMER = 2.5f;
  frames(40);
  EXPECT_EQ(w().RAIN_ENABLE, 0);
  EXPECT_EQ(intensity(), 0);
  EXPECT_FALSE(visible("/WEATHER/RAIN_FX"));
  EXPECT_EQ(sprays(), std::vector<bool>(10, false));
}

TEST_F(WeatherTest, ADrawnDryWeatherEndsARainAtOnce) {
  GAME::RAIN_ = 1;
  start_rain(40);
  frames(2);
  // Far more particles than a ramp could remove in one frame, so the zero below shows that a draw
  // cuts the rain off without ramping it down.
  w().Em1->max_particles = 300;
  // With rain setting 1, a draw after rain has no chance of precipitation, so the drawn weather is
  // certain to be dry.
  w().after_rain = true;
  SLEEP_SERVICE::SLP = 1;
  w().WEATHER_TIMER = 0;
  ASSERT_TRUE(run_until([&] { return w().WEATHER_TIMER != 0; }, 2000, "a weather draw"));
  EXPECT_EQ(w().RAIN_ENABLE, 0);
  EXPECT_EQ(intensity(), 0);
  EXPECT_EQ(w().SSR->volume, 0.0f);
  EXPECT_FALSE(visible("/WEATHER/RAIN_FX"));
  EXPECT_FALSE(visible("/KOVR_MAIN/CAB/RAIN_GLS1"));
  EXPECT_NE(WEATHER_CONTROL::WEATHER_STATUS, "RAIN");
}

TEST_F(WeatherTest, RoofSoundSwapsClipWithTheCabView) {
  start_rain(40);
  frames(2);
  engine::AudioSource& roof = *w().RAIN_;
  EXPECT_TRUE(roof.is_playing_clip(w().RAIN_OUTSIDE->name));
  // The count of starts is kept because a playing clip alone would not show whether it was started
  // again.
  const int plays = roof.play_count;
  cab_view(true);
  // The cab's mirror shows only from the late step of the frame inside cab_view, so the roof sound
  // can react in the following frame at the earliest.
  frames(1);
  EXPECT_TRUE(roof.is_playing_clip(w().RAIN_INSIDE->name));
  EXPECT_EQ(roof.play_count, plays + 1) << "the new clip starts over";
  frames(5);
  EXPECT_EQ(roof.play_count, plays + 1) << "no restart while the view stays";
  cab_view(false);
  frames(1);
  EXPECT_TRUE(roof.is_playing_clip(w().RAIN_OUTSIDE->name));
}

TEST_F(WeatherTest, ThunderOnlyWhileDrivingOutsideAShelter) {
  struct Case {
    const char* name;
    float time_scale;
    int hide_r;
    float accumulated;
    int flash_running;
    bool strikes;
  };
  // The first row meets every condition for a strike, and each other row changes a single one. The
  // threshold lies somewhere above 89 and no higher than 95.
  const Case cases[] = {
      {"driving", kDrivingTimeScale, 0, 95, 0, true},
      {"below the threshold", kDrivingTimeScale, 0, 89, 0, false},
      {"under a shelter", kDrivingTimeScale, 1, 95, 0, false},
      {"dialog open", 0.001f, 0, 95, 0, false},
      {"flash running", kDrivingTimeScale, 0, 95, 1, false},
  };
  start_rain(40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::set_time_scale(c.time_scale);
    hide_RAIN::HIDE_R = c.hide_r;
    w().THUNDER_active = c.flash_running;
    w().THUNDER_RND = c.accumulated;
    // A flash fades the light, so each case starts again from full strength.
    require<engine::Light>("/WEATHER/THUNDER").intensity = 2;
    // Sounds pile up over the cases, so only the growth of the list is compared.
    const auto sounds = engine::clips_played_at_point().size();
    clear_of_50th_frame();
    frames(1);
    EXPECT_EQ(engine::clips_played_at_point().size() - sounds, c.strikes ? 1u : 0u);
    EXPECT_EQ(w().THUNDER_RND, c.strikes ? 0.0f : c.accumulated) << "the accumulator carries over";
    // Ends the flash by hand. Otherwise the strike of the first row would still count as running
    // and hold back thunder in the next ones.
    w().THUNDER_active = 0;
    require("/WEATHER/THUNDER").set_active(false);
    require("/WEATHER/THUNDER_BOLT").set_active(false);
  }
}

TEST_F(WeatherTest, LightningBoltStandsOnTheGroundNearTheTruckAndFades) {
  engine::set_time_scale(kDrivingTimeScale);
  hide_RAIN::HIDE_R = 0;
  start_rain(40);
  // Enough to strike in the next frame, as in the driving case of the test above.
  w().THUNDER_RND = 95;
  clear_of_50th_frame();
  frames(1);
  ASSERT_EQ(w().THUNDER_active, 1);
  EXPECT_EQ(engine::clips_played_at_point().back().clip, w().THUDNER_SND);
  // The sound plays at the camera, not at the bolt, so its loudness doesn't depend on where the
  // lightning stands.
  EXPECT_LT(engine::distance(engine::clips_played_at_point().back().position,
                             engine::main_camera()->transform().position()),
            1.0f);
  // The strike itself sets the flag and plays the sound; the bolt is looked at one frame later,
  // when it has been placed.
  frames(1);
  engine::GameObject* bolt = engine::find_any("/WEATHER/THUNDER_BOLT");
  ASSERT_TRUE(bolt->active_self());
  const engine::Vec3 at = bolt->transform().position();
  const engine::Vec3 truck = require("/KOVR_MAIN").transform().position();
  // The limit holds for each axis on its own, so the bolt can be up to about 171 away along the
  // diagonal.
  EXPECT_LE(std::abs(at.x - truck.x), 121.0f);
  EXPECT_LE(std::abs(at.z - truck.z), 121.0f);
  // The bolt's origin stands 22 above the ground at its own spot, so over terrain of height 10 it
  // lies at 32. y_terr keeps that ground height without the 22.
  EXPECT_NEAR(at.y, engine::physics::terrain_height(at.x, at.z) + 22, 1e-3);
  EXPECT_FLOAT_EQ(w().y_terr + 22, at.y);
  const float flash = require<engine::Light>("/WEATHER/THUNDER").intensity;
  // One frame of fading has taken a little off the starting 2, so the flash dims over many frames;
  // 60 more are enough to finish it and hide both objects.
  EXPECT_LT(flash, 2.0f);
  EXPECT_GT(flash, 1.9f);
  frames(60);
  EXPECT_EQ(w().THUNDER_active, 0);
  EXPECT_FALSE(bolt->active_self());
  EXPECT_FALSE(visible("/WEATHER/THUNDER"));
}

// Changing the hour on the sky swaps the two ambiences within one frame. NIGHT_AMBIENT_ follows
// only on frames divisible by 400, so it can lag by up to 400 frames.
TEST_F(WeatherTest, AmbienceFollowsDayAndNightWithoutRain) {
  auto& sky = require<engine::SkyBase>("/SKY");
  sky.hour = 14;
  frames(1);
  EXPECT_TRUE(visible("/WEATHER/DAY_AMBIENT"));
  EXPECT_FALSE(visible("/WEATHER/NIGHT_AMBIENT"));
  sky.hour = 23;
  frames(1);
  EXPECT_FALSE(visible("/WEATHER/DAY_AMBIENT"));
  EXPECT_TRUE(visible("/WEATHER/NIGHT_AMBIENT"));
  while (engine::frame_count() % 400 != 0) frames(1);
  EXPECT_TRUE(visible("/WEATHER/NIGHT_AMBIENT_")) << "the late ambience follows every 400th frame";
}

// The summer row runs after the snow row and therefore has to undo what that one changed: clips,
// volume, the day source and both textures.
TEST_F(WeatherTest, SeasonSetUpClearsTheWeatherAndSwapsClipsAndTextures) {
  struct Case {
    bool snow;
    const char* night_clip;
    float night_volume;
    bool day_source;
    const char* steklo;
    const char* wheel;
  };
  for (const Case& c : {Case{true, "night_forest_snow", 1.0f, true, "steklo_snow", "wheel_snow"},
                        Case{false, "night_forest", 0.3f, false, "steklo_summer", "wheel_clean"}}) {
    SCOPED_TRACE(c.snow ? "snow" : "summer");
    // A running rain gives the set-up something to clear; in dry weather the checks below would
    // pass even if it cleared nothing.
    start_rain(40);
    frames(2);
    c.snow ? w().CHANGE_TO_SNOW() : w().CHANGE_TO_SUMMER();
    EXPECT_EQ(WEATHER_CONTROL::WEATHER_STATUS, "CLEAR");
    EXPECT_EQ(w().RAIN_ENABLE, 0);
    EXPECT_FALSE(visible("/WEATHER/RAIN_FX"));
    EXPECT_GE(w().WEATHER_TIMER, 29.0f);
    EXPECT_LT(w().WEATHER_TIMER, 50.0f);
    auto* night = &require<engine::AudioSource>("/WEATHER/NIGHT_AMBIENT");
    EXPECT_EQ(night->clip->name, c.night_clip);
    EXPECT_FLOAT_EQ(night->volume, c.night_volume);
    EXPECT_TRUE(night->enabled());
    EXPECT_EQ(require<engine::AudioSource>("/WEATHER/DAY_AMBIENT").enabled(),
              c.day_source);
    EXPECT_EQ(engine::material_asset("STEKLO_NORM")->main_texture(), c.steklo);
    EXPECT_EQ(engine::material_asset("DIRT_MAT_WHEEL")->main_texture(), c.wheel);
  }
}

// ---- temperature ----

struct Range {
  int first, second;  // as the rows write them; the first may be the larger
};

// Calls TEMPERATURE_CONTROL directly, so hundreds of draws need no frames. Passing true asks for a
// new start value as well, while false only picks a target and steps towards it.
class TemperatureTest : public WeatherTest {
 protected:
  // Sets the three static values that choose a row: the map, the hour band and the weather status.
  // They stay set until the next call.
  void at(bool snow, int hour, const char* status) {
    MAP_CHANGER::CURRENT_MAP_SNOW = snow;
    SKY_TIME_MODULE::GAME_HOUR = hour;
    WEATHER_CONTROL::WEATHER_STATUS = status;
  }
  // Ascending rows exclude their second value; for descending rows only the
  // span between the two values is checked, not which end is left out.
  static void expect_draws(const std::vector<int>& seen, Range r) {
    const auto [lo, hi] = std::minmax_element(seen.begin(), seen.end());
    if (r.first < r.second) {
      // Both ends are expected exactly, so the draws must be numerous enough to hit them. The row
      // {7, 15} has to give 7 as its lowest and 14 as its highest value.
      EXPECT_EQ(*lo, r.first);
      EXPECT_EQ(*hi, r.second - 1);
    } else {
      EXPECT_GE(*lo, r.second);
      EXPECT_LE(*hi, r.first);
      // For {-30, -42} the values must stay within those two and span at least 10, two less than
      // the full 12, as one end may be left out.
      EXPECT_GE(*hi - *lo, r.first - r.second - 2);
    }
  }
};

TEST_F(TemperatureTest, TargetComesFromTheStatusRowOfTheHourBand) {
  struct Case {
    bool snow;
    int hour;
    const char* status;
    Range row;
  };
  // Several rows sit next to a band's edge. On the snow map CLOUDS at 17 gives -15 to -5, and one
  // hour later it gives -15 down to -25, so a band shifted by an hour would be noticed.
  const Case cases[] = {
      {false, 1, "CLEAR", {7, 15}},    {false, 6, "CLOUDS", {3, 10}},   {false, 7, "RAIN", {8, 15}},
      {false, 14, "CLOUDS", {18, 24}}, {false, 23, "RAIN", {6, 12}},    {true, 3, "CLEAR", {-30, -42}},
      {true, 11, "CLEAR", {-30, -22}}, {true, 17, "CLOUDS", {-15, -5}}, {true, 18, "CLOUDS", {-15, -25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.snow ? "snow " : "summer ") + c.status + " at " + std::to_string(c.hour));
    at(c.snow, c.hour, c.status);
    std::vector<int> targets;
    // The widest ascending row here has 8 values, so 300 draws practically never miss an end.
    for (int i = 0; i < 300; ++i) {
      w().TEMPERATURE_CONTROL(false);
      targets.push_back(w().TARGET_TEMPERATURE);
    }
    expect_draws(targets, c.row);
  }
}

TEST_F(TemperatureTest, StartValueComesFromTheStartRowThenStepsOnce) {
  struct Case {
    bool snow;
    int hour;
    Range row;
  };
  for (const Case& c : {Case{false, 14, {20, 33}}, Case{false, 20, {12, 18}}, Case{true, 3, {-30, -42}},
                        Case{true, 9, {-35, -22}}}) {
    SCOPED_TRACE(std::string(c.snow ? "snow at " : "summer at ") + std::to_string(c.hour));
    // A status without a row keeps the target, here far above, so each start is followed by one rise.
    at(c.snow, c.hour, "SNOW");
    std::vector<int> after;
    for (int i = 0; i < 300; ++i) {
      // Set again for each draw, so the step goes upwards from any start value.
      w().TARGET_TEMPERATURE = 1000;
      w().TEMPERATURE_CONTROL(true);
      after.push_back(WEATHER_CONTROL::CURRENT_TEMPERATURE);
    }
    const auto [lo, hi] = std::minmax_element(after.begin(), after.end());
    const int lowest = std::min(c.row.first, c.row.second), highest = std::max(c.row.first, c.row.second);
    // One step adds 1 or 2 to the start. The row {20, 33} starts at 20 to 32, so the results run
    // from 21 to 34. A descending row gets looser limits, because its excluded end is left open.
    EXPECT_GE(*lo, lowest + 1);
    EXPECT_LE(*hi, highest + 2);
    if (c.row.first < c.row.second) {
      EXPECT_EQ(*lo, c.row.first + 1);
      EXPECT_EQ(*hi, c.row.second + 1);
    }
  }
}

TEST_F(TemperatureTest, HoursOutsideTheBandsAndStatusesWithoutARowKeepTheTarget) {
  struct Case {
    bool snow;
    int hour;
    const char* status;
  };
  for (const Case& c : {Case{false, 0, "CLEAR"}, Case{true, 0, "CLOUDS"}, Case{false, 28, "CLEAR"},
                        Case{true, 14, "SNOW"}, Case{true, 14, "RAIN"}, Case{false, 14, "SNOW"}}) {
    SCOPED_TRACE(std::string(c.snow ? "snow " : "summer ") + c.status + " at " + std::to_string(c.hour));
    at(c.snow, c.hour, c.status);
    w().TARGET_TEMPERATURE = -7;
    WEATHER_CONTROL::CURRENT_TEMPERATURE = -20;
    // At hours 0 and 28 even a request for a start value must change nothing, because no band
    // applies. Hour 14 does have a start row, so false is passed there; true would replace the -20
    // that the checks below rely on.
    w().TEMPERATURE_CONTROL(c.hour != 14);
    EXPECT_EQ(w().TARGET_TEMPERATURE, -7);
    // The target lies above the current value and a step is 1 or 2, so -20 becomes -19 or -18.
    EXPECT_GE(WEATHER_CONTROL::CURRENT_TEMPERATURE, -19) << "still steps towards the kept target";
    EXPECT_LE(WEATHER_CONTROL::CURRENT_TEMPERATURE, -18);
  }
}

// The summer map puts a plus before positive values and turns yellow above 26; the snow map writes
// no plus and turns yellow below -25. Each limit is tested on both sides.
TEST_F(TemperatureTest, HudTextSignAndWarmOrColdColour) {
  struct Case {
    bool snow;
    int value;
    const char* text;
    bool yellow;
  };
  const Case cases[] = {
      {false, 27, "+27", true}, {false, 26, "+26", false}, {false, -4, "-4", false},
      {true, -26, "-26", true}, {true, -25, "-25", false}, {true, 3, "3", false},
  };
  const engine::Text& text = require<engine::Text>("/UI/CANVAS/GAME_UI/TEMPER_TEXT");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Hour 0 lies in no band, so the target stays. As the current value equals it, no step is
    // taken and the text shows exactly the number of the row.
    at(c.snow, 0, "CLEAR");
    WEATHER_CONTROL::CURRENT_TEMPERATURE = c.value;
    w().TARGET_TEMPERATURE = c.value;
    w().TEMPERATURE_CONTROL(false);
    EXPECT_EQ(text.text, c.text);
    // Yellow has little blue, so the blue channel is enough to tell the two colours apart.
    EXPECT_EQ(text.color.b < 0.5f, c.yellow);
  }
}

TEST_F(TemperatureTest, CreepsTowardsTheTargetEvery3600thFrame) {
  at(false, 14, "CLOUDS");
  // Starts below the 18 to 23 that CLOUDS gives at hour 14, so the one step has to go up.
  WEATHER_CONTROL::CURRENT_TEMPERATURE = 0;
  while (engine::frame_count() % 3600 != 3599) frames(1);
  // The loop above stops right before a multiple of 3600, so this single frame is the one that
  // draws a target and takes a step.
  frames(1);
  EXPECT_GE(w().TARGET_TEMPERATURE, 18);
  EXPECT_GE(WEATHER_CONTROL::CURRENT_TEMPERATURE, 1);
  EXPECT_LE(WEATHER_CONTROL::CURRENT_TEMPERATURE, 2);
  // Ends one frame before the next multiple: from frame 3600 it runs to 7199, and the temperature
  // must not have moved again.
  frames(3599);
  EXPECT_LE(WEATHER_CONTROL::CURRENT_TEMPERATURE, 2) << "nothing between the 3600th frames";
}

}  // namespace
}  // namespace kovr
