// The rescue call over the CB radio in the driving scene: the options on offer, the total and its flags, the call with and without a tow, and the dialog closing itself.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "services_garage/_911.h"
#include "story_police_events/dps_patrul.h"
#include "tests/service_fixture.h"
#include "truck_world/damage_system.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

// These tests open the rescue dialog through the radio's SOS button, tick options on its toggles
// and read back the total, the flags, the player's money and the truck's position. Much of what is
// checked lives in static game state such as the money, the fuel and the engine level, so each
// test sets the values it depends on before the dialog opens. The prices are rolled on opening,
// which is why the rolls are queued before the click. After a toggle changes, a frame has to pass
// before the total, the flags and the call button are read.
constexpr const char* kRadio = "/UI/CANVAS/RACIA_UI";
constexpr const char* kDialog = "/UI/CANVAS/_911_UI";
constexpr const char* kCall = "/UI/CANVAS/_911_UI/CALL_BUTTON";
constexpr const char* kCancel = "/UI/CANVAS/_911_UI/CANCEL_BUTTON";

class RescueCallTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    load_driving();
    // The cost texts are compared word for word with their "Rub" ending, so the language is fixed
    // before any dialog opens.
    GAME::LANGUAGE = "ENGLISH";
  }
  // Opens the dialog with the prices it will roll: fuel at 30 a litre (when
  // offered), the tow 1500 and the repair 1000.
  void open_dialog(int fuel, float engine_level) {
    GAME::BENZIN_CURRENT = fuel;
    DAMAGE_SYSTEM::ENGINE_LEVEL = engine_level;
    engine::GameObject& radio = require<engine::GameObject>(kRadio);
    radio.set_active(true);
    // Queued numbers are handed out in order, so the queue must match the rolls the dialog makes.
    // With 50 litres or more no fuel price is rolled, and a queued 30 would be taken for the tow.
    if (fuel < 50) engine::random_queue_int(30);
    engine::random_queue_int(1500);
    engine::random_queue_int(1000);
    click(std::string(kRadio) + "/SOS");
    ASSERT_TRUE(visible(kDialog));
    dialog = &require<_911>(kDialog);
    frames(1);
  }
  engine::Toggle& toggle(const char* name) { return require<engine::Toggle>(std::string(kDialog) + "/" + name); }
  std::string text(const char* name) { return require<engine::Text>(std::string(kDialog) + "/" + name).text; }

  _911* dialog = nullptr;
};

TEST_F(RescueCallTest, OptionsGiveTheTotalAndTheFlags) {
  struct Case {
    bool fuel, evac, engine;
    int total;
    bool only_benz, only_engine;
  };
  // Fuel costs 50 litres at 30, which is 1500, the tow 1500 and the repair 1000, so all three give
  // 4000. Without a tow each flag follows its own option, and fuel with repair sets both. With a
  // tow both flags stay false, whatever else is chosen. The empty choice is checked after the
  // loop.
  const Case cases[] = {
      {true, false, false, 1500, true, false},  {false, false, true, 1000, false, true},
      {true, false, true, 2500, true, true},    {false, true, false, 1500, false, false},
      {true, true, false, 3000, false, false},  {false, true, true, 2500, false, false},
      {true, true, true, 4000, false, false},
  };
  // 40 litres and an engine at 0.3 are both low enough for fuel and repair to be on offer beside
  // the tow.
  open_dialog(40, 0.3f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fuel << c.evac << c.engine);
    toggle("BENZ_TOGL").set_is_on(c.fuel);
    toggle("EVAC_TOGL").set_is_on(c.evac);
    toggle("ENGINE_TOGL").set_is_on(c.engine);
    frames(1);
    EXPECT_EQ(dialog->_911_itog, c.total);
    EXPECT_EQ(text("ITOG_COST"), std::to_string(c.total) + " Rub");
    EXPECT_EQ(_911::ONLY_BENZ, c.only_benz);
    EXPECT_EQ(_911::ONLY_ENGINE, c.only_engine);
    EXPECT_TRUE(require<engine::Button>(kCall).interactable);
  }
  for (const char* t : {"BENZ_TOGL", "EVAC_TOGL", "ENGINE_TOGL"}) toggle(t).set_is_on(false);
  frames(1);
  EXPECT_EQ(text("ITOG_COST"), "0 Rub");
  EXPECT_FALSE(_911::ONLY_BENZ || _911::ONLY_ENGINE);
  EXPECT_FALSE(require<engine::Button>(kCall).interactable) << "nothing chosen";
}

