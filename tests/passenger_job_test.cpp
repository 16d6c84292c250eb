// The passenger job: the offer on the frame after the stop, the fare and shown distance, the ride's jolts and comfort bands, failure, refusal, arrival and the reset step.
#include <gtest/gtest.h>

#include <string>

#include "cargo_career/passenger_service.h"
#include "cargo_career/passenger_stops.h"
#include "core/game.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "tests/passenger_fixture.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"

namespace kovr {
namespace {

using PassengerJobTest = PassengerRoad;

// The shown kilometres truncate whole metres by 98.
TEST(PassengerTables, ShownDistanceAndComfortPercent) {
  EXPECT_EQ(passenger_km(97.9f), 0);
  EXPECT_EQ(passenger_km(98), 1);
  EXPECT_EQ(passenger_km(9800.5f), 100);
  EXPECT_EQ(comfort_percent(0.5f), 50);
  EXPECT_EQ(comfort_percent(0.12345f), 12);
  EXPECT_EQ(comfort_percent(0.0999f), 9);
  EXPECT_EQ(comfort_percent(0.9999f), 99);
  EXPECT_EQ(comfort_percent(1.0f), 100);
  // The snow row 3's English name holds its quotes and blanks as one text.
  EXPECT_EQ(passenger_destination(true, 3)->english, "OilField \" Russian\"");
  EXPECT_EQ(passenger_destination(false, 1)->russian, "с.Нижнегорское");
  EXPECT_EQ(passenger_destination(false, 0), nullptr);
  EXPECT_EQ(passenger_destination(true, 6), nullptr);
}

// The press holds the truck and greets; the next frame builds the offer from the draws of the current map.
TEST_F(PassengerJobTest, TheOfferIsBuiltOnTheFrameAfterThePress) {
  struct Case {
    bool snow;
    int row, time_rnd, factor;
    const char* kuda;
  };
  const Case cases[] = {{false, 3, 50, 4, "г. Озерск"}, {false, 14, 0, 3, "Восточный Леспромхоз"},
                        {true, 3, 99, 4, "Месторождение \"Русское\""}, {true, 0, 7, 3, "с. Приморское"}};
  GAME::LANGUAGE = "RUSSIAN";
  SKY_TIME_MODULE::GAME_HOUR = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kuda);
    MAP_CHANGER::CURRENT_MAP_SNOW = c.snow;
    park_at_stop();
    run_until([] { return visible(kButton); }, 120, "the stop-engine button");
    engine::random_queue_int(c.time_rnd);
    engine::random_queue_int(c.row);
    engine::random_queue_int(c.factor);
    click(kButton);
    EXPECT_EQ(PASSENGER_SERVICE::V_PASSENGER, 1);
    EXPECT_TRUE(GAME::BLUR_UI);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_EQ(text(std::string(kOffer) + "/Welcome_text"),
              "Доброе утро! Мне нужно добраться до места назначения, оплату гарантирую!");
    run_until([this] { return service().GENERATE_INFO; }, 3, "the offer");
    PASSENGER_SERVICE& s = service();
    EXPECT_EQ(text(std::string(kOffer) + "/KUDA"), c.kuda);
    const engine::GameObject& pos = require("/FINISH_PASSENGER/AREA/PAS_POS");
    EXPECT_NEAR(s.distance, (pos.transform().position() - truck->transform().position()).length(), 2.0f);
    EXPECT_EQ(s.DIST_, static_cast<int>(s.distance) / 98);
    EXPECT_EQ(text(std::string(kOffer) + "/DIST"), std::to_string(s.DIST_) + " Км");
    EXPECT_EQ(s.MONEY_, 2 * static_cast<int>(s.distance) + c.time_rnd * c.factor);
    EXPECT_EQ(text(std::string(kOffer) + "/MONEY"), std::to_string(s.MONEY_) + " Руб");
    click(std::string(kOffer) + "/OTMENA");
    frames(2);
    EXPECT_TRUE(engine::find_all_with_tag("FINISH_PASSENGER").empty());
  }
  MAP_CHANGER::CURRENT_MAP_SNOW = false;
}

