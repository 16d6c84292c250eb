// The passenger job's companions: the pick-up stop's zone, the waiting figure, the drop-off trigger, the pay-out's verdicts and the roadside trigger.
#include <gtest/gtest.h>

#include <string>

#include "cargo_career/passenger_service.h"
#include "cargo_career/passenger_stops.h"
#include "core/game.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "story_police_events/dps_patrul.h"
#include "tests/passenger_fixture.h"

namespace kovr {
namespace {

using PassengerStopsTest = PassengerRoad;

// The ride's end: stopping in the marker opens the report, which pays in full and gives the verdict of the comfort.
TEST_F(PassengerStopsTest, ArrivalPaysAndGivesTheVerdict) {
  struct Case {
    float comfort;
    const char* language;
    const char* shown;
    const char* verdict;
  };
  const Case cases[] = {
      {1.0f, "RUSSIAN", "100 %", "Это было великолепно! Вы лучший водитель, что мне повстречался! Удачи! "},
      {0.9999f, "ENGLISH", "99 %", "Thank you! You are a wonderful driver, I really liked the trip! Good luck!"},
      {0.85f, "RUSSIAN", "85 %", "Хорошо, было комфортно, вот ваши  деньги как и обещал!"},
      {0.1f, "RUSSIAN", "10 %", "Ужасно! Моя голова просто раскалывается.... "},
      {0.1f, "ENGLISH", "10 %", "It's terrible! My head just splits ...."},
      {0.0999f, "ENGLISH", "9 %", "I just do not have words, give up driving, it's not yours!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    GAME::LANGUAGE = c.language;
    take_passenger();
    const int fare = service().MONEY_;
    EXPECT_EQ(PASSENGER_COMPLETE::MONEY, fare);
    const int money = GAME::PLAYER_MONEY;
    PASSENGER_SERVICE::PASSENGER_STATUS = c.comfort;
    stop_at_drop_off();
    run_until([] { return visible(kReport); }, 60, "the drop-off report");
    EXPECT_FALSE(PASSENGER_SERVICE::PASSENGER_PICKUP);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_EQ(GAME::PLAYER_MONEY, money + fare);
    EXPECT_EQ(text(std::string(kReport) + "/COMFORT_"), c.shown);
    EXPECT_EQ(text(std::string(kReport) + "/TEXT_ITOG"), c.verdict);
    EXPECT_EQ(text(std::string(kReport) + "/MONEY_"),
              std::to_string(fare) + (std::string(c.language) == "RUSSIAN" ? " Руб" : " Rub"));
    frames(2);
    EXPECT_TRUE(engine::find_all_with_tag("FINISH_PASSENGER").empty()) << "the marker goes after the pay-out";
    const int respect = GAME::RESPECT = 5;
    click(std::string(kReport) + "/OK");
    EXPECT_FALSE(visible(kReport));
    EXPECT_EQ(GAME::RESPECT, respect - 1);
    frames(1);
    EXPECT_TRUE(engine::find_all_with_tag("CABIN_MAN").empty());
    // Back to the stop for the next ride.
    park_at_stop();
  }
}

// A fare on a balance at the top of the range stops there instead of wrapping below 0.
TEST_F(PassengerStopsTest, AFareOnAFullBalanceStopsAtTheTop) {
  take_passenger();
  ASSERT_GT(service().MONEY_, 647);
  GAME::PLAYER_MONEY = 2147483000;
  PASSENGER_SERVICE::PASSENGER_STATUS = 1.0f;
  stop_at_drop_off();
  run_until([] { return visible(kReport); }, 60, "the drop-off report");
  EXPECT_EQ(GAME::PLAYER_MONEY, 2147483647);
}

// Crossing the marker without stopping raises nothing; the flag waits for a stop below 1 km/h.
TEST_F(PassengerStopsTest, TheDropOffWantsAStop) {
  take_passenger();
  engine::GameObject& pos = require("/FINISH_PASSENGER/AREA/PAS_POS");
  auto& finish = require<PASSENGER_FINISH>("/FINISH_PASSENGER/AREA/PAS_POS");
  engine::Collider* truck_zone = nullptr;
  for (engine::Collider* c : truck->get_components_in_children<engine::Collider>())
    if (c->compare_tag("Player")) truck_zone = c;
  ASSERT_NE(truck_zone, nullptr);
  truck->get_component<engine::Rigidbody>()->set_velocity({0, 0, 10});
  frames(1);
  ASSERT_GT(car->speed, 1);
  engine::send_trigger_stay(pos, *truck_zone);
  EXPECT_FALSE(PASSENGER_FINISH::V_FINISH_PASSENGER);
  EXPECT_EQ(pos.get_component<engine::SpriteRenderer>()->color, kZoneGreen);
  engine::send_trigger_exit(pos, *truck_zone);
  EXPECT_EQ(finish.SPR1->get_component<engine::SpriteRenderer>()->color, kZoneLeft);
  EXPECT_TRUE(PASSENGER_SERVICE::PASSENGER_PICKUP);
}

// The stop's button: below 1 km/h, the offer closed, no chase and nobody aboard; a chase tints the zone red.
TEST_F(PassengerStopsTest, TheStopsButtonAndTint) {
  park_at_stop();
  engine::GameObject& zone = require(kStop);
  run_until([] { return visible(kButton); }, 120, "the button");
  EXPECT_EQ(zone.get_component<engine::SpriteRenderer>()->color, kZoneGreen);
  DPS_PATRUL::CHASE = true;
  frames(3);
  EXPECT_FALSE(visible(kButton));
  EXPECT_EQ(zone.get_component<engine::SpriteRenderer>()->color, kZoneRed);
  DPS_PATRUL::CHASE = false;
  PASSENGER_SERVICE::PASSENGER_PICKUP = true;
  PASSENGER_SERVICE::PASSENGER_STATUS = 1;
  frames(3);
  EXPECT_FALSE(visible(kButton));
  PASSENGER_SERVICE::PASSENGER_PICKUP = false;
  run_until([] { return visible(kButton); }, 120, "the button once nobody rides");
  click(kButton);
  frames(3);
  EXPECT_TRUE(visible(kOffer));
  EXPECT_FALSE(visible(kButton)) << "not while the offer is up";
}

// The waiting figure goes when far from the camera, on 400th frames only.
TEST_F(PassengerStopsTest, AFarFigureGoesOnA400thFrame) {
  park_at_stop();
  engine::GameObject& figure = require(kFigure);
  const engine::Ref<engine::GameObject> ref = figure.ref();
  while (engine::frame_count() % 400 != 1) frames(1);
  figure.transform().set_position(engine::main_camera()->transform().position() + engine::Vec3{400, 0, 0});
  frames(398);
  EXPECT_TRUE(ref) << "not before the 400th frame";
  frames(2);
  EXPECT_FALSE(ref);
}

// A roadside trigger places its object only for a passenger aboard, no chase, and a draw of 1.
TEST_F(PassengerStopsTest, TheRoadsideTrigger) {
  engine::GameObject& trigger = *require("/PASSENGER_ROADSIDE").children().front();
  auto& prefab = require<PASSENGER_PREFAB>(trigger.path());
  engine::GameObject& other = engine::create_object("PLAYER_TRIGGER_STANDIN");
  other.set_tag("Player2");
  auto& collider = other.add_component<engine::BoxCollider>(engine::Vec3{1, 1, 1});
  auto placed = [] { return engine::find_path("/PASSENGER_ROADSIDE_HITCHHIKER") != nullptr; };
  engine::random_queue_int(1);
  engine::send_trigger_enter(trigger, collider);
  EXPECT_FALSE(placed()) << "nobody aboard";
  engine::random_clear_queue();
  PASSENGER_SERVICE::PASSENGER_PICKUP = true;
  engine::random_queue_int(4);
  engine::send_trigger_enter(trigger, collider);
  EXPECT_FALSE(placed());
  engine::random_queue_int(1);
  engine::send_trigger_enter(trigger, collider);
  ASSERT_TRUE(placed());
  const engine::GameObject& o = *engine::find_path("/PASSENGER_ROADSIDE_HITCHHIKER");
  EXPECT_LT((o.transform().position() - prefab.POSITION).length(), 1e-3f);
  EXPECT_NEAR(o.transform().euler_angles().y, prefab.ROTATION.y, 1e-2f);
  PASSENGER_SERVICE::PASSENGER_PICKUP = false;
}

}  // namespace
}  // namespace kovr