TEST_F(RescueCallTest, FuelBelowFiftyLitresAndRepairAtHalfAreOffered) {
  struct Case {
    int fuel;
    float engine;
    bool fuel_offered, repair_offered;
  };
  // The two cases sit on either side of both limits: 49 litres is offered fuel and 50 is not, an
  // engine at exactly 0.5 is offered a repair and one at 0.51 is not.
  for (const Case c : {Case{49, 0.5f, true, true}, Case{50, 0.51f, false, false}}) {
    SCOPED_TRACE(c.fuel);
    open_dialog(c.fuel, c.engine);
    EXPECT_EQ(toggle("BENZ_TOGL").interactable, c.fuel_offered);
    EXPECT_EQ(toggle("ENGINE_TOGL").interactable, c.repair_offered);
    EXPECT_EQ(text("BENZ_TOGL__COST"), c.fuel_offered ? "1500 Rub" : "0 Rub");
    EXPECT_EQ(text("ENGINE_TOGL_COST"), c.repair_offered ? "1000 Rub" : "0 Rub");
    // Cancelling ends the round with the dialog hidden, so the next case opens it afresh with its
    // own fuel and engine level.
    click(kCancel);
    EXPECT_FALSE(visible(kDialog));
    EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
  }
}

// Fuel and repair without a tow: both done where the truck stands, and the
// money may go below 0.
TEST_F(RescueCallTest, FuelAndRepairWithoutATow) {
  GAME::PLAYER_MONEY = 500;
  open_dialog(49, 0.5f);
  toggle("BENZ_TOGL").set_is_on(true);
  toggle("ENGINE_TOGL").set_is_on(true);
  frames(1);
  const engine::Vec3 at = truck->transform().position();
  click(kCall);
  // The delivery adds 50 litres to what is in the tank, 49 + 50 = 99. The money goes from 500 to
  // 500 - 1500 - 1000 = -2000.
  EXPECT_EQ(GAME::BENZIN_CURRENT, 99);
  EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::ENGINE_LEVEL, 1);
  EXPECT_EQ(GAME::PLAYER_MONEY, -2000);
  EXPECT_TRUE(GAME::SAVE_GAME);
  EXPECT_FALSE(visible(kDialog));
  EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
  EXPECT_LT((truck->transform().position() - at).length(), 1.0f) << "no tow";
  EXPECT_EQ(SKY_TIME_MODULE::ADD_3HOUR, 0);
}

TEST_F(RescueCallTest, ATowTakesTheTruckAwayAndTheClockOn) {
  GAME::PLAYER_MONEY = 5000;
  // The start is about 431 m from the expected drop-off at (1970.34, 182.73), so the position
  // checks at the end cannot pass unless the truck was moved.
  put_truck({2400, 0, 150}, truck->transform());
  truck->transform().set_position({2400, 40, 150});
  frames(2);
  // A full engine level and 100 litres leave the tow as the one thing to pay for, 5000 - 1500 =
  // 3500.
  open_dialog(100, 1.0f);
  toggle("EVAC_TOGL").set_is_on(true);
  frames(1);
  const int hour = SKY_TIME_MODULE::GAME_HOUR;
  click(kCall);
  EXPECT_EQ(GAME::PLAYER_MONEY, 3500);
  frames(10);
  // Both sides are taken modulo 24 so that a tow late in the day still compares equal: from 22 the
  // clock goes to 25, which is 1.
  EXPECT_EQ(SKY_TIME_MODULE::GAME_HOUR % 24, (hour + 3) % 24);
  EXPECT_GT(VTX_CarControllerV3::_911_timer, 0);
  const engine::Vec3 p = truck->transform().position();
  EXPECT_NEAR(p.x, 1970.34f, 1) << "the north oilfield is the nearest drop-off";
  EXPECT_NEAR(p.z, 182.73f, 1);
}

// The dialog closes itself when a chase starts: nothing is charged and the
// driver gets the way back to driving.
TEST_F(RescueCallTest, AChaseClosesTheDialogAndGivesControlBack) {
  GAME::PLAYER_MONEY = 5000;
  open_dialog(40, 0.3f);
  // With the tow ticked the total is 1500, so unchanged money shows that closing the dialog did
  // not place the call.
  toggle("EVAC_TOGL").set_is_on(true);
  frames(1);
  DPS_PATRUL::CHASE = true;
  frames(2);
  EXPECT_FALSE(visible(kDialog));
  EXPECT_EQ(GAME::PLAYER_MONEY, 5000);
  EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
  DPS_PATRUL::CHASE = false;
  // The engine-run panel starts the engine again.
  click("/UI/CANVAS/ENGINE_RUN/START");
  auto* car = truck->get_component<engine::VehicleController>();
  run_until([&] { return car->engineRunning && visible("/UI/CANVAS/GAME_UI/UI_PLAYER"); }, 600,
            "the engine running and the HUD back");
}

}  // namespace
}  // namespace kovr
