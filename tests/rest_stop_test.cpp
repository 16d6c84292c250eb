// The rest stops of the driving scene: resting step by step to full, the price of a step, the energy text, the cancel and a passenger aboard.
#include <gtest/gtest.h>

#include <string>

#include "cargo_career/passenger_service.h"
#include "core/game.h"
#include "core/report_achievement.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "services_garage/sleep_service.h"
#include "tests/service_fixture.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"

namespace kovr {
namespace {

// These tests park the truck at one rest stop, open its panel and rest, following the energy in
// GAME::SLEEP, the money and the stop's own running state. Energy rises by about 0.01 a step,
// roughly four steps a second, and each step is paid for separately. The cancel button depends on
// the state: during a rest it stops the rest and leaves the panel open, after a full rest it
// closes the panel. A rest therefore has to be started and followed to its end, or cancelled,
// before the panel is left.
constexpr const char* kStopPoint = "/REST_STOPS/STOYANKA_STONE_ROAD";
constexpr const char* kButton = "/UI/CANVAS/STOP_ENGINE_SLEEP";
constexpr const char* kPanel = "/UI/CANVAS/STOYANKA_UI";
constexpr const char* kRest = "/UI/CANVAS/STOYANKA_UI/ZAPR_BUTTON";
constexpr const char* kCancel = "/UI/CANVAS/STOYANKA_UI/OTMENA_BUTTON2";
constexpr const char* kLeave = "/UI/CANVAS/STOYANKA_UI/OTMENA_BUTTON";

class RestStopTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    load_driving();
    stop = &require<SLEEP_SERVICE>(kStopPoint);
    GAME::LANGUAGE = "ENGLISH";
  }
  void open_panel() {
    park(*stop, true);
    // The button appears some frames after the truck is parked, so it is waited for before it is
    // clicked.
    run_until([] { return visible(kButton); }, 300, "the rest stop's button");
    click(kButton);
    ASSERT_TRUE(visible(kPanel));
  }
  std::string text(const char* name) { return require<engine::Text>(std::string(kPanel) + "/" + name).text; }
  int full_rest_reports() {
    auto a = engine::game_services::achievement(std::string(achievement_id(AchievementRole::FullRest)));
    // An achievement that is not found counts as 0 reports, so callers can compare before and
    // after without a special case.
    return a ? a->reports : 0;
  }
  // Rests until the panel says it is done; counts the paid steps and the clock nudges.
  void rest_to_full(int* steps, int* nudges) {
    click(kRest);
    float last = GAME::SLEEP;
    run_until([&] {
      // The 0.001 margin is a tenth of a step and keeps float noise from counting. The step that
      // lands on 1 is left out here, so callers add one to get the number of paid steps.
      if (GAME::SLEEP > last + 0.001f && GAME::SLEEP < 1) ++*steps;
      // The request is set back to 0 once counted, otherwise the same nudge would be counted again
      // on the next check.
      if (SKY_TIME_MODULE::SET_HOUR == 1) ++*nudges, SKY_TIME_MODULE::SET_HOUR = 0;
      last = GAME::SLEEP;
      return stop->SLEEP_NOW == 0;
    }, 3000, "the end of the rest");
  }

  SLEEP_SERVICE* stop = nullptr;
};

TEST_F(RestStopTest, RestsFromThirtyPercentToFull) {
  GAME::SLEEP = 0.30f;
  GAME::PLAYER_MONEY = 20;  // not enough for every step: money is never tested
  open_panel();
  EXPECT_EQ(text("PERCENT_ENERGY"), "Energy: 30 %");
  // Whole-number division drops the remainder, and the price is read once the panel is open. At a
  // price of 10 a step costs 2, and 70 steps would take the money from 20 to -120.
  const int step_cost = stop->SLEEP_COST_ / 5;
  const int reports = full_rest_reports();
  const double started = engine::time();
  int steps = 0, nudges = 0;
  rest_to_full(&steps, &nudges);
  ++steps;  // the step that reaches full
  EXPECT_NEAR(steps, 70, 1);
  EXPECT_NEAR(engine::time() - started, 17.5, 1.0);
  EXPECT_EQ(GAME::PLAYER_MONEY, 20 - steps * step_cost);
  // For 70 steps the whole-number bounds are 17 and 52, so 18 to 51 nudges pass: the clock moves
  // on at some steps but not at each one.
  EXPECT_GT(nudges, steps / 4);
  EXPECT_LT(nudges, steps * 3 / 4);
  EXPECT_FLOAT_EQ(GAME::SLEEP, 1);
  EXPECT_EQ(SLEEP_SERVICE::SLP, 0);
  EXPECT_EQ(text("PERCENT_ENERGY"), "Energy: 100 %");
  EXPECT_EQ(text("OTMENA_BUTTON2/OTMENA_TEXT"), "Complete");
  EXPECT_TRUE(visible(kCancel));
  EXPECT_EQ(require<engine::Text>(std::string(kPanel) + "/MY_MONEY").color.g, 0) << "red below 0";
  frames(60);
  // The report is made exactly once, even though another 60 frames have run with the energy still
  // full.
  EXPECT_EQ(full_rest_reports(), reports + 1);
  EXPECT_TRUE(require<VTX_Camera>("/Main Camera").enabled()) << "the rig has the view back";
  // Rested: the button does nothing.
  const int money = GAME::PLAYER_MONEY;
  click(kCancel);
  EXPECT_FALSE(visible(kPanel));
  EXPECT_EQ(GAME::PLAYER_MONEY, money);
}

