// The cargo base through the driving scene: the zone gate, the first-cargo notice, the pick-ups by place code, the refresh countdown and the close of a delivery.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cargo_career/base_service.h"
#include "cargo_career/cargo_manager.h"
#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "platform/game_services.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "services_garage/mafia_service_.h"
#include "services_garage/service_point.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/mission_manager.h"
#include "tests/cargo_road_fixture.h"
#include "truck_world/vtx_camera.h"

namespace kovr {
namespace {

class CargoBaseTest : public CargoRoad {
 protected:
  engine::Color zone_colour(int code) { return require<engine::SpriteRenderer>(base_path(code) + "/SPR1").color; }
};

// Who the zone answers: story task 1 done, no job, no modal panel; a chase only reddens it; a
// story task hides the button yet the base still takes the truck's stop.
TEST_F(CargoBaseTest, ZoneGate) {
  struct Case {
    const char* what;
    int task1, cargo_mode;
    bool blur, chase, mission;
    bool reacts, button;
  };
  const Case cases[] = {
      {"open", 1, 0, false, false, false, true, true},
      {"story task 1 not done", 0, 0, false, false, false, false, false},
      {"a job running", 1, 1, false, false, false, false, false},
      {"a modal panel open", 1, 0, true, false, false, false, false},
      {"a chase", 1, 0, false, true, false, true, true},
      {"a story task running", 1, 0, false, false, true, true, false},
  };
  park_at_base(3);
  CARGO_MODE::CARGO_PERCENT = 100;  // a job under way, not one failing
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::stored_settings().set_int("ZADANIE_1", c.task1);
    GAME::CARGO_MODE = c.cargo_mode;
    GAME::BLUR_UI = c.blur;
    DPS_PATRUL::CHASE = c.chase;
    MISSION_MANAGER::IN_MISSION = c.mission;
    BASE_SERVICE::CURRENT_PLACE = 0;
    require<engine::SpriteRenderer>(base_path(3) + "/SPR1").color = kZoneLeft;
    require(kBaseStop).set_active(false);
    frames(3);
    EXPECT_EQ(visible(kBaseStop), c.button);
    EXPECT_EQ(BASE_SERVICE::CURRENT_PLACE, c.reacts ? 3 : 0);
    EXPECT_EQ(zone_colour(3), !c.reacts ? kZoneLeft : c.chase ? kZoneRed : kZoneGreen);
  }
}

// The first visit ever shows the notice and keeps the engine running; accepting it opens the board.
TEST_F(CargoBaseTest, FirstVisitShowsTheNoticeThenTheBoard) {
  engine::stored_settings().set_int("FIRST_GRUZ", 0);
  park_at_base(1);
  ASSERT_TRUE(visible(kBaseStop));
  car->engineRunning = true;
  click(kBaseStop);
  EXPECT_TRUE(visible("/Canvas/EVENTS/FIRTS_GRUZ_UI"));
  EXPECT_FALSE(visible(kPanel));
  EXPECT_FALSE(visible(kBaseStop));
  EXPECT_EQ(BASE_SERVICE::V_BASE, 0);
  click("/Canvas/EVENTS/FIRTS_GRUZ_UI/ACCEPT");
  EXPECT_EQ(key_int("FIRST_GRUZ"), 1);
  EXPECT_TRUE(visible(kPanel));
  EXPECT_TRUE(visible(page(1)));
  EXPECT_TRUE(GAME::BLUR_UI);
  EXPECT_EQ(BASE_SERVICE::V_BASE, 1);
  EXPECT_TRUE(car->engineRunning) << "the notice's accept does not stop the engine";
  EXPECT_EQ(require<engine::Text>(std::string(kPanel) + "/WELCOME_TEXT").text.find("DIVIZ OVAVA") != std::string::npos,
            true);
}

// Each base offers its own categories: its entries and info boxes show, the others do not.
TEST_F(CargoBaseTest, TheBoardShowsTheBaseCategories) {
  open_base(4);  // North oilfield: bulk, fuel, furniture, building materials
  for (int c = 1; c <= 10; ++c) {
    SCOPED_TRACE(c);
    const bool offered = c == 1 || c == 4 || c == 5 || c == 9;
    EXPECT_EQ(visible(std::string(kPanel) + "/CATEGORIES/CAT_" + std::to_string(c)), offered);
    EXPECT_EQ(visible(std::string(kPanel) + "/INFO/INFO_" + std::to_string(c)), offered);
  }
  click(std::string(kPanel) + "/CATEGORIES/CAT_4");
  EXPECT_TRUE(visible(page(4)));
  EXPECT_FALSE(visible(page(1)));
}

// A regular pick-up puts the truck at the loading bay of the base's code and writes its origin
// name in the language of the moment; a code without a bay leaves both alone.
TEST_F(CargoBaseTest, PickupByPlaceCode) {
  struct Case {
    int code;
    const char* ru;
    const char* en;
  };
  const Case cases[] = {
      {1, "с.Нижнегорское", "v. Nizhnegorskoye"}, {2, "г. Южный", "South city"},
      {3, "г. Озерск", "Ozersk city"},             {4, "Месторождение Северное", "North oilfield"},
      {5, "Морской порт", "Sea port"},             {6, "Медвежья гора", "Bear mountain"},
      {9, "Карьер \"Дружба\"", "Career"},          {10, "с. Каменное", "v. Stone"},
      {99, "г. Ноябрьск", "с. Noyabrsk"},          {7, nullptr, nullptr},
  };
  for (const bool russian : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.code) + (russian ? " ru" : " en"));
      GAME::LANGUAGE = russian ? "RUSSIAN" : "ENGLISH";
      CARGO_MODE::GRUZ_OTKUDA = "unchanged";
      GAME::CARGO_MODE = 0;
      BASE_SERVICE::CURRENT_PLACE = c.code;
      const engine::Vec3 before = truck->transform().position();
      base(1).PICKUP_GRUZ();
      EXPECT_EQ(GAME::CARGO_MODE, 1);
      EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, 1);
      const engine::Vec3 at = truck->transform().position();
      if (!c.ru) {
        EXPECT_EQ(CARGO_MODE::GRUZ_OTKUDA, "unchanged");
        EXPECT_LT((at - before).length(), 0.01f);
        continue;
      }
      EXPECT_EQ(CARGO_MODE::GRUZ_OTKUDA, russian ? c.ru : c.en);
      const auto bay = BASE_SERVICE::loading_bay(c.code);
      ASSERT_TRUE(bay.has_value());
      EXPECT_LT((at - bay->position).length(), 0.01f);
      const float heading = truck->transform().euler_angles().y;
      EXPECT_NEAR(std::remainder(heading - bay->heading, 360.0f), 0.0f, 0.1f);
      EXPECT_LT((bay->position - require(base_path(c.code)).transform().position()).length(), 60.0f)
          << "the bay lies in the base's yard";
    }
  }
}

