// The fuel stations of the driving scene: buying fuel litre by litre, the end of a fill, the repair closure, the burnt state and the price at departure.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/report_achievement.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "services_garage/benzin_service.h"
#include "tests/service_fixture.h"

namespace kovr {
namespace {

constexpr const char* kStation = "/FUEL_STATIONS/AZS_HOME";
constexpr const char* kStop = "/UI/CANVAS/STOP_ENGINE_AZS";
constexpr const char* kPanel = "/UI/CANVAS/ZAPRKAVKA_UI";
constexpr const char* kRepairPanel = "/UI/CANVAS/ZAPRAVKA_REMONT_UI";
constexpr const char* kFill = "/UI/CANVAS/ZAPRKAVKA_UI/ZAPR_BUTTON";
constexpr const char* kCancel = "/UI/CANVAS/ZAPRKAVKA_UI/OTMENA_BUT2";
constexpr const char* kLeave = "/UI/CANVAS/ZAPRKAVKA_UI/OTMENA_BUT";

class FuelStationTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    load_driving();
    station = &require<BENZIN_SERVICE>(kStation);
    GAME::BENZIN_ALL = 175;
    GAME::BENZIN_DOUBLEBAK = 0;
  }
  void park(bool at_station) { ServiceFixture::park(*station, at_station); }
  void drive_in() {
    park(true);
    run_until([] { return visible(kStop); }, 300, "the stop-engine button");
  }
  void open_panel(int repair_draw = 0) {
    drive_in();
    engine::random_queue_int(repair_draw);
    click(kStop);
  }
  std::string text(const char* name) {
    return require<engine::Text>(std::string(kPanel) + "/" + name).text;
  }
  int full_tank_reports() {
    auto a = engine::game_services::achievement(std::string(achievement_id(AchievementRole::FullTank)));
    return a ? a->reports : 0;
  }

  BENZIN_SERVICE* station = nullptr;
};

