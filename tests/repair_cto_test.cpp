// The repair page at a station in "CARRER": prices in floats by the eloquence skill, the total and the money rule,
// a repair that raises the ticked parts together and pays for each as it ends, the headlights, the bars' colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/repair_cto.h"
#include "tests/repair_station_fixture.h"
#include "truck_world/brake_.h"
#include "truck_world/damage_system.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/vtx_lights.h"

namespace kovr {
namespace {

enum Row { Engine, Body, Steering, Lights, Brakes, Gearbox, Wipers, HandBrake, kRows };
constexpr const char* kRowNames[kRows] = {"ENGINE", "KUZOV", "RUL", "LIGHT", "BRAKE", "KPP", "DVORN", "HANDBRAKE"};
constexpr const char* kRepairButton = "/CTO_UI/CTO_REPAIR_UI/REPAIR_BUTTON";
constexpr const char* kMarkAll = "/CTO_UI/CTO_REPAIR_UI/MARKALL_BUTTON";
constexpr const char* kCancel = "/CTO_UI/CTO_REPAIR_UI/OTMENA_BUTTON";

float* level_of(Row r) {
  float* levels[kRows] = {&DAMAGE_SYSTEM::ENGINE_LEVEL, &DAMAGE_SYSTEM::KUZOV_LEVEL, &DAMAGE_SYSTEM::RUL_LEVEL,
                          &DAMAGE_SYSTEM::LIGHTS_LEVEL, &DAMAGE_SYSTEM::BRAKE_LEVEL, &DAMAGE_SYSTEM::GEAR_LEVEL,
                          &DAMAGE_SYSTEM::DVORN_LEVEL,  &BRAKE_::DAMAGED};
  return levels[r];
}

std::string widget(Row r, const char* suffix) {
  return std::string(kCtoRepair) + "/" + kRowNames[r] + "/" + kRowNames[r] + suffix;
}

class RepairPageTest : public RepairStationFixture {
 protected:
  void SetUp() override {
    RepairStationFixture::SetUp();
    start();
    open_station(CtoStation::Summer1);
    page = &require<REPAIR_CTO>(kCtoRepair);
  }
  // Every part new but the ones given, then the page opened afresh.
  void open_with(const std::vector<std::pair<Row, float>>& worn) {
    for (int r = 0; r < kRows; ++r) *level_of(static_cast<Row>(r)) = 1;
    for (const auto& [row, level] : worn) *level_of(row) = level;
    zone("CTO_OZERSK").BACK_MAIN();
    click("/CTO_UI/CTO_MAIN_UI/REPAIR_PAGE");
  }
  engine::Toggle& tick_box(Row r) { return require<engine::Toggle>(widget(r, "_TOGGLE")); }
  // The driver's tick, then frames up to and with the next 5th-frame refresh.
  void tick(Row r) {
    tick_box(r).set_is_on(true);
    past_frame_divisible_by(5);
  }
  void past_frame_divisible_by(int n) {
    do frames(1);
    while (engine::frame_count() % n != 0);
  }
  static bool usable(const std::string& path) { return require<engine::Selectable>(path).interactable; }