// The whole regular pick-up through the board: cards gone, the fade, the order counted, and the
// engine panel with the send-off 3 s of game time later.
TEST_F(CargoBaseTest, RegularPickupThroughTheBoard) {
  open_base(1);
  ASSERT_TRUE(visible(cards(1) + "/ITEM"));
  EXPECT_FALSE(require<engine::Button>(kPickup).interactable);
  click(cards(1) + "/ITEM");
  EXPECT_TRUE(require<engine::Button>(kPickup).interactable);
  click(kPickup);
  EXPECT_FALSE(visible(kPanel));
  EXPECT_EQ(key_int("ORDERS"), 1);
  EXPECT_TRUE(engine::find_all_with_tag("ITEM").empty());
  EXPECT_EQ(CARGO_MODE::GRUZ_OTKUDA, "с.Нижнегорское");
  EXPECT_FALSE(visible("/Canvas/EVENTS/GOOD_LUCK_MSG"));
  run_until([] { return visible("/Canvas/EVENTS/GOOD_LUCK_MSG"); }, 400, "the send-off");
  EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
  EXPECT_FALSE(GAME::BLUR_UI);
}

// A mafia card's flag left from the dialog never names the mafia spot as a regular job's origin.
TEST_F(CargoBaseTest, ARegularPickupWritesItsOwnOriginOverAStaleMafiaFlag) {
  CARGO_MODE::MAFIA_CARGO_ = true;
  MAFIA_SERVICE_::CURRENT_PLACE = 5;
  BASE_SERVICE::CURRENT_PLACE = 1;
  base(1).PICKUP_GRUZ();
  EXPECT_EQ(CARGO_MODE::GRUZ_OTKUDA, "с.Нижнегорское");
  EXPECT_FALSE(CARGO_MODE::MAFIA_CARGO_);
}

