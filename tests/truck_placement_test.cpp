// The truck systems' creation in "CARRER": where the truck stands, the wear levels, tyres, gear delay, odometer and fuel gauge.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/game.h"
#include "core/scene_order.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"
#include "truck_world/damage_system.h"
#include "truck_world/truck_placement_data.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/vtx_lights.h"
#include "truck_world/vtx_wheel_collider.h"

namespace kovr {
namespace {

// The scene's DEV_MODE switch for the next load, set before the truck wakes.
bool g_dev_mode_next_load = false;
// Initialising this constant registers the hook before main runs, and the bool has no other use.
// At order kWiring + 1 the hook copies the flag into the truck's DAMAGE_SYSTEM, and it does
// nothing if the truck or that component is absent.
const bool dev_mode_switch = [] {
  engine::add_scene_contributor("CARRER", scene_order::kWiring + 1, [] {
    if (engine::GameObject* truck = engine::find_any("/KOVR_MAIN"))
      if (auto* d = truck->get_component<DAMAGE_SYSTEM>()) d->DEV_MODE = g_dev_mode_next_load;
  });
  return true;
}();

engine::StoredSettings& keys() { return engine::stored_settings(); }

// Loads the career scene from prepared settings and inspects how the truck was set up. A test
// fills keys() first, then calls load_carrer(), which points truck and systems at the new scene.
// expect_at() compares the live transform and expect_pose_keys() the stored values, so moving the
// truck and saving its pose are checked separately.
class TruckPlacementTest : public GameFixture {
 protected:
  // The flag is global and its scene hook outlives the test, so a true left here would reach a
  // later CARRER load that does not go through load_carrer().
  void TearDown() override {
    g_dev_mode_next_load = false;
    GameFixture::TearDown();
  }
  // The flag must be set before load(), because the hook reads it during the load. Both pointers
  // are looked up again afterwards, since they belong to the scene just loaded.
  void load_carrer(bool dev_mode = false) {
    g_dev_mode_next_load = dev_mode;
    ASSERT_TRUE(session().load("CARRER").ok);
    truck = engine::find_any("/KOVR_MAIN");
    ASSERT_NE(truck, nullptr);
    systems = truck->get_component<DAMAGE_SYSTEM>();
    ASSERT_NE(systems, nullptr);
  }
  engine::GameObject* object(const std::string& path) { return engine::find_any(path); }
  static float heading_of(const engine::Transform& t) { return engine::wrap_degrees(t.euler_angles().y); }
  void expect_at(const TruckPose& p) {
    const engine::Vec3 pos = truck->transform().position();
    EXPECT_NEAR(pos.x, p.x, 1e-3f);
    EXPECT_NEAR(pos.y, p.y, 1e-3f);
    EXPECT_NEAR(pos.z, p.z, 1e-3f);
    // Headings are compared around the circle: 359.98 and 0.01 differ by 359.97 as plain numbers,
    // but min(d, 360 - d) gives 0.03, which passes the 0.05 limit.
    const float d = std::fabs(heading_of(truck->transform()) - engine::wrap_degrees(p.heading));
    EXPECT_LT(std::min(d, 360 - d), 0.05f) << "heading";
    EXPECT_GT(truck->transform().up().y, 0.9999f) << "no pitch or roll";
  }
  // ROT is compared without wrapping, unlike expect_at(), so a stored heading that is a full turn
  // away from the expected number fails.
  void expect_pose_keys(const TruckPose& p) {
    EXPECT_FLOAT_EQ(keys().get_float("POS_X"), p.x);
    EXPECT_FLOAT_EQ(keys().get_float("POS_Y"), p.y);
    EXPECT_FLOAT_EQ(keys().get_float("POS_Z"), p.z);
    EXPECT_NEAR(keys().get_float("ROT"), p.heading, 1e-3f);
  }
  engine::GameObject* truck = nullptr;
  DAMAGE_SYSTEM* systems = nullptr;
};

constexpr TruckPose kSaved{2100.5f, 12.25f, 1400.75f, 200};

TEST_F(TruckPlacementTest, MapTaskStartChoiceAndDevModeChooseThePose) {
  // Scene means that no start rule moved the truck. It is checked against kHomePose just like
  // Home, because the scene itself places the truck there.
  enum class Expect { Intro, Home, Saved, Scene, Spawn };
  struct Case {
    int map, task0, start;
    bool dev;
    bool saved_pose_stored;  // else "POS_X" reads 0
    Expect where;
    bool camera_turned;
  };
  // With map 0 and task 0 the intro wins over the start choice and dev mode. With map 0 and task
  // 1, dev mode leaves the scene's pose; otherwise start 0 draws a spawn point, 1 is home, 2 is
  // the saved pose and 3 leaves the scene's pose. With map 1 the saved pose is used whatever the
  // start choice, unless dev mode is on. A false camera_turned demands heading 0, while true only
  // asks for whole degrees.
  const Case cases[] = {
      {0, 0, 2, false, true, Expect::Intro, false},
      {0, 0, 0, true, true, Expect::Intro, false},
      {0, 0, 1, false, false, Expect::Intro, false},
      {0, 1, 0, false, true, Expect::Spawn, true},
      {0, 1, 0, true, true, Expect::Scene, false},
      {0, 1, 1, false, true, Expect::Home, false},
      {0, 1, 2, false, true, Expect::Saved, true},
      {0, 1, 2, false, false, Expect::Home, true},  // the missing pose falls back to home, written to the keys
      {0, 1, 2, true, true, Expect::Scene, false},
      {0, 1, 3, false, true, Expect::Scene, false},
      {1, 1, 0, false, true, Expect::Saved, false},
      {1, 1, 1, false, true, Expect::Saved, false},
      {1, 0, 2, false, true, Expect::Saved, false},
      {1, 1, 2, true, true, Expect::Scene, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.map) + " task " + std::to_string(c.task0) + " start " +
                 std::to_string(c.start) + (c.dev ? " dev" : ""));
    keys().set_int("CURRENT_MAP", c.map);
    keys().set_int("ZADANIE_0", c.task0);
    keys().set_int("START_POSITION", c.start);
    if (c.saved_pose_stored) {
      keys().set_float("POS_X", kSaved.x);
      keys().set_float("POS_Y", kSaved.y);
      keys().set_float("POS_Z", kSaved.z);
      keys().set_float("ROT", kSaved.heading);
    } else {
      // Settings carry over from one case to the next, so the pose stored by an earlier case has
      // to be deleted for this one to start without it.
      for (const char* k : {"POS_X", "POS_Y", "POS_Z", "ROT"}) keys().delete_key(k);
    }
    load_carrer(c.dev);
    switch (c.where) {
      case Expect::Intro:
        expect_at(kIntroPose);
        expect_pose_keys(kHomePose);  // where the scene put the truck, with its heading in degrees
        EXPECT_FALSE(visible("/UI/CANVAS/ENGINE_RUN"));
        EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/UI_PLAYER"));
        EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/UI_CANVAS2"));
        EXPECT_FALSE(at<engine::Image>("/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button")->enabled());
        break;
      case Expect::Home: expect_at(kHomePose); break;
      case Expect::Saved: expect_at(c.saved_pose_stored ? kSaved : TruckPose{0, 0, 0, 0}); break;
      case Expect::Scene: expect_at(kHomePose); break;
      case Expect::Spawn:
        ASSERT_GE(systems->RAND_POS_RND, 0);
        ASSERT_LT(systems->RAND_POS_RND, 41);
        expect_at(kSpawnPoints[static_cast<std::size_t>(systems->RAND_POS_RND)]);
        break;
    }
    // Only the fallback row gets here. Its pose keys were deleted before the load, so finding the
    // home pose in them proves that the load wrote it. The plain home row still has kSaved in its
    // keys from the setup above.
    if (c.where == Expect::Home && c.start == 2) expect_pose_keys(kHomePose);
    if (c.where != Expect::Intro) {
      EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
      EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/UI_PLAYER"));
      EXPECT_FALSE(at<engine::Image>("/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button")->enabled());
    }
    const float yaw = object("/Main Camera")->transform().euler_angles().y;
    EXPECT_FLOAT_EQ(yaw, std::round(yaw)) << "whole degrees";
    if (!c.camera_turned) {
      EXPECT_FLOAT_EQ(yaw, 0) << "the scene's camera heading";
    }
  }
}

TEST_F(TruckPlacementTest, RandomSpawnHasFortyOneRowsWithTwoPointsTwiceAsLikely) {
  keys().set_int("ZADANIE_0", 1);
  // Start choice 1 puts the truck at home, so the draws counted below come from the explicit calls
  // in the loop.
  keys().set_int("START_POSITION", 1);
  load_carrer();
  std::map<std::pair<float, float>, int> hits;
  std::map<int, int> rows;
  // 41000 draws over 41 equally likely rows give about 1000 a row, and about 2000 for a point
  // listed on two rows. The standard deviations are near 31 and 44, so the margins of 200 and 250
  // are more than five of them wide and chance alone will hardly ever fail the test.
  constexpr int kDraws = 41000;
  for (int i = 0; i < kDraws; ++i) {
    systems->RANDOM_START_POSITION();
    ++rows[systems->RAND_POS_RND];
    const engine::Vec3 p = truck->transform().position();
    ++hits[{p.x, p.z}];
  }
  EXPECT_EQ(rows.size(), 41u);
  EXPECT_EQ(rows.begin()->first, 0);
  EXPECT_EQ(rows.rbegin()->first, 40);
  EXPECT_EQ(hits.size(), 39u);
  // The lookup uses operator[], which inserts a zero entry for a point that was never hit, so the
  // count of 39 distinct points has to be checked before it. It also needs the truck's x and z to
  // equal the table's floats exactly.
  auto hits_at = [&](std::size_t row) { return hits[{kSpawnPoints[row].x, kSpawnPoints[row].z}]; };
  EXPECT_NEAR(hits_at(17), 2000, 250);
  EXPECT_NEAR(hits_at(21), 2000, 250);
  EXPECT_NEAR(hits_at(5), 1000, 200);
}

TEST_F(TruckPlacementTest, WearLevelsGearDelayAndTyresComeFromTheirKeys) {
  // The keys ending in an underscore hold wear, while GEAR_LEVEL without one, set in the loop
  // below, is the gearbox upgrade. The seven values all differ, so a level read from the wrong key
  // shows up.
  const std::map<std::string, float> wear = {{"ENGINE_LEVEL_", 0.9f}, {"GEAR_LEVEL_", 0.3f}, {"BRAKE_LEVEL_", 0.5f},
                                             {"LIGHTS_LEVEL_", 0.05f}, {"DVORN_LEVEL_", 0.2f}, {"RUL_LEVEL_", 0.7f},
                                             {"KUZOV_LEVEL_", 0.6f}};
  for (const auto& [key, level] : wear) keys().set_float(key, level);
  const float shift_delays[] = {0.6f, 0.4f, 0.3f, 0.1f, 0.0f, 0.0f};
  for (int gearbox = 0; gearbox <= 5; ++gearbox) {
    SCOPED_TRACE("gearbox upgrade " + std::to_string(gearbox));
    keys().set_int("GEAR_LEVEL", gearbox);
    keys().set_int("WHEELS_TYPE", gearbox % 3);
    load_carrer();
    EXPECT_FLOAT_EQ(systems->GEAR_SHIFT, shift_delays[gearbox]);
    const int type = gearbox % 3;
    const char* models[3][2] = {{"STD_WHEELS", "STD_WHEELS2"}, {"VEZD_WHEELS", "VEZD_WHEELS2"},
                                {"HIGH_WHEELS", "HIGH_WHEELS2"}};
    for (int t = 0; t < 3; ++t)
      for (const char* m : models[t]) EXPECT_EQ(visible(std::string("/KOVR_MAIN/") + m), t == type) << m;
    frames(1);  // the wheels' start applies the tyre type
    auto* rear = at<VTX_WheelCollider>("/KOVR_MAIN/WHEEL_RL");
    ASSERT_TRUE(rear && rear->BACK_WHEELS);
    // A rear wheel takes the first model name of the pair, which is why BACK_WHEELS is asserted
    // before this comparison.
    EXPECT_EQ(rear->wheelModel.get(), object(std::string("/KOVR_MAIN/") + models[type][0]));
    EXPECT_FLOAT_EQ(rear->forwardFriction.extremumValue, kTyreTypes[static_cast<std::size_t>(type)].forward[1]);
    EXPECT_FLOAT_EQ(rear->sidewaysFriction.asymptoteSlip, kTyreTypes[static_cast<std::size_t>(type)].sideways[2]);
  }
  EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::ENGINE_LEVEL, 0.9f);
  EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::LIGHTS_LEVEL, 0.05f);
  // The five levels add up to 3.0, giving 0.6. Counting lights and wipers as well would give 3.25
  // / 7, about 0.46.
  EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::CAR_LEVEL, (0.6f + 0.7f + 0.5f + 0.3f + 0.9f) / 5) << "lights and wipers left out";
  EXPECT_FLOAT_EQ(at<engine::Image>("/UI/CANVAS/CAR_LEVEL_OBJ/GEAR_IMG/GEAR_IMG_LEV")->fill_amount, 0.3f);
  EXPECT_FLOAT_EQ(at<engine::Image>("/UI/CANVAS/CAR_LEVEL_OBJ/DVORN_IMG/DVORN_IMG_LEV")->fill_amount, 0.2f);
  EXPECT_FALSE(at<engine::Animator>("/UI/CANVAS/CAR_LEVEL_OBJ/KUZOV_IMG")->enabled());
  EXPECT_FALSE(at<engine::Animator>("/UI/CANVAS/GAME_UI/CAR_LEVEL_ANIMATE")->enabled());
  EXPECT_FLOAT_EQ(at<engine::Image>("/UI/CANVAS/GAME_UI/CAR_LEVEL_ANIMATE/CAR_LEVEL_IMG")->fill_amount,
                  DAMAGE_SYSTEM::CAR_LEVEL);
  EXPECT_EQ(at<engine::Image>("/UI/CANVAS/GAME_UI/CAR_LEVEL_ANIMATE")->color, (engine::Color{0.25f, 0.25f, 0.25f, 1}));
  EXPECT_FALSE(visible("/UI/CANVAS/CAR_LEVEL_OBJ"));
  EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/DAMAGED_OBJ"));
  EXPECT_EQ(systems->select_item, 7);
  EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::CC_SPEED, keys().get_float("CC_SPEED") * 100);
  // A worn lamp is not a broken one: only exactly 0 breaks the headlights at start.
  EXPECT_EQ(VTX_CarControllerV3::DESTROY_FARA, 0);
}