TEST_F(RestStopTest, AStepCostsAFifthOfThePrice) {
  struct Case {
    int price, per_step;
  };
  // The prices lie on and between multiples of 5 to pin the rounding down: 9 / 5 gives 1, 14 / 5
  // gives 2 and 19 / 5 gives 3.
  for (const Case c : {Case{5, 1}, Case{9, 1}, Case{10, 2}, Case{14, 2}, Case{19, 3}}) {
    SCOPED_TRACE(c.price);
    GAME::SLEEP = 0.97f;
    GAME::PLAYER_MONEY = 1000;
    open_panel();
    // The price is replaced after the panel opens and before the rest starts, so the steps are
    // charged at the case's price.
    stop->SLEEP_COST_ = c.price;
    int steps = 0, nudges = 0;
    rest_to_full(&steps, &nudges);
    ++steps;
    EXPECT_EQ(GAME::PLAYER_MONEY, 1000 - steps * c.per_step);
    click(kCancel);
    park(*stop, false);
  }
}

TEST_F(RestStopTest, EnergyTextIsTheWholePercent) {
  // The percentage is cut, not rounded: 45.6 shows as 45, and 99.9 as 99, so the text does not
  // claim a full rest too early.
  EXPECT_EQ(energy_text(0.456f), "Energy: 45 %");
  EXPECT_EQ(energy_text(0.999f), "Energy: 99 %");
  EXPECT_EQ(energy_text(0), "Energy: 0 %");
}

TEST_F(RestStopTest, CancelKeepsWhatWasGainedAndTiltsTheView) {
  GAME::SLEEP = 0.456f;
  GAME::PLAYER_MONEY = 1000;
  open_panel();
  EXPECT_EQ(text("PERCENT_ENERGY"), "Energy: 45 %");
  click(kRest);
  frames(120);
  const float gained = GAME::SLEEP;
  EXPECT_GT(gained, 0.47f);
  EXPECT_EQ(SLEEP_SERVICE::SLP, 1);
  click(kCancel);
  EXPECT_TRUE(require<VTX_Camera>("/Main Camera").enabled());
  EXPECT_EQ(SLEEP_SERVICE::SLP, 0);
  EXPECT_TRUE(visible(kPanel)) << "the panel stays open";
  EXPECT_TRUE(visible(kRest));
  // Half a second is time for about two more steps, so unchanged energy shows that the rest has
  // really stopped.
  frames(30);
  EXPECT_FLOAT_EQ(GAME::SLEEP, gained);
  click(kLeave);
  EXPECT_FALSE(visible(kPanel));
  EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
}

TEST_F(RestStopTest, NoRestWithAPassengerAboard) {
  PASSENGER_SERVICE::PASSENGER_PICKUP = true;
  PASSENGER_SERVICE::PASSENGER_STATUS = 1;  // a comfortable ride, not one failing
  park(*stop, true);
  // These frames give the button time to appear, so its absence means a refusal and not a delay.
  frames(30);
  EXPECT_FALSE(visible(kButton));
  EXPECT_EQ(stop->game_object().get_component<engine::SpriteRenderer>()->color.r, 1) << "red";
  PASSENGER_SERVICE::PASSENGER_PICKUP = false;
  // The truck is not parked again: the stop notices by itself that the passenger has gone.
  run_until([] { return visible(kButton); }, 300, "the button once the passenger is off");
}

}  // namespace
}  // namespace kovr