// Any body leaving the zone between the press and the next frame still leaves an offer with its marker.
TEST_F(PassengerJobTest, ABodyLeavingRightAfterThePressStillLeavesAnOffer) {
  open_offer();
  engine::GameObject& zone = require(kStop);
  engine::GameObject& other = engine::create_object("TRAFFIC_CAR");
  auto& body = other.add_component<engine::BoxCollider>(engine::Vec3{2, 1.5f, 4});
  engine::send_trigger_exit(zone, body);
  EXPECT_EQ(PASSENGER_SERVICE::V_PASSENGER, 0);
  frames(1);
  EXPECT_TRUE(service().GENERATE_INFO);
  EXPECT_EQ(engine::find_all_with_tag("FINISH_PASSENGER").size(), 1u);
  click(std::string(kOffer) + "/ACCEPT");
  stop_at_drop_off();
  run_until([] { return visible(kReport); }, 60, "the drop-off report");
}

// Accepting seats the rider; jolts lower the comfort by band and colour; 0.15 at 0.1 fails that frame.
TEST_F(PassengerJobTest, JoltsAndComfortBands) {
  take_passenger();
  EXPECT_TRUE(PASSENGER_SERVICE::PASSENGER_PICKUP);
  EXPECT_FLOAT_EQ(PASSENGER_SERVICE::PASSENGER_STATUS, 1);
  EXPECT_EQ(engine::find_all_with_tag("CABIN_MAN").size(), 1u);
  EXPECT_EQ(require("/KOVR_MAIN/PASSENGER_SEAT").children().size(), 1u);
  EXPECT_FALSE(visible(kOffer));
  EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
  frames(1);
  EXPECT_TRUE(visible(kHud));
  EXPECT_FALSE(visible(std::string(kHud) + "/UI_CONTROL")) << "the bar comes with the first jolt";

  struct Case {
    float before, jolt;
    int frame;
    const char* shown;
    engine::Color color;
  };
  const engine::Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, white{1, 1, 1, 1};
  const Case cases[] = {
      {0.3499f, 0.1f, 0, "24 %", red},   {0.35f, 0.1f, 0, "25 %", yellow}, {0.5999f, 0.1f, 0, "49 %", yellow},
      {0.6f, 0.1f, 0, "50 %", white},    {0.6f, 0.05f, 1, "55 %", white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    GAME::RAMA_ = c.frame;
    PASSENGER_SERVICE::PASSENGER_STATUS = c.before;
    engine::random_queue_float(c.jolt);
    PASSENGER_SERVICE::PASSENGER_DAMAGED = true;
    frames(1);
    EXPECT_FALSE(PASSENGER_SERVICE::PASSENGER_DAMAGED);
    EXPECT_EQ(text(std::string(kHud) + "/PASS_COMFORT"), c.shown);
    EXPECT_EQ(require<engine::Text>(std::string(kHud) + "/PASS_COMFORT").color, c.color);
    EXPECT_NEAR(require<engine::Image>(std::string(kHud) + "/UI_CONTROL/UI_CONTROL_POLOSA").fill_amount,
                c.before - c.jolt, 1e-5f);
    EXPECT_TRUE(visible(std::string(kHud) + "/UI_CONTROL"));
  }
  GAME::RAMA_ = 0;

  // Under the cargo panel the ride's panel gives way, and the ride goes on.
  require("/UI/CANVAS/CARGO_HUD/UI_KUZOV").set_active(true);
  PASSENGER_SERVICE::PASSENGER_STATUS = 0.8f;
  engine::random_queue_float(0.1f);
  PASSENGER_SERVICE::PASSENGER_DAMAGED = true;
  frames(1);
  EXPECT_FALSE(visible(kHud));
  EXPECT_NEAR(PASSENGER_SERVICE::PASSENGER_STATUS, 0.7f, 1e-5f);
  require("/UI/CANVAS/CARGO_HUD/UI_KUZOV").set_active(false);

  // The last jolt: below 0 is 0, and the ride fails in that frame.
  PASSENGER_SERVICE::PASSENGER_STATUS = 0.1f;
  engine::random_queue_float(0.15f);
  PASSENGER_SERVICE::PASSENGER_DAMAGED = true;
  GAME::SAVE_GAME = false;
  frames(1);
  EXPECT_FALSE(PASSENGER_SERVICE::PASSENGER_PICKUP);
  EXPECT_FLOAT_EQ(PASSENGER_SERVICE::PASSENGER_STATUS, 1);
  EXPECT_EQ(PASSENGER_SERVICE::V_PASSENGER, 0);
  EXPECT_TRUE(visible(kFailed));
  EXPECT_FALSE(visible(kHud));
  EXPECT_TRUE(GAME::SAVE_GAME && GAME::BLUR_UI);
  // The marker waits for the close; nothing is paid.
  const int money = GAME::PLAYER_MONEY;
  EXPECT_EQ(engine::find_all_with_tag("FINISH_PASSENGER").size(), 1u);
  click(std::string(kFailed) + "/OK");
  frames(1);
  EXPECT_FALSE(visible(kFailed));
  EXPECT_FALSE(GAME::BLUR_UI);
  EXPECT_TRUE(engine::find_all_with_tag("FINISH_PASSENGER").empty());
  EXPECT_TRUE(engine::find_all_with_tag("CABIN_MAN").empty());
  EXPECT_EQ(GAME::PLAYER_MONEY, money);
}

// A refusal: no marker, the figure goes; pressing again at the stop builds a new destination for the same passenger.
TEST_F(PassengerJobTest, RefusalAndANewOffer) {
  const int man = PASSENGER_SERVICE::MAN_ID;
  engine::random_queue_int(10);
  engine::random_queue_int(2);
  engine::random_queue_int(3);
  open_offer();
  frames(1);
  EXPECT_EQ(service().DESTANATION_RND, 2);
  click(std::string(kOffer) + "/OTMENA");
  EXPECT_FALSE(visible(kOffer));
  EXPECT_FALSE(GAME::BLUR_UI);
  frames(1);
  EXPECT_TRUE(engine::find_all_with_tag("FINISH_PASSENGER").empty());
  EXPECT_EQ(engine::find_path(kFigure), nullptr) << "the figure left";
  EXPECT_EQ(PASSENGER_SERVICE::PASSENGER_CANCEL, 0);
  run_until([] { return visible(kButton); }, 120, "the button again");
  engine::random_queue_int(10);
  engine::random_queue_int(9);
  engine::random_queue_int(3);
  click(kButton);
  frames(1);
  EXPECT_EQ(service().DESTANATION_RND, 9);
  EXPECT_EQ(text(std::string(kOffer) + "/KUDA"), "Карьер \"Дружба\"");
  EXPECT_EQ(PASSENGER_SERVICE::MAN_ID, man);
  click(std::string(kOffer) + "/ACCEPT");
  EXPECT_EQ(engine::find_all_with_tag("CABIN_MAN").size(), 1u);
}

// A waiting figure's model that the cab has no rider for seats nobody, and the ride goes on.
TEST_F(PassengerJobTest, AnUnknownRiderModelSeatsNobody) {
  open_offer();
  PASSENGER_SERVICE::MAN_ID = 99;
  click(std::string(kOffer) + "/ACCEPT");
  EXPECT_TRUE(PASSENGER_SERVICE::PASSENGER_PICKUP);
  EXPECT_TRUE(engine::find_all_with_tag("CABIN_MAN").empty());
}

// The map switch's call of the reset step: riders and markers gone, every flag cleared.
TEST_F(PassengerJobTest, TheResetStepClearsAll) {
  take_passenger();
  PASSENGER_SERVICE::PASSENGER_DAMAGED = true;
  PASSENGER_SERVICE::PASSENGER_CANCEL = 1;
  ASSERT_FALSE(engine::find_all_with_tag("CABIN_MAN").empty());
  require<MAP_CHANGER>(engine::find_component<MAP_CHANGER>()->game_object().path()).LOAD_SNOWMAP();
  frames(1);
  EXPECT_TRUE(engine::find_all_with_tag("CABIN_MAN").empty());
  EXPECT_TRUE(engine::find_all_with_tag("FINISH_PASSENGER").empty());
  EXPECT_EQ(PASSENGER_SERVICE::MAN_ID, 0);
  EXPECT_FALSE(PASSENGER_SERVICE::PASSENGER_DAMAGED);
  EXPECT_FALSE(PASSENGER_SERVICE::PASSENGER_PICKUP);
  EXPECT_EQ(PASSENGER_SERVICE::V_PASSENGER, 0);
  EXPECT_EQ(PASSENGER_SERVICE::PASSENGER_CANCEL, 0);
  EXPECT_FLOAT_EQ(PASSENGER_SERVICE::PASSENGER_STATUS, 0);
}

}  // namespace
}  // namespace kovr