// The mafia pick-up keeps the truck where it stands and names the spot's place as the origin.
TEST_F(CargoBaseTest, MafiaPickupNamesTheSpot) {
  GAME::LANGUAGE = "ENGLISH";
  for (const auto& [spot, origin] : {std::pair{6, "Bear mountain"}, std::pair{99, "v. Stone"}}) {
    SCOPED_TRACE(spot);
    CARGO_MODE::MAFIA_CARGO_ = true;
    BASE_SERVICE::CURRENT_PLACE = 10;
    MAFIA_SERVICE_::CURRENT_PLACE = spot;
    MAFIA_SERVICE_::V_MAFIA = 1;
    const engine::Vec3 before = truck->transform().position();
    base(1).PICKUP_GRUZ_MAFIA_();
    EXPECT_EQ(CARGO_MODE::GRUZ_OTKUDA, origin);
    EXPECT_EQ(MAFIA_SERVICE_::V_MAFIA, 0);
    EXPECT_TRUE(CARGO_MODE::MAFIA_CARGO_);
    EXPECT_LT((truck->transform().position() - before).length(), 0.01f);
    CARGO_MODE::PICKUP_GRUZ = 0;
  }
}

// Leaving the board starts the countdown; when it runs out the next opening rolls anew.
TEST_F(CargoBaseTest, LeavingTheBoardRefreshesTheOffersLater) {
  open_base(1);
  click(std::string(kPanel) + "/OTMENA");
  EXPECT_FALSE(visible(kPanel));
  EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
  EXPECT_FLOAT_EQ(base(1).GENER_TIME_ITEMS, 10.0f);
  // Ten a second of game time on every 300th frame; near its end one check finishes it.
  run_until([this] { return base(1).GENER_TIME_ITEMS < 10.0f; }, 301, "the first check");
  EXPECT_NEAR(base(1).GENER_TIME_ITEMS, 10.0f - 10 * 1.1f / 60, 1e-3f);
  EXPECT_EQ(CARGO_MANAGER::GENERATE, 0);
  base(1).GENER_TIME_ITEMS = 0.2f;
  run_until([] { return CARGO_MANAGER::GENERATE == 1; }, 301, "the countdown");
  EXPECT_EQ(base(1).GENER_TIME_ITEMS, 0.0f);
}

// Closing the report: the count and its achievements, respect, the flags, and the owned body kept.
TEST_F(CargoBaseTest, ClosingTheDeliveryCountsIt) {
  struct Case {
    int count;
    const char* achievement;
  };
  const Case cases[] = {{1, "kovr_deliveries_1"}, {5, "kovr_deliveries_5"}, {10, "kovr_deliveries_10"},
                        {20, "kovr_deliveries_20"}, {30, "kovr_deliveries_30"}, {50, "kovr_deliveries_50"},
                        {51, nullptr}, {7, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    engine::stored_settings().set_int("CARGO_ALL", c.count - 1);
    const std::size_t reports = engine::game_services::achievements_reported();
    base(1).EXIT_FINISH_CARGO();
    EXPECT_EQ(key_int("CARGO_ALL"), c.count);
    EXPECT_EQ(GAME::CARGO_ALL, c.count);
    EXPECT_EQ(engine::game_services::achievements_reported(), reports + (c.achievement ? 1 : 0));
    if (c.achievement) {
      EXPECT_TRUE(engine::game_services::achievement(c.achievement).has_value());
    }
  }

  struct Respect {
    const char* what;
    bool mafia;
    int draw, change;
  };
  for (const Respect& r : {Respect{"mafia", true, 3, 3}, Respect{"regular, draw 1", false, 1, -1},
                           Respect{"regular, draw 0", false, 0, 0}}) {
    SCOPED_TRACE(r.what);
    GAME::RESPECT = 5;
    GAME::SHOW_RESPECT = false;
    CARGO_MODE::MAFIA_CARGO_ = r.mafia;
    engine::random_queue_int(0);  // the rust draw
    engine::random_queue_int(r.draw);
    base(1).EXIT_FINISH_CARGO();
    EXPECT_EQ(GAME::RESPECT, 5 + r.change);
    EXPECT_EQ(GAME::SHOW_RESPECT, r.change != 0);
    EXPECT_FALSE(CARGO_MODE::MAFIA_CARGO_);
  }
  EXPECT_EQ(CARGO_MANAGER::GENERATE, 1);
  EXPECT_EQ(CARGO_MANAGER::SELECT_GRUZ, 0);
  EXPECT_TRUE(GAME::SAVE_GAME);
  EXPECT_FLOAT_EQ(engine::time_scale(), 1.1f);
  EXPECT_EQ(base(1).GENER_TIME_ITEMS, 10.0f);
}

// The owned short body the job's end put back stays the fitted body when the report closes.
TEST_F(CargoBaseTest, ClosingTheReportKeepsTheOwnedBody) {
  GAME::KUZOV_SELECT = 1;
  base(1).EXIT_FINISH_CARGO();
  EXPECT_EQ(GAME::KUZOV_SELECT, 1);
}

}  // namespace
}  // namespace kovr
