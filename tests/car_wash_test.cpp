// The car washes of the driving scene: the wash menu's total, a whole wash through the frame loop, leaving mid-wash and the top roller.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/report_achievement.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "services_garage/wash_cam_trigger.h"
#include "services_garage/wash_control.h"
#include "services_garage/wash_service.h"
#include "services_garage/wash_service_.h"
#include "tests/service_fixture.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

// Drives the wash through its menu as a player would, and the top roller on its own. open_menu()
// parks the truck in the zone with the engine running and clicks the stop button that then
// appears, which brings up the menu; START takes the money and sets the static
// WASH_SERVICE_::WASH_START_, and the machinery runs until that flag drops. Results are read from
// the static GAME values, the stored keys and the achievement service. These values are shared, so
// the tests set the rust, dirt and money they depend on before opening the menu.
constexpr const char* kZone = "/CAR_WASHES/WASH_CITY/WASH_ZONE";
constexpr const char* kStop = "/UI/CANVAS/STOP_ENGINE_WASH";
constexpr const char* kMenu = "/UI/CANVAS/WASH_UI";
constexpr const char* kOptions = "/UI/CANVAS/WASH_UI/OPTIONS/";
constexpr const char* kQuit = "/UI/CANVAS/WASH_UI/QUIT";

class CarWashTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    load_driving();
    // Zone and menu are objects of the driving scene, so they can be looked up only after it has
    // loaded.
    zone = &require<WASH_SERVICE>(kZone);
    menu = &require<WASH_SERVICE_>(kMenu);
  }
  void open_menu() {
    park(*zone, true);
    // The menu is reached through the stop-engine button, so the engine has to run first.
    truck->get_component<engine::VehicleController>()->StartEngine();
    run_until([] { return visible(kStop); }, 600, "the wash's stop-engine button");
    click(kStop);
    ASSERT_TRUE(visible(kMenu));
    frames(1);
  }
  engine::Toggle& toggle(const char* name) { return require<engine::Toggle>(std::string(kOptions) + name); }
  bool start_open() { return require<engine::Button>(std::string(kOptions) + "START").interactable; }
  int wash_reports() {
    auto a = engine::game_services::achievement(std::string(achievement_id(AchievementRole::CarWash)));
    // No entry counts as zero reports, so a test can take a difference even before the first wash.
    return a ? a->reports : 0;
  }

  WASH_SERVICE* zone = nullptr;
  WASH_SERVICE_* menu = nullptr;
};