// Money for exactly one litre buys one and stops with the thanks; one litre short of full ends full, with the achievement.
TEST_F(FuelStationTest, FillEndsOnMoneyOrFullTank) {
  struct Case {
    const char* what;
    const char* language;
    int money_litres, fuel;
    int litres;
    bool achievement;
    const char* done;
  };
  const Case cases[] = {
      {"money for one litre", "RUSSIAN", 1, 100, 1, false, "Готово"},
      {"174 of 175", "ENGLISH", 50, 174, 1, true, "Complete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GAME::LANGUAGE = c.language;
    GAME::BENZIN_CURRENT = c.fuel;
    open_panel();
    ASSERT_TRUE(visible(kPanel));
    const int price = station->LITR_COST_;
    GAME::PLAYER_MONEY = price * c.money_litres;
    const int reports = full_tank_reports();
    click(kFill);
    EXPECT_EQ(station->ZAPRAVKA_NOW, 1);
    run_until([&] { return station->ZAPRAVKA_NOW == 0; }, 600, "the end of the fill");
    EXPECT_EQ(GAME::BENZIN_CURRENT, c.fuel + c.litres);
    EXPECT_EQ(GAME::PLAYER_MONEY, price * (c.money_litres - c.litres));
    EXPECT_GE(GAME::PLAYER_MONEY, 0);
    EXPECT_EQ(full_tank_reports() > reports, c.achievement);
    EXPECT_EQ(text("OTMENA_BUT2/OTMENA_TEXT"), c.done);
    EXPECT_EQ(text("WELCOME_TEXT"), std::string(c.language) == "RUSSIAN"
                                        ? "Спасибо за выбор нашей АЗС! Удачного пути!"
                                        : "Thank you for choosing our gas station! Have a good day!");
    EXPECT_TRUE(visible(kCancel));
    EXPECT_FALSE(visible(kFill));
    // A second fill with the money gone or the tank full does nothing.
    station->ZAPRAVKA();
    EXPECT_EQ(station->ZAPRAVKA_NOW, 0);
    click(kCancel);
    EXPECT_FALSE(visible(kPanel));
    EXPECT_FALSE(GAME::BLUR_UI);
    park(false);
  }
}

// Filling runs at ten litres a second of game time but never more than one litre a frame.
TEST_F(FuelStationTest, OneLitreAFrameAtMost) {
  GAME::BENZIN_CURRENT = 10;
  open_panel();
  GAME::PLAYER_MONEY = 100000;
  click(kFill);
  const int before = GAME::BENZIN_CURRENT;
  seconds(2);
  EXPECT_NEAR(GAME::BENZIN_CURRENT - before, 17, 3) << "about ten litres a second";
  engine::set_frame_interval(0.5f);
  const int fuel = GAME::BENZIN_CURRENT;
  frames(1);
  EXPECT_EQ(GAME::BENZIN_CURRENT, fuel + 1);
  engine::set_frame_interval(1.0f / 60);
  // The cancel stops the fill and keeps the panel open for another.
  click(kCancel);
  EXPECT_EQ(station->ZAPRAVKA_NOW, 0);
  EXPECT_TRUE(visible(kPanel));
  EXPECT_TRUE(visible(kFill));
  EXPECT_TRUE(GAME::BLUR_UI);
  const int stopped = GAME::BENZIN_CURRENT;
  frames(30);
  EXPECT_EQ(GAME::BENZIN_CURRENT, stopped);
  click(kLeave);
  EXPECT_FALSE(visible(kPanel));
  EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
}

// A closed station: the under-repair panel, and a press during the repair starts its time again.
TEST_F(FuelStationTest, RepairClosureRestartsOnReturn) {
  engine::random_queue_int(1);
  engine::random_queue_int(50);
  drive_in();
  click(kStop);
  EXPECT_TRUE(visible(kRepairPanel));
  EXPECT_FALSE(visible(kPanel));
  EXPECT_NEAR(station->REMONT_TIME, 50, 0.1f);
  click("/UI/CANVAS/ZAPRAVKA_REMONT_UI/OTMENA_BUT");
  EXPECT_FALSE(visible(kRepairPanel));
  const double start = engine::time();
  seconds(10);
  EXPECT_NEAR(station->REMONT_TIME, 50 - (engine::time() - start), 0.05);
  park(false);
  drive_in();
  engine::random_queue_int(61);
  click(kStop);
  EXPECT_TRUE(visible(kRepairPanel));
  EXPECT_NEAR(station->REMONT_TIME, 61, 0.1f);
}

// The shared burnt state: red zone, no button, the burnt building; each loaded station lowers it.
TEST_F(FuelStationTest, BurntStateFadesFasterWithMoreStations) {
  auto stations = engine::find_components<BENZIN_SERVICE>();
  ASSERT_GE(stations.size(), 3u);
  // Game seconds from 1 to the end of the burnt state with `loaded` stations stepping.
  auto time_to_end = [&](std::size_t loaded) {
    for (std::size_t i = 0; i < stations.size(); ++i) stations[i]->set_enabled(i < loaded);
    BENZIN_SERVICE::BLOW_ = 1;
    const double start = engine::time();
    run_until([] { return BENZIN_SERVICE::BLOW_ == 0; }, 3000, "the end of the burnt state");
    return engine::time() - start;
  };
  drive_in();
  BENZIN_SERVICE::BLOW_ = 1;
  frames(2);
  EXPECT_FALSE(visible(kStop));
  EXPECT_EQ(require<engine::SpriteRenderer>(std::string(kStation) + "/SPR1").color, kZoneRed);
  EXPECT_EQ(station->GAS_STATION_MAT->main_texture(), "gas_station_burnt");
  const double one = time_to_end(1);
  const double three = time_to_end(3);
  EXPECT_NEAR(one, 27, 0.1);
  EXPECT_NEAR(one / three, 3.0, 0.05);
  EXPECT_EQ(station->GAS_STATION_MAT->main_texture(), "gas_station");
  for (auto* s : stations) s->set_enabled(true);
  frames(2);
  EXPECT_TRUE(visible(kStop));
  // A burnt state ended from outside (a sector reset) mends the building too.
  BENZIN_SERVICE::BLOW_ = 5;
  frames(1);
  BENZIN_SERVICE::BLOW_ = 0;
  frames(1);
  EXPECT_EQ(station->GAS_STATION_MAT->main_texture(), "gas_station");
}

// Leaving: a new price with chance 1 in 6; the fill timer is off with the truck away.
TEST_F(FuelStationTest, PriceRerollsAtDeparture) {
  struct Case {
    int draw, new_price;
    bool changes;
  };
  for (const Case& c : {Case{1, 33, true}, Case{4, 21, false}}) {
    SCOPED_TRACE(c.draw);
    drive_in();
    const int price = station->LITR_COST_;
    engine::random_queue_int(c.draw);
    engine::random_queue_int(c.new_price);
    park(false);
    EXPECT_EQ(station->cost_rnd, c.draw);
    EXPECT_EQ(station->LITR_COST_, c.changes ? c.new_price : price);
    EXPECT_EQ(station->ZAPR, -1);
    engine::random_clear_queue();
  }
}

}  // namespace
}  // namespace kovr
