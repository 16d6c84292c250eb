// Water, mud and overheating in the driving scene: depth per zone on both maps, the drowned engine handled once, the heat machine, dirt and its washing, the level-up.
#include <gtest/gtest.h>

#include <string>

#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "core/report_achievement.h"
#include "core/screen_fader.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"
#include "truck_world/dirt_zone.h"
#include "truck_world/map_changer.h"
#include "truck_world/peregrev.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/water_control.h"
#include "truck_world/water_control1.h"
#include "truck_world/water_control2.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

engine::StoredSettings& keys() { return engine::stored_settings(); }

class WaterDirtTest : public GameFixture {
 protected:
  // A game past its first task, the truck at home with a sound engine, the fade cleared.
  void drive_ready() {
    keys().set_int("ZADANIE_0", 1);
    keys().set_int("START_POSITION", 1);
    for (const char* k : {"ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "KUZOV_LEVEL_", "RUL_LEVEL_"})
      keys().set_float(k, 1.0f);
    ASSERT_TRUE(session().load("CARRER").ok);
    truck = engine::find_any("/KOVR_MAIN");
    ASSERT_NE(truck, nullptr);
    car = truck->get_component<VTX_CarControllerV3>();
    weather = engine::find_component<WEATHER_CONTROL>();
    ASSERT_TRUE(car && weather);
    for (int i = 0; i < 20 && !ScreenFader::YES; ++i) seconds(0.5);
    ASSERT_TRUE(ScreenFader::YES);
  }
  void start_engine() {
    press("I");
    seconds(1.5);
    ASSERT_TRUE(car->engineRunning);
  }
  // The truck held still at an exact height for `count` frames: what the zones judge is its height alone.
  void hold_at(float x, float y, float z, int count = 1) {
    ScreenFader::YES = false;  // the controller holds the truck frozen where it is put
    for (int i = 0; i < count; ++i) {
      truck->transform().set_position_and_rotation({x, y, z}, engine::Quat::identity());
      truck->get_component<engine::Rigidbody>()->set_velocity({});
      frames(1);
    }
  }
  int drowned_reports() {
    auto a = engine::game_services::achievement(std::string(achievement_id(AchievementRole::EngineDrowned, 0)));
    return a ? a->reports : 0;
  }

  engine::GameObject* truck = nullptr;
  VTX_CarControllerV3* car = nullptr;
  WEATHER_CONTROL* weather = nullptr;
};

// The river (its lines 29.2 / 28.8 under the intake margin) and the open water of both maps, by height.
TEST_F(WaterDirtTest, DepthMarginsPerZoneOnBothMaps) {
  struct Case {
    const char* what;
    bool snow;
    float x, y, z;
    bool engine_on, raised_intake;
    int level;
  };
  const Case cases[] = {
      {"river, above the warning line", false, 1190, 29.0f, 1845, true, false, 0},
      {"river, the intake nearly under", false, 1190, 28.7f, 1845, true, false, 1},
      {"river, drowned", false, 1190, 28.5f, 1845, true, false, 2},
      {"river, engine off only warns", false, 1190, 27.0f, 1845, false, false, 1},
      {"river, the raised intake warns 0.45 lower", false, 1190, 28.9f, 1845, true, true, 0},
      {"river, raised intake nearly under", false, 1190, 28.3f, 1845, true, true, 1},
      {"river, raised intake drowned", false, 1190, 28.0f, 1845, true, true, 2},
      {"summer sea, nearly under", false, 3100, -22.0f, 45, true, false, 1},
      {"summer sea, drowned", false, 3100, -23.0f, 45, true, false, 2},
      {"summer sea, raised intake", false, 3100, -23.0f, 45, true, true, 1},
      {"snow sea, nearly under", true, 5800, 4.4f, 1500, true, false, 1},
      {"snow sea, drowned", true, 5800, 3.6f, 1500, true, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys().set_int("UPG_ITEM5", c.raised_intake ? 1 : 0);
    drive_ready();
    MAP_CHANGER::CURRENT_MAP_SNOW = c.snow;
    start_engine();
    if (!c.engine_on) car->KillEngine();
    WEATHER_CONTROL::WATER_LEVEL_ = 0;
    // Long enough for the open water's depth check (every 75th frame).
    int seen = 0;
    for (int i = 0; i < 80 && seen == 0; ++i) {
      hold_at(c.x, c.y, c.z);
      seen = WEATHER_CONTROL::WATER_LEVEL_;
    }
    EXPECT_EQ(seen == -1 ? 2 : seen, c.level);
  }
}

// A drowned truck stays handled in the water: one report, the dialog, no later check calling it dry.
TEST_F(WaterDirtTest, DrowningInTheRiverIsHandledOnceAndNotUndoneByTheOpenWaterCheck) {
  drive_ready();
  start_engine();
  GAME::CARGO_MODE = 1;
  CARGO_MODE::CARGO_PERCENT = 80;
  const int before = drowned_reports();
  for (int i = 0; i < 31 && WEATHER_CONTROL::WATER_LEVEL_ != -1; ++i) hold_at(1190, 28.0f, 1845);
  EXPECT_EQ(WEATHER_CONTROL::WATER_LEVEL_, -1);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_EQ(CARGO_MODE::CARGO_PERCENT, 0) << "the job fails";
  EXPECT_TRUE(visible("/UI/CANVAS/WATER_END"));
  CARGO_MODE::CARGO_PERCENT = 50;
  for (int i = 0; i < 400; ++i) {
    hold_at(1190, 28.0f, 1845);
    ASSERT_EQ(WEATHER_CONTROL::WATER_LEVEL_, -1) << "frame " << engine::frame_count();
  }
  EXPECT_EQ(drowned_reports(), before + 1);
  EXPECT_EQ(CARGO_MODE::CARGO_PERCENT, 50);
  // Out of the river: dry land again.
  hold_at(1187, 32, 1790, 3);
  EXPECT_EQ(WEATHER_CONTROL::WATER_LEVEL_, 0);
}

// The open water splashes on both maps while the truck moves through it below its splash line.
TEST_F(WaterDirtTest, TheOpenWaterSplashesOnBothMaps) {
  struct Case {
    bool snow;
    float x, y, z;
    bool splash;
  };
  const Case cases[] = {
      {false, 3100, -21.3f, 45, true},
      {false, 3100, -20.7f, 45, false},
      {true, 5800, 5.0f, 1500, true},
      {true, 5800, 5.8f, 1500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.snow) + " at " + std::to_string(c.y));
    drive_ready();
    MAP_CHANGER::CURRENT_MAP_SNOW = c.snow;
    bool splashed = false;
    // Glides at about 20 km/h along x, held at the height.
    for (int i = 0; i < 60; ++i) {
      hold_at(c.x + 0.1f * static_cast<float>(i), c.y, c.z);
      splashed = splashed || WATER_CONTROL1::IN_WATER1;
    }
    ASSERT_GT(car->speed, 6);
    EXPECT_EQ(splashed, c.splash);
  }
}

// Driven down the snow island's shore into its frozen bay: the open water splashes, then drowns the engine.
TEST_F(WaterDirtTest, TheSnowBaySplashesAndDrownsATruckDrivenIn) {
  keys().set_int("CURRENT_MAP", 1);
  keys().set_float("POS_X", 5800);
  keys().set_float("POS_Y", 10.5f);
  keys().set_float("POS_Z", 1600);
  keys().set_float("ROT", 180);
  drive_ready();
  ASSERT_TRUE(MAP_CHANGER::CURRENT_MAP_SNOW);
  start_engine();
  bool splashed = false;
  for (int i = 0; i < 80 && WEATHER_CONTROL::WATER_LEVEL_ != -1; ++i) {
    hold("gas", 1.0, 0.25);
    splashed = splashed || WATER_CONTROL1::IN_WATER1;
  }
  EXPECT_TRUE(splashed);
  EXPECT_EQ(WEATHER_CONTROL::WATER_LEVEL_, -1);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_LT(truck->transform().position().y, 4.0f);
}

// The shallow kinds: the puddle sprays, the snow map's stream sets its flag; leaving clears both.
TEST_F(WaterDirtTest, PuddleAndStreamSplashWhileTheTruckMovesThrough) {
  struct Case {
    const char* zone;
    bool snow;
    float x, y, z;
  };
  const Case cases[] = {
      {"/WATER_ZONES/PUDDLE_HOME", false, 1785.0f, 11.0f, 1541.0f},
      {"/SNOW_WATER_ZONES/MELT_STREAM", true, 5397.0f, 10.2f, 1737.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    keys().set_int("CURRENT_MAP", c.snow ? 1 : 0);
    keys().set_float("POS_X", c.x);
    keys().set_float("POS_Y", c.y);
    keys().set_float("POS_Z", c.z - 40);
    drive_ready();
    engine::GameObject* zone = engine::find_any(c.zone);
    ASSERT_NE(zone, nullptr);
    auto* fx = zone->find_child("WATER_FX1")->get_component<engine::ParticleSystem>();
    bool sprayed = false, stream = false;
    for (int i = 0; i < 30; ++i) {
      hold_at(c.x + 0.1f * static_cast<float>(i), c.y, c.z);
      sprayed = sprayed || fx->emission_enabled;
      stream = stream || WATER_CONTROL2::IN_WATER2;
    }
    EXPECT_TRUE(sprayed);
    EXPECT_EQ(stream, c.snow);
    hold_at(c.x, c.y, c.z - 40, 3);
    EXPECT_FALSE(fx->emission_enabled);
    EXPECT_FALSE(WATER_CONTROL2::IN_WATER2);
  }
}

// Full throttle in first gear revs past 6500: heat, the gauge, the boil-over cut; cooling once it idles.
TEST_F(WaterDirtTest, HardRevvingHeatsTheCoolingUpgradeSlowsItAndStandingCoolsIt) {
  struct Case {
    int cooling;
  };
  float boiled_after[2] = {};
  for (const Case& c : {Case{0}, Case{1}}) {
    SCOPED_TRACE(c.cooling);
    keys().set_int("GEAR", 1);  // manual gearbox: it stays in first
    keys().set_int("UPG_ITEM8", c.cooling);
    drive_ready();
    EXPECT_EQ(PEREGREV::peregrev_UPD, c.cooling);
    start_engine();
    auto* watch = at<PEREGREV>("/UI/CANVAS/PEREGREV");
    ASSERT_NE(watch, nullptr);
    float t = 0;
    while (watch->peregrev_predel == 0 && t < 60) {
      hold("gas", 1.0, 0.5);
      t += 0.5f;
    }
    ASSERT_EQ(watch->peregrev_predel, 1) << "boils over";
    boiled_after[c.cooling] = t;
    EXPECT_TRUE(visible("/UI/CANVAS/GAME_UI/OVERHEAD"));
    EXPECT_TRUE(visible("/UI/CANVAS/GAME_UI/OVERHEAD/SOUND"));
    // The cut: with the pedal still held down no more heat comes.
    const float boiling = PEREGREV::peregrev_status;
    hold("gas", 1.0, 2);
    EXPECT_LE(PEREGREV::peregrev_status, boiling);
    // Let go, it cools; the cut lasts below boiling and ends only once cold.
    bool cut_below_boiling = false;
    for (int i = 0; i < 120 && watch->peregrev_predel == 1; ++i) {
      seconds(0.5);
      cut_below_boiling = cut_below_boiling || (watch->peregrev_predel == 1 && PEREGREV::peregrev_status < 0.9f);
    }
    EXPECT_TRUE(cut_below_boiling);
    EXPECT_EQ(watch->peregrev_predel, 0);
    EXPECT_EQ(PEREGREV::peregrev_status, 0);
    EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/OVERHEAD"));
  }
  EXPECT_GT(boiled_after[1], boiled_after[0] * 1.5f) << "the cooling system lets it rev longer";
}

TEST_F(WaterDirtTest, MudDirtiesUnlessCoatedAndRainAndDeepWaterWash) {
  struct Case {
    const char* what;
    float anti_dirt;
    bool rain, offroad;
  };
  drive_ready();
  // The truck's readings as a drive at 20 km/h would leave them, each frame.
  bool mud = false;
  int offroad = 0;
  const auto step120 = [&] {
    for (int i = 0; i < 120; ++i) {
      VTX_CarControllerV3::CAR_SPEED = 20;
      DIRT_ZONE::GRAZZ = mud;
      WEATHER_CONTROL::IN_OFFROAD = offroad;
      frames(1);
    }
  };
  for (const Case& c : {Case{"mud", 0, false, false}, Case{"mud, coated", 1, false, false}}) {
    SCOPED_TRACE(c.what);
    GAME::KOVR_DIRT_ALPHA = GAME::WHEELS_DIRT_ALPHA = 0;
    GAME::ANTI_DIRT = c.anti_dirt;
    mud = !c.offroad;
    offroad = c.offroad ? 1 : 0;
    step120();
    const bool dirtier = GAME::KOVR_DIRT_ALPHA > 0;
    EXPECT_EQ(dirtier, c.anti_dirt == 0 || c.offroad);
    if (dirtier) {
      EXPECT_GT(GAME::WHEELS_DIRT_ALPHA, GAME::KOVR_DIRT_ALPHA) << "wheels first";
    }
  }
  mud = false;
  offroad = 0;
  // Rain washes slowly, deep water fast, and neither leaves a level below clean.
  GAME::KOVR_DIRT_ALPHA = 0.5f;
  weather->RAIN_ENABLE = 1;
  weather->WEATHER_TIMER = 50;
  step120();
  const float after_rain = GAME::KOVR_DIRT_ALPHA;
  EXPECT_LT(after_rain, 0.5f);
  EXPECT_GT(after_rain, 0.45f);
  weather->RAIN_ENABLE = 0;
  WATER_CONTROL::IN_WATER = true;
  for (int i = 0; i < 10; ++i) step120();
  EXPECT_EQ(GAME::KOVR_DIRT_ALPHA, 0);
  WATER_CONTROL::IN_WATER = false;
}

TEST_F(WaterDirtTest, DirtComesFromTheSaveGoesBackIntoItAndTheWashTakesItOff) {
  keys().set_float("KOVR_MAIN_DIRT", 0.4f);
  keys().set_float("KOVR_WHEEL_DIRT", 0.6f);
  keys().set_float("KOVR_KUZOV_DIRT", 0.2f);
  drive_ready();
  EXPECT_FLOAT_EQ(GAME::KOVR_DIRT_ALPHA, 0.4f);
  EXPECT_FLOAT_EQ(GAME::WHEELS_DIRT_ALPHA, 0.6f);
  EXPECT_FLOAT_EQ(GAME::KUZOV_DIRT_ALPHA, 0.2f);
  EXPECT_EQ(GAME::TANKER_DIRT_ALPHA, 0);
  frames(30);
  EXPECT_FLOAT_EQ(engine::material_asset("DIRT_MAT_WHEEL")->main_color().a, 0.6f);
  GAME::KOVR_DIRT_ALPHA = 0.7f;
  GAME::SAVE_GAME = true;
  frames(200);
  EXPECT_FALSE(GAME::SAVE_GAME);
  EXPECT_FLOAT_EQ(keys().get_float("KOVR_MAIN_DIRT"), 0.7f);
  // The wash writes clean keys and hands over.
  for (const char* k : {"KOVR_MAIN_DIRT", "KOVR_WHEEL_DIRT", "KOVR_KUZOV_DIRT"}) keys().set_float(k, 0);
  weather->AFTER_WASH();
  EXPECT_EQ(GAME::KOVR_DIRT_ALPHA, 0);
  EXPECT_EQ(GAME::WHEELS_DIRT_ALPHA, 0);
  EXPECT_EQ(weather->norm_steklo_alpha, 0);
}

TEST_F(WaterDirtTest, LevelUpKeepsTheProgressBeyondTheLevel) {
  struct Case {
    int level;
    float xp;
    int level_after;
    float xp_after;
    int points_after;
  };
  const Case cases[] = {
      {3, 0.99f, 3, 0.99f, 0},   // not yet
      {3, 1.25f, 4, 0.25f, 1},   // the quarter carries over
      {3, 0.995f, 4, 0.0f, 1},
      {15, 1.1f, 16, 0.1f, 0},   // from level 16 on, no skill point
  };
  drive_ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GAME::PLAYER_LEVEL = c.level;
    GAME::PLAYER_XP = c.xp;
    GAME::XP_POINTS = 0;
    frames(120);
    EXPECT_EQ(GAME::PLAYER_LEVEL, c.level_after);
    EXPECT_NEAR(GAME::PLAYER_XP, c.xp_after, 1e-5);
    EXPECT_EQ(GAME::XP_POINTS, c.points_after);
  }
  EXPECT_TRUE(engine::find_any("/UI/CANVAS/XP_WINDOW_UP")->active_self());
}

}  // namespace
}  // namespace kovr