TEST_F(TruckPlacementTest, HeadlightsAtZeroWearAreBrokenFromTheStart) {
  keys().set_float("LIGHTS_LEVEL_", 0);
  load_carrer();
  auto* c = truck->get_component<VTX_CarControllerV3>();
  // The beams are switched on by hand after the load, so finding them off a frame later shows that
  // broken headlights are forced off and not merely left unlit.
  c->lowBeamHeadLightsOn = c->highBeamHeadLightsOn = true;
  frames(1);
  EXPECT_EQ(VTX_CarControllerV3::DESTROY_FARA, 1);
  EXPECT_EQ(VTX_Lights::play_destr, 2);
  EXPECT_FALSE(at<engine::Button>("/UI/CANVAS/GAME_UI/UI_CANVAS2/LIGHTS")->interactable);
  EXPECT_FALSE(visible("/KOVR_MAIN/UP_LIGHT"));
  EXPECT_FALSE(c->lowBeamHeadLightsOn || c->highBeamHeadLightsOn);
}

TEST_F(TruckPlacementTest, OdometerShowsFiveDigitsUpToNineThousandNineHundredNinetyNine) {
  const std::pair<int, const char*> cases[] = {{0, "00000"},   {9, "00009"},   {10, "00010"},
                                               {99, "00099"},  {100, "00100"}, {999, "00999"},
                                               {1000, "01000"}, {9999, "09999"}};
  for (auto [km, text] : cases) EXPECT_EQ(odometer_text(km).value_or("-"), text) << km;
  // 10000 would still fit in five digits, but the limit is 9999; beyond it, or below zero, there
  // is no text at all.
  EXPECT_FALSE(odometer_text(10000));
  EXPECT_FALSE(odometer_text(-1));

  keys().set_int("PLAYER_KILOMETER_ALL", 42);
  load_carrer();
  EXPECT_EQ(at<engine::Text>("/UI/CANVAS/GAME_UI/KILOMETERS")->text, "00042");
  // The text expected after this load is the scene's own 00000, not the 00042 shown before,
  // because loading again brings back the scene's text and a reading without a text does not
  // replace it.
  keys().set_int("PLAYER_KILOMETER_ALL", 12345);
  load_carrer();
  EXPECT_EQ(at<engine::Text>("/UI/CANVAS/GAME_UI/KILOMETERS")->text, "00000") << "the scene's text stays";
}