  REPAIR_CTO* page = nullptr;
};

// 32-bit float prices by the skill, each truncated to whole roubles before the sum.
TEST_F(RepairPageTest, PricesByEloquenceInFloatsTruncatedBeforeTheSum) {
  struct Case {
    const char* what;
    std::vector<std::pair<Row, float>> worn;
    int eloquence;
    int total;
  };
  const Case cases[] = {
      {"engine 0.37", {{Engine, 0.37f}}, 0, 2520},
      {"engine 0.37, skill 1", {{Engine, 0.37f}}, 1, 2520},
      {"engine 0.37, skill 2", {{Engine, 0.37f}}, 2, 2890},
      {"engine 0.37, skill 3", {{Engine, 0.37f}}, 3, 2890},
      {"engine 0.5", {{Engine, 0.5f}}, 0, 2000},
      {"engine 0.5, skill 2: dearer with the skill", {{Engine, 0.5f}}, 2, 2500},
      {"engine broken", {{Engine, 0}}, 0, 4000},
      {"engine broken, skill 2", {{Engine, 0}}, 2, 4000},
      {"body 0.333 and wipers 0.3333: 2334.5 + 666.7", {{Body, 0.333f}, {Wipers, 0.3333f}}, 0, 3000},
      {"hand brake 0.25, skill 2", {{HandBrake, 0.25f}}, 2, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GAME::PLAYER_XP_ELOQ = c.eloquence;
    open_with(c.worn);
    EXPECT_EQ(page->ITOG, 0) << "nothing ticked on opening";
    for (const auto& [row, level] : c.worn) tick(row);
    EXPECT_EQ(page->ITOG, c.total);
    EXPECT_EQ(text("/CTO_UI/CTO_REPAIR_UI/ITOG_"), std::to_string(c.total) + " Руб");
  }
  EXPECT_FLOAT_EQ(repair_price(1000, 500, 0.3333f, 0), 666.7f);
}

// Money equal to the total allows the repair; a rouble less does not.
TEST_F(RepairPageTest, MoneyMustCoverTheTotal) {
  open_with({{Engine, 0.5f}});
  tick(Engine);
  for (const int money : {2000, 1999, 2000}) {
    GAME::PLAYER_MONEY = money;
    frames(1);
    EXPECT_EQ(usable(kRepairButton), money >= 2000) << money;
  }
}

// Nothing worn: no tick box, no mark-all, a total of 0 and no repair.
TEST_F(RepairPageTest, AllNewOffersNothing) {
  open_with({});
  frames(6);
  for (int r = 0; r < kRows; ++r) EXPECT_FALSE(usable(widget(static_cast<Row>(r), "_TOGGLE"))) << kRowNames[r];
  EXPECT_FALSE(usable(kMarkAll));
  EXPECT_FALSE(usable(kRepairButton));
  EXPECT_EQ(page->ITOG, 0);
}

// Two parts at 0.2 and 0.8 rise together: the second ends after about 1.14 s of game time and is paid for then,
// the first after about 4.74 s; the repair ends on the frame after. Nothing can be pressed meanwhile.
TEST_F(RepairPageTest, TickedPartsRiseTogetherAndArePaidAsEachEnds) {
  GAME::PLAYER_MONEY = 5000;
  open_with({{Engine, 0.2f}, {Body, 0.8f}, {Wipers, 0.5f}});
  tick(Engine);
  tick(Body);
  EXPECT_EQ(page->ITOG, 3200 + 700);
  engine::stored_settings().save();
  click(kRepairButton);
  const double started = engine::time() - engine::delta_time();
  EXPECT_TRUE(page->REPAIR_);
  EXPECT_EQ(text("/CTO_UI/CTO_REPAIR_UI/STATUS_"), "Ремонт");
  EXPECT_TRUE(require<engine::AudioSource>(kCtoRepair).enabled());
  for (const char* p : {kRepairButton, kMarkAll, kCancel}) EXPECT_FALSE(usable(p)) << p;
  EXPECT_FALSE(usable(widget(Wipers, "_TOGGLE")));
  EXPECT_EQ(engine::click(&require(kMarkAll)), engine::ClickResult::NotInteractable);

  double body_done = 0, engine_done = 0;
  bool ended_on_next_frame = false;
  run_until(
      [&] {
        if (!body_done && DAMAGE_SYSTEM::KUZOV_LEVEL == 1) {
          body_done = engine::time() - started;
          EXPECT_EQ(GAME::PLAYER_MONEY, 5000 - 700) << "the body is paid for when it ends";
          EXPECT_LT(DAMAGE_SYSTEM::ENGINE_LEVEL, 1);
          EXPECT_NEAR(DAMAGE_SYSTEM::ENGINE_LEVEL, 0.2f + 0.19f, 0.01f) << "the engine rose alongside";
          EXPECT_EQ(page->ITOG, 3200);
          EXPECT_FLOAT_EQ(key_float("KUZOV_LEVEL_"), 1.0f);
        }
        if (!engine_done && DAMAGE_SYSTEM::ENGINE_LEVEL == 1) {
          engine_done = engine::time() - started;
          EXPECT_EQ(GAME::PLAYER_MONEY, 5000 - 700 - 3200);
          EXPECT_TRUE(page->REPAIR_) << "still running on the frame its last part ended";
          frames(1);
          ended_on_next_frame = !page->REPAIR_;
          return true;
        }
        return false;
      },
      600, "both parts repaired");
  const double frame = engine::delta_time();
  EXPECT_NEAR(body_done, 1.14, 2 * frame);
  EXPECT_NEAR(engine_done, 4.74, 2 * frame);
  EXPECT_TRUE(ended_on_next_frame);
  EXPECT_EQ(text("/CTO_UI/CTO_REPAIR_UI/STATUS_"), "Ожидание");
  EXPECT_FALSE(require<engine::AudioSource>(kCtoRepair).enabled());
  EXPECT_EQ(text(widget(Engine, "_PERCENT")), "100 %");
  EXPECT_FLOAT_EQ(require<engine::Image>(widget(Engine, "_LINE")).fill_amount, 1);
  EXPECT_FALSE(tick_box(Engine).is_on);
  EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::DVORN_LEVEL, 0.5f) << "not ticked";
  EXPECT_FLOAT_EQ(key_float("ENGINE_LEVEL_"), 1.0f);
  EXPECT_TRUE(engine::stored_settings().has_unsaved_writes()) << "saved when the driver leaves";
  EXPECT_TRUE(usable(kCancel));
  EXPECT_TRUE(visible("/UI/CANVAS/CAR_LEVEL_OBJ")) << "the wear panel shows the repaired parts";
}

// A part ticked just before the press is paid for, although no refresh has priced it yet.
TEST_F(RepairPageTest, APartTickedJustBeforeThePressIsPaidFor) {
  open_with({{Engine, 0.5f}, {Wipers, 0.5f}});
  GAME::PLAYER_MONEY = 10000;
  tick(Engine);
  ASSERT_EQ(page->ITOG, 2000);
  tick_box(Wipers).set_is_on(true);
  click(kRepairButton);
  run_until([&] { return !page->REPAIR_; }, 600, "the repair");
  EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::DVORN_LEVEL, 1);
  EXPECT_EQ(GAME::PLAYER_MONEY, 10000 - 2000 - 500);
}

// Mark-all ticks every worn part and leaves the new ones; a repair of the headlights mends broken glass.
TEST_F(RepairPageTest, MarkAllAndTheHeadlights) {
  VTX_CarControllerV3::DESTROY_FARA = 1;
  VTX_Lights::play_destr = 2;
  open_with({{Lights, 0}, {HandBrake, 0.9f}});
  tick_box(HandBrake).set_is_on(true);
  click(kMarkAll);
  for (int r = 0; r < kRows; ++r)
    EXPECT_EQ(tick_box(static_cast<Row>(r)).is_on, r == Lights || r == HandBrake) << kRowNames[r];
  past_frame_divisible_by(5);
  GAME::PLAYER_MONEY = page->ITOG;
  frames(1);
  click(kRepairButton);
  run_until([&] { return !page->REPAIR_; }, 600, "the repair");
  EXPECT_EQ(GAME::PLAYER_MONEY, 0);
  EXPECT_EQ(VTX_CarControllerV3::DESTROY_FARA, 0);
  past_frame_divisible_by(25);
  frames(1);
  EXPECT_EQ(VTX_Lights::play_destr, 0);
  EXPECT_EQ(require<engine::Renderer>("/KOVR_MAIN/LIGHT1").shared_material()->name, "FARA_NORM");
  EXPECT_FLOAT_EQ(BRAKE_::DAMAGED, 1);
  EXPECT_FLOAT_EQ(key_float("HAND_BRAKE_"), 1.0f);
}

// Every 50th frame the bars take their colour: the engine's has a red band, the others only yellow and white.
TEST_F(RepairPageTest, BarColourBands) {
  constexpr engine::Color red{1, 0, 0, 0.85f}, yellow{1, 1, 0, 0.85f}, white{1, 1, 1, 0.85f};
  struct Case {
    Row row;
    float level;
    engine::Color colour;
  };
  const Case cases[] = {
      {Engine, 0.2f, red},  {Engine, 0.3f, yellow}, {Engine, 0.5f, white},
      {Body, 0.2f, yellow}, {Body, 0.5f, white},    {HandBrake, 0.1f, yellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kRowNames[c.row]) + " " + std::to_string(c.level));
    open_with({{c.row, c.level}});
    past_frame_divisible_by(50);
    EXPECT_EQ(require<engine::Image>(widget(c.row, "_LINE")).color, c.colour);
  }
}

}  // namespace
}  // namespace kovr