TEST_F(CarWashTest, TotalByRustCoatAndMoney) {
  struct Case {
    const char* what;
    float rust, coat;
    bool rust_removal;
    int money;
    int total;
    bool starts;
  };
  // The main wash costs 400 and rust removal adds 1600. Removal counts from rust 0.1 upwards: at
  // 0.05 the total stays 400 although the toggle is set from code. A coat already on the truck
  // adds nothing, and exactly 400 in hand is enough to start.
  const Case cases[] = {
      {"rust 0.05: removal cannot be chosen", 0.05f, 0, true, 5000, 400, true},
      {"rust 0.5 with removal", 0.5f, 0, true, 5000, 2000, true},
      {"coated truck", 0.05f, 1, false, 5000, 400, true},
      {"coated truck with removal", 0.5f, 1, true, 5000, 2000, true},
      {"399 for the main wash", 0, 0, false, 399, 400, false},
      {"400 for the main wash", 0, 0, false, 400, 400, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GAME::RUST_LEVEL = c.rust;
    GAME::ANTI_DIRT = c.coat;
    GAME::PLAYER_MONEY = c.money;
    open_menu();
    // A coated truck shows the coat toggle on but locked, so the coat cannot be chosen a second
    // time.
    EXPECT_EQ(toggle("ANTI_DIRT").is_on, c.coat > 0);
    EXPECT_EQ(toggle("ANTI_DIRT").interactable, c.coat == 0);
    EXPECT_EQ(toggle("CORROSION").interactable, c.rust >= 0.1f);
    toggle("CORROSION").set_is_on(c.rust_removal);
    frames(2);
    EXPECT_EQ(menu->itogo_, c.total);
    EXPECT_EQ(start_open(), c.starts);
    if (c.starts) {
      click(std::string(kOptions) + "START");
      // With 5000 in hand and removal chosen, 3000 is left as soon as START is clicked, before the
      // wash has done its work.
      EXPECT_EQ(GAME::PLAYER_MONEY, c.money - c.total) << "the whole total at the start";
      click(kQuit);
    } else {
      click(kQuit);
    }
    EXPECT_FALSE(visible(kMenu));
    // Taking the truck out of the zone lets the next row's open_menu() enter it afresh.
    park(*zone, false);
    frames(2);
  }
}

TEST_F(CarWashTest, AWholeWashCleansSavesAndReportsOnce) {
  GAME::RUST_LEVEL = 0.5f;
  GAME::KOVR_DIRT_ALPHA = GAME::WHEELS_DIRT_ALPHA = GAME::KUZOV_DIRT_ALPHA = 1.0f;
  // Exactly the price of a wash with rust removal, 400 + 1600.
  GAME::PLAYER_MONEY = 2000;
  open_menu();
  toggle("CORROSION").set_is_on(true);
  frames(1);
  const int reports = wash_reports();
  // Counted after the menu is open and the toggle set, so saves made before START do not count.
  const int saves = engine::stored_settings().save_count();
  click(std::string(kOptions) + "START");
  ASSERT_TRUE(WASH_SERVICE_::WASH_START_);
  frames(60);
  EXPECT_TRUE(require<engine::ParticleSystem>("/CAR_WASHES/WASH_CITY/MACHINE/PARTICLES").game_object().active_self());
  // Checked while the wash is still lowering the dirt, to catch a value that dips below clean on
  // the way.
  EXPECT_GE(GAME::KOVR_DIRT_ALPHA, 0.0f);
  run_until([] { return !WASH_SERVICE_::WASH_START_; }, 3000, "the end of the wash");
  EXPECT_TRUE(WEATHER_CONTROL::CHANGE_TYPE_RUST);
  EXPECT_FLOAT_EQ(GAME::RUST_LEVEL, 0);
  // The stored keys have to be clean as well as the running values, or the next load would bring
  // the rust and dirt back.
  EXPECT_FLOAT_EQ(key_float("PLAYER_RUST"), 0);
  for (const char* k : {"KOVR_MAIN_DIRT", "KOVR_WHEEL_DIRT", "KOVR_KUZOV_DIRT"}) EXPECT_FLOAT_EQ(key_float(k), 0) << k;
  // What the next save writes back is clean, not below clean.
  EXPECT_FLOAT_EQ(GAME::KOVR_DIRT_ALPHA, 0);
  EXPECT_FLOAT_EQ(GAME::WHEELS_DIRT_ALPHA, 0);
  EXPECT_FLOAT_EQ(GAME::KUZOV_DIRT_ALPHA, 0);
  EXPECT_GT(engine::stored_settings().save_count(), saves);
  // A second save must either still be requested or already be done. If the count was 4 at the
  // start, it is now at least 5, and with SAVE_GAME clear at least 6.
  EXPECT_TRUE(GAME::SAVE_GAME || engine::stored_settings().save_count() > saves + 1);
  // Two more seconds give a repeated report the chance to show up before the count is compared.
  frames(120);
  EXPECT_EQ(wash_reports(), reports + 1);
  EXPECT_FALSE(start_open()) << "one wash per opening";
  EXPECT_FALSE(require<engine::ParticleSystem>("/CAR_WASHES/WASH_CITY/MACHINE/PARTICLES").game_object().active_self());
}

// Leaving while the wash runs finishes what was paid: the machinery stops and nothing stays below clean.
TEST_F(CarWashTest, LeavingMidWashFinishesIt) {
  GAME::RUST_LEVEL = 0.5f;
  GAME::KOVR_DIRT_ALPHA = GAME::WHEELS_DIRT_ALPHA = GAME::KUZOV_DIRT_ALPHA = 0.6f;
  GAME::PLAYER_MONEY = 2000;
  open_menu();
  toggle("CORROSION").set_is_on(true);
  frames(1);
  click(std::string(kOptions) + "START");
  // Five seconds in, far less than the limit a whole wash is given above, so QUIT interrupts a
  // running wash.
  frames(300);
  click(kQuit);
  frames(2);
  // The static flag that drives the machinery and the menu's own flag both have to drop.
  EXPECT_FALSE(WASH_SERVICE_::WASH_START_);
  EXPECT_FALSE(menu->WASH_START);
  EXPECT_FLOAT_EQ(GAME::RUST_LEVEL, 0);
  EXPECT_FLOAT_EQ(GAME::KOVR_DIRT_ALPHA, 0);
  EXPECT_EQ(GAME::PLAYER_MONEY, 0);
  // Leaving must also free the truck's body; with constraints left on it, the truck could not move
  // freely.
  EXPECT_EQ(truck->get_component<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::None);
  EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
}

TEST_F(CarWashTest, TopRollerSinksAndRidesOverTheRoof) {
  // Setting the flag directly runs the machinery without menu, payment or a parked truck.
  WASH_SERVICE_::WASH_START_ = true;
  frames(2);
  auto& roller = require<wah_roll_y>("/CAR_WASHES/WASH_CITY/MACHINE/ROL3");
  ASSERT_TRUE(roller.enabled());
  const float start = roller.transform().local_position().y;
  frames(30);
  const float sunk = roller.transform().local_position().y;
  // 30 frames at 60 per second and time scale 1.1 are 0.55 s of game time, so 1.1 m. The slack is
  // a little over one frame's travel of 0.037 m.
  EXPECT_NEAR(start - sunk, 2.0f * 30 / 60 * 1.1f, 0.05f) << "2 m/s of game time";
  engine::Collision roof;
  roof.collider = &require<engine::Collider>("/KOVR_MAIN/KOVR_TRIGGER");
  for (int i = 0; i < 10; ++i) {
    // Contact is sent by hand each frame in place of a real collision, with the truck's collider
    // standing for the roof.
    engine::send_collision_stay(roller.game_object(), roof);
    frames(1);
  }
  EXPECT_TRUE(roller.contact);
  EXPECT_GT(roller.transform().local_position().y, sunk) << "rides up while touching";
  // Touching the roof also takes speed off the roller, which is why it sinks more slowly after the
  // contact ends.
  EXPECT_LT(roller.speed, 2.0f);
  engine::send_collision_exit(roller.game_object(), roof);
  EXPECT_FALSE(roller.contact);
  const float after = roller.transform().local_position().y;
  frames(1);
  EXPECT_LT(roller.transform().local_position().y, after) << "sinks again, more slowly";
  // Clearing the flag ends the test's wash and also keeps this static value from reaching later
  // tests.
  WASH_SERVICE_::WASH_START_ = false;
  frames(2);
  EXPECT_FLOAT_EQ(roller.transform().local_position().y, 1.0f) << "put back when the wash stops";
  EXPECT_FALSE(roller.enabled());
}

}  // namespace
}  // namespace kovr