TEST_F(TruckPlacementTest, FuelGaugeShowsLitresOrFillsTheArcadeTank) {
  struct Case {
    int arcade, double_tank, litres;
    std::string language;
    int litres_after;
    std::string text;
    float fill;
  };
  // A single tank holds 175 litres and a double one 350, so 70 litres in a double tank fill the
  // gauge to 0.2. Arcade mode raises 10 litres to the full capacity. An empty text means that the
  // label is not written and keeps the scene's 175 л, even with 350 litres in the tank.
  const Case cases[] = {
      {0, 0, 120, "ENGLISH", 120, "120 L", 120.0f / 175},
      {0, 1, 70, "RUSSIAN", 70, "70 л", 70.0f / 350},
      {1, 0, 10, "ENGLISH", 175, "", 1},
      {1, 1, 10, "RUSSIAN", 350, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("arcade " + std::to_string(c.arcade) + " double " + std::to_string(c.double_tank));
    keys().set_int("BENZIN_DOUBLEBAK", c.double_tank);
    keys().set_int("UPG_ITEM9", c.double_tank);
    keys().set_int("BENZIN_CURRENT", c.litres);
    keys().set_string("LANGUAGE", c.language);
    // Arcade mode as the previous driving scene left the record: GAME reads the key only in its start step.
    keys().set_int("CARRER_MODE", c.arcade);
    GAME::ARCADE_MODE = c.arcade;
    load_carrer();
    EXPECT_EQ(GAME::BENZIN_CURRENT, c.litres_after);
    const std::string scene_text = "175 л";
    EXPECT_EQ(at<engine::Text>("/UI/CANVAS/GAME_UI/BENZIN_TXT")->text, c.text.empty() ? scene_text : c.text);
    EXPECT_FLOAT_EQ(at<engine::Image>("/UI/CANVAS/GAME_UI/BENZIN_IMG")->fill_amount, c.fill);
    EXPECT_EQ(visible("/UI/CANVAS/GAME_UI/BENZIN_IMG/ADD_BAK"), c.double_tank == 1);
  }
  keys().set_int("UPG_ITEM9", 1);
  systems->CHECK_BAK();
  EXPECT_EQ(GAME::BENZIN_DOUBLEBAK, 1);
  EXPECT_TRUE(visible("/UI/CANVAS/GAME_UI/BENZIN_IMG/ADD_BAK"));
}

}  // namespace
}  // namespace kovr
