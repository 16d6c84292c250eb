// The cargo job run and the delivery: the load step, the contract clock and hurry panel, the marker, the stop at the delivery point, the report's pay and the region counters.
#include <gtest/gtest.h>

#include <string>

#include "cargo_career/base_service.h"
#include "cargo_career/cargo_finish.h"
#include "cargo_career/cargo_markers.h"
#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "tests/cargo_road_fixture.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_network.h"
#include "truck_world/sky_time_module.h"

namespace kovr {
namespace {

// Drives cargo jobs frame by frame in the loaded driving scene, then checks the pay, rating and
// region functions on their own. A scene test writes a contract into the static fields of
// CARGO_MODE, raises PICKUP_GRUZ to 1 and runs a frame, in which the load step fills the deck,
// sets the marker and moves on to 2. From there a test advances the clock or brings the truck to
// rest at the marker. Those fields are shared and outlive a job, so loops put PICKUP_GRUZ back to
// 0 before the next contract. The CargoPay tests need no scene: they set the statics or pass
// arguments and compare results.
constexpr const char* kHud = "/UI/CANVAS/CARGO_HUD";

// A contract as a tapped card leaves it.
struct Contract {
  // The defaults describe a plain job: 9 hours, 4 units of mass, 10000 in pay and no bonus flags.
  // Tests name just the fields they vary, so changing a default shifts the expectations of the
  // cases that leave it out, such as the 9 hours in the load table.
  int category = 1, kind = 0, time = 9, mass = 4, money = 10000, kuzov = 1;
  int express = 0, heavy = 0, danger = 0, fragile = 0;
  const char* to = "г. Озерск";
};

// Copies the contract into the statics without touching PICKUP_GRUZ, MAFIA_CARGO_, CARGO_PERCENT
// or PROBEG. A test that depends on one of those sets it itself.
void write_contract(const Contract& c) {
  CARGO_MODE::CARGO_CATERGORY = c.category;
  CARGO_MODE::CARGO_ID = c.kind;
  // The hours left and the full allowance start equal; the time bonus later weighs one against the
  // other.
  CARGO_MODE::TIME = CARGO_MODE::MAX_TIME = c.time;
  CARGO_MODE::MASSA = c.mass;
  CARGO_MODE::MONEY = c.money;
  CARGO_MODE::KUZOV = c.kuzov;
  CARGO_MODE::CARGO_BONUS_SPEED = c.express;
  CARGO_MODE::CARGO_BONUS_HEIGHT = c.heavy;
  CARGO_MODE::CARGO_BONUS_DANGER = c.danger;
  CARGO_MODE::CARGO_BONUS_XRUPK = c.fragile;
  CARGO_MODE::GRUZ_KUDA = c.to;
  CARGO_MODE::GRUZ_NAME = "Груз";
}

class CargoJobTest : public CargoRoad {
 protected:
  CARGO_MODE& mode() { return require<CARGO_MODE>("/CARGO_MODE"); }
  // The contract has to be in place before PICKUP_GRUZ becomes 1, because the single frame run
  // here already carries out the load step. On return the marker exists and the step reads 2, so a
  // test may then overwrite TIME or TIME_ROAD without the load step undoing it.
  void start(const Contract& c) {
    write_contract(c);
    GAME::CARGO_MODE = 1;
    CARGO_MODE::PICKUP_GRUZ = 1;
    frames(1);
  }
  // Read from the truck's rigidbody, so it shows the mass physics works with: 5000 empty, plus 400
  // for each unit of MASSA while loaded.
  float mass() { return truck->get_component<engine::Rigidbody>()->mass(); }
  // The part is appended directly to the HUD root, so it must begin with a slash.
  std::string hud_text(const char* part) { return require<engine::Text>(std::string(kHud) + part).text; }
};

// The load: integrity and counters from scratch, express hours halved, signs, the load on the deck and the mass.
TEST_F(CargoJobTest, TheLoadStep) {
  struct Case {
    const char* what;
    Contract c;
    int hours;
    bool load_model;
  };
  // Halving drops the fraction: 9 express hours become 4 and 1 becomes 0. The two fuel rows share
  // a category and differ in kind and body: the tanker with body 3 has no separate load object,
  // while drums on body 1 do.
  const Case cases[] = {
      {"express 9", {.time = 9, .express = 1}, 4, true},
      {"express 1", {.time = 1, .express = 1}, 0, true},
      {"heavy 7 t", {.mass = 7, .heavy = 1}, 9, true},
      {"fuel tanker", {.category = 4, .kind = 3, .mass = 5, .kuzov = 3, .danger = 1}, 9, false},
      {"fuel drums", {.category = 4, .kind = 1, .mass = 5, .kuzov = 1, .danger = 1}, 9, true},
      {"mafia goods", {.category = 11, .kind = 2, .mass = 2}, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Worn integrity and driven distance are planted first, so the later 100 and 0 prove that the
    // load step resets them rather than finding them that way.
    CARGO_MODE::CARGO_PERCENT = 40;
    CARGO_MODE::PROBEG = 12;
    // The mafia flag is separate from the category and start() leaves it alone, so it is set
    // before the job begins and also cleared for the ordinary rows.
    CARGO_MODE::MAFIA_CARGO_ = c.c.category == 11;
    start(c.c);
    EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, 2) << "on to the body selector";
    EXPECT_EQ(CARGO_MODE::CARGO_PERCENT, 100);
    EXPECT_EQ(CARGO_MODE::PROBEG, 0);
    EXPECT_EQ(CARGO_MODE::TIME, c.hours);
    EXPECT_EQ(hud_text("/UI_KUZOV/TIME_UI"), std::to_string(c.hours) + ":00");
    EXPECT_EQ(visible(std::string(kHud) + "/UI_KUZOV/UI_SPEED"), c.c.express == 1);
    EXPECT_EQ(visible(std::string(kHud) + "/UI_KUZOV/UI_WEIGHT"), c.c.heavy == 1);
    EXPECT_EQ(visible(std::string(kHud) + "/UI_KUZOV/UI_DANGER"), c.c.danger == 1);
    EXPECT_EQ(visible("/KOVR_MAIN/STRELKA"), c.c.category != 11) << "no arrows to mafia goods";
    EXPECT_EQ(engine::find_all_with_tag("GRUZ").size(), c.load_model ? 1u : 0u);
    // For the 7-unit row this is 5000 + 400 * 7 = 7800.
    EXPECT_FLOAT_EQ(mass(), 5000.0f + 400.0f * static_cast<float>(c.c.mass));
    EXPECT_EQ(engine::find_all_with_tag("FINISH_CARGO").empty(), false);
    // The stop ends the job; the clean-up puts the truck back as it was.
    CARGO_MODE::PICKUP_GRUZ = -1;
    // Both values are changed before the frames run, so the clean-up sees a stopped job. The empty
    // mass checked next matters for the following row, which would otherwise start from a loaded
    // truck.
    GAME::CARGO_MODE = 0;
    frames(2);
    EXPECT_FLOAT_EQ(mass(), 5000.0f);
    EXPECT_TRUE(engine::find_all_with_tag("GRUZ").empty());
    EXPECT_FALSE(visible("/KOVR_MAIN/STRELKA"));
    EXPECT_FALSE(visible(std::string(kHud) + "/UI_KUZOV"));
    // Stopping a job this way leaves its marker standing. The tagged object may be a child, so its
    // parent is destroyed when it has one, taking the whole marker along; otherwise the next row
    // could find the old one.
    for (engine::GameObject* m : engine::find_all_with_tag("FINISH_CARGO")) engine::destroy(m->parent() ? m->parent() : m);
    frames(1);
  }
}

// A kind without a load model loads nothing and says so; the job goes on.
TEST_F(CargoJobTest, AKindOutsideTheLoadListLoadsNothing) {
  // One small positive kind, one negative and one far out of range. The warning contains the
  // number, so a message logged for an earlier kind cannot satisfy a later check.
  for (int kind : {8, -1, 1000}) {
    SCOPED_TRACE(kind);
    start({.kind = kind});
    EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, 2);
    EXPECT_TRUE(engine::find_all_with_tag("GRUZ").empty());
    EXPECT_TRUE(engine::log_contains("no load model " + std::to_string(kind), engine::LogLevel::Warning));
    CARGO_MODE::PICKUP_GRUZ = 0;
  }
}

// The tanker's paint follows the kind; other kinds leave it.
TEST_F(CargoJobTest, TankerSkin) {
  auto* tanker = &require<engine::Renderer>("/KOVR_MAIN/KUZOV_MOUNT/TANKER");
  // The order matters: kind 0 has no paint of its own and is expected to keep the chemicals skin
  // that kind 7 has just applied. Moving it elsewhere in the list changes the right answer.
  for (const auto& [kind, skin] : {std::pair{3, "tanker_fuel"}, std::pair{5, "tanker_oil"}, std::pair{6, "tanker_propane"},
                                   std::pair{7, "tanker_chemicals"}, std::pair{0, "tanker_chemicals"}}) {
    SCOPED_TRACE(kind);
    start({.category = 4, .kind = kind, .kuzov = 3});
    EXPECT_EQ(tanker->material()->main_texture(), skin);
    CARGO_MODE::PICKUP_GRUZ = 0;
  }
}

// The contract clock: an hour per accumulated second, counted on 100th frames; late hours go red;
// the hurry panel shows once, at the first check with 2 hours on the road and fewer than 4 left.
TEST_F(CargoJobTest, ContractClockAndHurryPanel) {
  start({.time = 5});
  // Puts the accumulator just short of a full second, so the next hour comes within a few checks
  // instead of after a long wait.
  mode().timer = 0.99f;
  run_until([] { return CARGO_MODE::TIME_ROAD == 1; }, 200, "an hour on the road");
  EXPECT_EQ(CARGO_MODE::TIME, 4);
  EXPECT_FALSE(visible(std::string(kHud) + "/HURRYUP_UI"));
  mode().timer = 0.99f;
  run_until([] { return CARGO_MODE::TIME_ROAD == 2; }, 200, "two hours on the road");
  // 5 hours less 2 leaves 3, which is under 4, and the road count has reached 2, so both
  // conditions hold for the first time. After the first hour neither did: 4 were left and 1 was
  // driven.
  EXPECT_TRUE(visible(std::string(kHud) + "/HURRYUP_UI"));
  click(std::string(kHud) + "/HURRYUP_UI/OK");
  // Both hurry conditions stay true through these five hours, so a panel that could reopen would
  // do so here. The clock passes zero on the way: 5 - 7 = -2.
  for (int h = 3; h <= 7; ++h) {
    mode().timer = 0.99f;
    run_until([h] { return CARGO_MODE::TIME_ROAD == h; }, 200, "another hour");
  }
  EXPECT_FALSE(visible(std::string(kHud) + "/HURRYUP_UI")) << "once per job";
  EXPECT_EQ(CARGO_MODE::TIME, -2);
  EXPECT_EQ(hud_text("/UI_KUZOV/TIME_UI"), "-2:00");
  EXPECT_EQ(require<engine::Text>(std::string(kHud) + "/UI_KUZOV/TIME_UI").color, (engine::Color{1, 0, 0, 1}));

  // The sky's one-hour nudge runs the clock ten times a frame's time on each frame it stands.
  const float before = mode().timer;
  SKY_TIME_MODULE::SET_HOUR = 1;
  frames(1);
  // The nudge is a static that keeps its value, so it is lowered again once the frame has run.
  SKY_TIME_MODULE::SET_HOUR = 0;
  // At ten times the rate, a gain of 0.15 needs a frame longer than 0.015 seconds. At the ordinary
  // rate the same frame would add about a tenth of that.
  EXPECT_GT(mode().timer, before + 0.15f);
}

// An express job's hurry panel waits for fewer than 5 hours after 2 on the road; a mafia job gets its own.
TEST_F(CargoJobTest, HurryPanels) {
  struct Case {
    const char* what;
    bool mafia;
    int express, left, road;
    bool shown;
  };
  // The rows sit on the limits: 4 hours left is enough for an express job but not for a regular
  // one, and one hour on the road is too early even for express.
  for (const Case& c : {Case{"express, 4 left after 2", false, 1, 4, 2, true},
                        Case{"express, 4 left after 1", false, 1, 4, 1, false},
                        Case{"regular, 4 left after 2", false, 0, 4, 2, false},
                        Case{"mafia, 3 left after 2", true, 0, 3, 2, true}}) {
    SCOPED_TRACE(c.what);
    CARGO_MODE::MAFIA_CARGO_ = c.mafia;
    start({.category = c.mafia ? 11 : 1, .time = 13, .express = c.express});
    // Written after start(), since the load step halves express hours and would change a value
    // given in the contract.
    CARGO_MODE::TIME = c.left;
    CARGO_MODE::TIME_ROAD = c.road;
    mode().timer = 0;
    // A run of 100 frames takes in a 100th frame, where the hurry conditions are checked, whatever
    // the frame count was at the start.
    frames(100);
    EXPECT_EQ(visible(std::string(kHud) + "/HURRYUP_UI_MAFIA"), c.shown && c.mafia);
    EXPECT_EQ(visible(std::string(kHud) + "/HURRYUP_UI"), c.shown && !c.mafia);
    // Both panels are hidden by hand so that one opened in this row cannot pass for the next row's
    // result.
    require(std::string(kHud) + "/HURRYUP_UI_MAFIA").set_active(false);
    require(std::string(kHud) + "/HURRYUP_UI").set_active(false);
    CARGO_MODE::PICKUP_GRUZ = 0;
  }
}

// The marker finds its destination by either language on its map; Ozersk takes one of its two points.
TEST_F(CargoJobTest, DeliveryMarkers) {
  EXPECT_NE(cargo::delivery_marker("Ozersk city", false), nullptr);
  // The same Russian name exists on both maps with different English names, so the map flag
  // decides which entry is found. The spelling "Seaport" belongs to the flagged map, hence no
  // match without the flag.
  EXPECT_EQ(cargo::delivery_marker("Морской порт", false)->en, std::string("Sea port"));
  EXPECT_EQ(cargo::delivery_marker("Морской порт", true)->en, std::string("Seaport"));
  EXPECT_EQ(cargo::delivery_marker("Seaport", false), nullptr);
  for (const cargo::DeliveryMarker& m : cargo::delivery_markers()) {
    SCOPED_TRACE(m.en);
    EXPECT_NE(road_place(m.road_place), nullptr);
  }
  const cargo::DeliveryMarker* ozersk = cargo::delivery_marker("г. Озерск", false);
  for (int draw : {0, 1}) {
    // Queued before start(), because the marker's point is drawn during the load step. A draw of 1
    // selects regular2 and 0 selects regular.
    engine::random_queue_int(draw);
    start({.to = "Ozersk city"});
    engine::GameObject& pos = require("/FINISH/BASE_POS");
    const cargo::MarkerPoint& p = draw == 1 ? ozersk->regular2 : ozersk->regular;
    const engine::Vec3 want = cargo::spot_point(ozersk->road_place, p.at);
    EXPECT_LT((pos.transform().position() - want).length(), 0.01f) << draw;
    // The old marker goes first; the next lookup of /FINISH by path might otherwise return the
    // previous draw's position.
    engine::destroy(&require("/FINISH"));
    CARGO_MODE::PICKUP_GRUZ = 0;
    frames(1);
  }
  // A tanker job has its own point in the marker entry, so no draw is queued and neither regular
  // point applies.
  start({.category = 4, .kind = 5, .kuzov = 3, .to = "Ozersk city"});
  const engine::Vec3 tanker = cargo::spot_point(ozersk->road_place, ozersk->tanker.at);
  EXPECT_LT((require("/FINISH/BASE_POS").transform().position() - tanker).length(), 0.01f);
}

// Every category books a snow delivery in its own column, never in the job's before it.
TEST_F(CargoJobTest, SnowDeliveryColumnFollowsTheCategory) {
  MAP_CHANGER::CURRENT_MAP_SNOW = true;
  for (const auto& [category, column] : {std::pair{1, 0}, std::pair{7, 6}, std::pair{9, 7}, std::pair{8, 8},
                                         std::pair{10, 8}, std::pair{11, 8}}) {
    SCOPED_TRACE(category);
    // Column 3 is not expected by any row, so a value left over from an earlier job fails the
    // check. Categories 8, 10 and 11 share column 8, which belongs to no region.
    CARGO_MODE::CURRENT_CATEGORY_SELECT = 3;
    start({.category = category, .to = "Фабрика"});
    EXPECT_EQ(CARGO_MODE::CURRENT_CATEGORY_SELECT, column);
    CARGO_MODE::PICKUP_GRUZ = 0;
  }
  EXPECT_EQ(cargo::region_counter("Фабрика", 8).region, -1) << "the columns of no region count nowhere";
}

// The stop inside the marker: nothing while rolling, then the job ends and the report books the pay at once.
TEST_F(CargoJobTest, StoppingAtTheMarkerEndsTheJobAndPays) {
  GAME::PLAYER_MONEY = 1000;
  // The fixture raises the level to 20; this lowers it because the expected XP depends on the
  // level.
  GAME::PLAYER_LEVEL = 3;
  start({.money = 23450, .to = "v. Stone"});
  engine::GameObject& pos = require("/FINISH/BASE_POS");
  const engine::Vec3 at = pos.transform().position();
  CARGO_MODE::TIME = 3;  // fewer than half the hours left: no time bonus

  // Rolling through at 2 km/h: nothing happens.
  auto& finish = require<CARGO_FINISH>("/FINISH/BASE_POS");
  // The trigger callback is called directly with the speed forced to 2, which tests the rolling
  // case without having to drive through the marker.
  car->speed = 2;
  finish.on_trigger_stay(require<engine::Collider>("/KOVR_MAIN/KOVR_TRIGGER"));
  EXPECT_EQ(CARGO_FINISH::V_FINISH, 0);
  EXPECT_EQ(GAME::CARGO_MODE, 1);

  // The report pauses the world at once, so the truck is set down and the stop awaited.
  ASSERT_TRUE(session().teleport(at.x, at.y + 0.6f, at.z, 0).ok);
  run_until([] { return visible("/Canvas/EVENTS/CARGO_FINISH_UI"); }, 600, "the finish panel");
  EXPECT_EQ(GAME::CARGO_MODE, 0);
  EXPECT_TRUE(visible("/Canvas/EVENTS/CARGO_FINISH_UI"));
  EXPECT_FALSE(car->engineRunning);
  EXPECT_FLOAT_EQ(engine::time_scale(), 0.01f);
  // The contract's 23450 is paid as 23400, the part below a hundred being dropped, and integrity
  // is still full, so nothing more comes off.
  EXPECT_EQ(GAME::PLAYER_MONEY, 1000 + 23400);
  EXPECT_EQ(key_int("PLAYER_MONEY"), 1000 + 23400);
  EXPECT_NEAR(key_float("PLAYER_XP"), 609.0f / 1500.0f, 1e-6f);
  auto& store = engine::stored_settings();
  // Compares positions in the settings' operation log: the save must come after the last write of
  // the money. The fallbacks make a missing save count as 0 and a missing write as the largest
  // unsigned value, so either one fails the test.
  EXPECT_GT(store.last_save_index().value_or(0), store.last_write_index("PLAYER_MONEY").value_or(~0u))
      << "stored at once, not with the next save request";
  EXPECT_EQ(require<engine::Text>("/Canvas/EVENTS/CARGO_FINISH_UI/ALL_XP").text, "609 xp");
  EXPECT_EQ(require<engine::Text>("/Canvas/EVENTS/CARGO_FINISH_UI/BONUS_SPEED").text, "-");
  EXPECT_EQ(require<engine::Text>("/Canvas/EVENTS/CARGO_FINISH_UI/RATING_TEXT").text, "ПРЕВОСХОДНО");
  EXPECT_TRUE(engine::find_all_with_tag("FINISH_CARGO").empty());
  frames(2);
  EXPECT_FLOAT_EQ(mass(), 5000.0f);
}

// A delivery at the top of the range: the balance stops at the int's top, held and stored, never wrapped below 0.
TEST_F(CargoJobTest, APayPastTheTopOfTheRangeStopsThere) {
  // Leaves room for 647 more before the int limit, far less than the 23400 the delivery pays.
  GAME::PLAYER_MONEY = 2147483000;
  GAME::PLAYER_LEVEL = 3;
  start({.money = 23450, .to = "v. Stone"});
  const engine::Vec3 at = require("/FINISH/BASE_POS").transform().position();
  CARGO_MODE::TIME = 3;  // fewer than half the hours left: no time bonus
  ASSERT_TRUE(session().teleport(at.x, at.y + 0.6f, at.z, 0).ok);
  run_until([] { return visible("/Canvas/EVENTS/CARGO_FINISH_UI"); }, 600, "the finish panel");
  // A search anchored at position 0 is a starts-with test, and the trailing space rules out a
  // longer number. The report still names the full pay although the balance can take just part of
  // it.
  EXPECT_EQ(require<engine::Text>("/Canvas/EVENTS/CARGO_FINISH_UI/ALL_MONEY").text.rfind("23400 ", 0), 0u);
  EXPECT_EQ(GAME::PLAYER_MONEY, 2147483647);
  EXPECT_EQ(key_int("PLAYER_MONEY"), 2147483647);
}

// The pay of the report, line by line.
TEST(CargoPay, Lines) {
  // Rows are filled by position, so the order of these fields is part of the table. Fields of the
  // wanted Pay that a row leaves out keep their defaults and are still compared.
  struct Case {
    const char* what;
    int percent, money, level, time, max_time, road, km;
    int express, heavy, danger, fragile;
    bool mafia;
    cargo::Pay want;
  };
  // The rows fix rates and limits. Integrity scales the rounded pay: 23400 * 57 / 100 = 13338.
  // Four late hours cost 2000, or 500 each. The time bonus is 70 per hour left, and 4 of 9 still
  // earns it while 3 does not, so half of 9 counts as 4. Over 37 km, heavy, danger and fragile add
  // 100, 250 and 150 per km. At 10000000 km the danger money is capped first, and its XP follows
  // from the capped amount: 2147483647 / 30 = 71582788.
  const Case cases[] = {
      {"the example", 100, 23450, 3, 3, 9, 6, 0, 0, 0, 0, 0, false, {.main_money = 23400, .main_xp = 609, .all_money = 23400, .all_xp = 609}},
      {"integrity 57", 57, 23450, 3, 3, 9, 6, 0, 0, 0, 0, 0, false, {.main_money = 13338, .main_xp = 609, .all_money = 13338, .all_xp = 609}},
      {"mafia 30000", 100, 30000, 3, 2, 9, 7, 10, 0, 1, 1, 1, true, {.main_money = 30000, .main_xp = 300, .all_money = 30000, .all_xp = 300}},
      {"express 4 late", 100, 10000, 0, -4, 9, 8, 0, 1, 0, 0, 0, false,
       {.main_money = 10000, .main_xp = 270, .fine = -2000, .late = true, .all_money = 8000, .all_xp = 270}},
      {"express rush", 100, 10000, 0, 6, 13, 5, 0, 1, 0, 0, 0, false,
       {.main_money = 10000, .main_xp = 270, .rush_money = 600, .rush_xp = 15, .all_money = 10600, .all_xp = 285}},
      {"time bonus, 5 of 9 left", 100, 10000, 0, 5, 9, 4, 0, 0, 0, 0, 0, false,
       {.main_money = 10000, .main_xp = 270, .time_money = 350, .time_xp = 17, .all_money = 10350, .all_xp = 287}},
      {"time bonus, 4 of 9 left", 100, 10000, 0, 4, 9, 5, 0, 0, 0, 0, 0, false,
       {.main_money = 10000, .main_xp = 270, .time_money = 280, .time_xp = 14, .all_money = 10280, .all_xp = 284}},
      {"3 of 9 left", 100, 10000, 0, 3, 9, 6, 0, 0, 0, 0, 0, false, {.main_money = 10000, .main_xp = 270, .all_money = 10000, .all_xp = 270}},
      {"heavy, dangerous, fragile over 37 km", 100, 10000, 0, 3, 9, 6, 37, 0, 1, 1, 1, false,
       {.main_money = 10000, .main_xp = 270, .heavy_money = 3700, .heavy_xp = 123, .danger_money = 9250,
        .danger_xp = 308, .fragile_money = 5550, .fragile_xp = 185, .all_money = 28500, .all_xp = 886}},
      {"a contract worth nothing", 100, 0, 0, 6, 9, 3, 0, 0, 0, 0, 0, false,
       {.main_money = 0, .main_xp = 20, .time_money = 420, .time_xp = 21, .all_money = 420, .all_xp = 41}},
      {"a danger bonus past the int range stops at its top", 100, 10000, 0, 3, 9, 6, 10000000, 0, 1, 1, 1, false,
       {.main_money = 10000, .main_xp = 270, .heavy_money = 1000000000, .heavy_xp = 33333333,
        .danger_money = 2147483647, .danger_xp = 71582788, .fragile_money = 1500000000, .fragile_xp = 50000000,
        .all_money = 2147483647, .all_xp = 154916391}},
      {"a fine past the bottom of the range", 100, 10000, 0, -100000000, 9, 6, 0, 1, 0, 0, 0, false,
       {.main_money = 10000, .main_xp = 270, .fine = -2147483647 - 1, .late = true, .all_money = -2147473648,
        .all_xp = 270}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // delivery_pay() takes just the level as an argument and reads the rest from these statics.
    // Each one is rewritten per row, so no row inherits a value from the one before.
    CARGO_MODE::CARGO_PERCENT = c.percent;
    CARGO_MODE::MONEY = c.money;
    CARGO_MODE::TIME = c.time;
    CARGO_MODE::MAX_TIME = c.max_time;
    CARGO_MODE::TIME_ROAD = c.road;
    CARGO_MODE::PROBEG = c.km;
    CARGO_MODE::CARGO_BONUS_SPEED = c.express;
    CARGO_MODE::CARGO_BONUS_HEIGHT = c.heavy;
    CARGO_MODE::CARGO_BONUS_DANGER = c.danger;
    CARGO_MODE::CARGO_BONUS_XRUPK = c.fragile;
    CARGO_MODE::MAFIA_CARGO_ = c.mafia;
    const cargo::Pay p = cargo::delivery_pay(c.level);
    EXPECT_EQ(p.main_money, c.want.main_money);
    EXPECT_EQ(p.main_xp, c.want.main_xp);
    EXPECT_EQ(p.fine, c.want.fine);
    EXPECT_EQ(p.late, c.want.late);
    EXPECT_EQ(p.time_money, c.want.time_money);
    EXPECT_EQ(p.time_xp, c.want.time_xp);
    EXPECT_EQ(p.rush_money, c.want.rush_money);
    EXPECT_EQ(p.rush_xp, c.want.rush_xp);
    EXPECT_EQ(p.heavy_money, c.want.heavy_money);
    EXPECT_EQ(p.heavy_xp, c.want.heavy_xp);
    EXPECT_EQ(p.danger_money, c.want.danger_money);
    EXPECT_EQ(p.danger_xp, c.want.danger_xp);
    EXPECT_EQ(p.fragile_money, c.want.fragile_money);
    EXPECT_EQ(p.fragile_xp, c.want.fragile_xp);
    EXPECT_EQ(p.all_money, c.want.all_money);
    EXPECT_EQ(p.all_xp, c.want.all_xp);
  }
  engine::reset_engine();
}

// Stars and words at their edges, both languages.
TEST(CargoPay, Rating) {
  struct Case {
    int percent, stars;
    const char* ru;
    const char* en;
  };
  // A star stands for a full 20 percent: 19 gives 0, 20 gives 1, 79 gives 3 and 99 gives 4, so the
  // fifth star needs an undamaged 100.
  for (const Case& c : {Case{0, 0, "УЖАСНО", "HORRIBLE"}, Case{19, 0, "УЖАСНО", "HORRIBLE"}, Case{20, 1, "ПЛОХО", "BADLY"},
                        Case{57, 2, "УДОВЛЕТВОРИТЕЛЬНО", "SATISFACTORILY"}, Case{79, 3, "НОРМАЛЬНО", "NORMAL"},
                        Case{99, 4, "ОТЛИЧНО", "NICE"}, Case{100, 5, "ПРЕВОСХОДНО", "EXCELLENT"}}) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(cargo::rating_stars(c.percent), c.stars);
    EXPECT_STREQ(cargo::rating_word(c.percent, true), c.ru);
    EXPECT_STREQ(cargo::rating_word(c.percent, false), c.en);
  }
}

// The region counters of snow deliveries by destination and column.
TEST(CargoPay, RegionCounters) {
  struct Case {
    const char* to;
    int column, region, index;
  };
  // Destination and column together decide the region: "Weather station" counts in column 1 but
  // not in column 2. Where a region exists, the index is the column plus one, as in column 7
  // giving 8.
  for (const Case& c : {Case{"Метеостанция", 7, 3, 8}, Case{"Weather station", 1, 4, 2}, Case{"Weather station", 2, -1, 0},
                        Case{"Seaport", 0, 3, 1}, Case{"Морской порт", 7, 3, 8}, Case{"Фабрика", 7, -1, 0},
                        Case{"Factory", 6, 5, 7}, Case{"OilField \" Russian\"", 5, 2, 6}, Case{"с. Приморское", 0, -1, 0},
                        Case{"Northern village", 7, 1, 8}, Case{"г. Озерск", 1, -1, 0}}) {
    SCOPED_TRACE(std::string(c.to) + " " + std::to_string(c.column));
    const cargo::RegionCounter r = cargo::region_counter(c.to, c.column);
    EXPECT_EQ(r.region, c.region);
    // A region of -1 means the delivery is not counted, so the index has no meaning there and the
    // 0 in those rows is never compared.
    if (c.region >= 0) {
      EXPECT_EQ(r.index, c.index);
    }
  }
}

}  // namespace
}  // namespace kovr
