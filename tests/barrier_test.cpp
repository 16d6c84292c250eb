// Boom gates and wash doors of the driving scene: the horn in and out of the zone, the close 3 s of real time after the truck has gone, refusals and the hint request.
#include <gtest/gtest.h>

#include <string>

#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "services_garage/barrier_control.h"
#include "services_garage/wash_cam_trigger.h"
#include "story_police_events/dps_patrul.h"
#include "tests/service_fixture.h"
#include "truck_world/vtx_mobile_buttons.h"

namespace kovr {
namespace {

constexpr const char* kGate = "/BARRIERS/BARRIER_SEA_PORT/GATE";
constexpr const char* kEntry = "/CAR_WASHES/WASH_CITY/ENTRY_DOOR";
constexpr const char* kExit = "/CAR_WASHES/WASH_CITY/EXIT_DOOR";

class BarrierTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    load_driving();
  }
  BARRIER_CONTROL& barrier(const char* path) { return require<BARRIER_CONTROL>(path); }
  void at(const BARRIER_CONTROL& b) { put_truck(b.transform().position() + engine::Vec3{0, 1.2f, 0}, b.transform()); }
  void away() { put_truck(home, truck->transform()); }
  void honk(int frames_held = 5) {
    VTX_MobileButtons::GUDOK_PLAY = 1;
    frames(frames_held);
    VTX_MobileButtons::GUDOK_PLAY = 0;
    frames(1);
  }
  static std::string clip(const BARRIER_CONTROL& b) {
    const auto* player = b.game_object().get_component<engine::AnimationPlayer>();
    return player && player->is_playing() ? player->current_clip() : "";
  }
};

TEST_F(BarrierTest, HornOpensOnlyInsideTheZone) {
  BARRIER_CONTROL& gate = barrier(kGate);
  away();
  honk();
  EXPECT_EQ(gate.STATUS, 0) << "honking far from the gate";
  EXPECT_EQ(clip(gate), "");
  at(gate);
  honk();
  EXPECT_EQ(gate.STATUS, 1);
  EXPECT_EQ(clip(gate), "barrier_open");
  // Already open: another horn changes nothing.
  const int plays = gate.game_object().get_component<engine::AnimationPlayer>()->play_count;
  honk();
  EXPECT_EQ(gate.game_object().get_component<engine::AnimationPlayer>()->play_count, plays);
}

// The close follows the first exit by 3 s of real time whatever the game's
// speed, even with the truck back inside; a second exit in those 3 s does
// not close the gate again later on the truck that has honked it open.
TEST_F(BarrierTest, ClosesThreeRealSecondsAfterTheFirstExit) {
  for (const float scale : {1.1f, 0.2f, 1.0f}) {
    SCOPED_TRACE(scale);
    BARRIER_CONTROL& gate = barrier(kGate);
    at(gate);
    honk();
    ASSERT_EQ(gate.STATUS, 1);
    engine::set_time_scale(scale);
    away();
    seconds(1);
    at(gate);
    away();  // a second exit within the 3 s
    at(gate);
    seconds(1.6);
    EXPECT_EQ(gate.STATUS, 1) << "not yet 3 s";
    seconds(0.5);
    EXPECT_EQ(gate.STATUS, 0) << "closed with the truck inside again";
    EXPECT_EQ(clip(gate), "barrier_close");
    engine::set_time_scale(1.1f);
    frames(3);
    EXPECT_EQ(gate.STATUS, 0) << "the truck inside opens nothing without the horn";
    honk();
    EXPECT_EQ(gate.STATUS, 1);
    seconds(3.5);
    EXPECT_EQ(gate.STATUS, 1) << "the second exit started no close of its own";
    away();
    seconds(3.2);
    EXPECT_EQ(gate.STATUS, 0);
  }
}

TEST_F(BarrierTest, WashDoorsRefuseUntilTheCloseHasRun) {
  BARRIER_CONTROL& entry = barrier(kEntry);
  GAME::CARGO_MODE = 1;
  CARGO_MODE::CARGO_PERCENT = 100;  // a job under way, not one failing
  at(entry);
  honk();
  EXPECT_EQ(entry.STATUS, 1) << "refused, yet the horn is spent";
  EXPECT_EQ(clip(entry), "");
  GAME::CARGO_MODE = 0;
  honk();
  EXPECT_EQ(clip(entry), "") << "still refused until the close";
  away();
  seconds(3.2);
  EXPECT_EQ(entry.STATUS, 0);
  at(entry);
  honk();
  EXPECT_EQ(clip(entry), "OPEN");

  // The exit door wants the truck to have been in the bay.
  BARRIER_CONTROL& exit = barrier(kExit);
  WASH_CAM_TRIGGER::AFTER_WASH = false;
  at(exit);
  honk();
  EXPECT_EQ(clip(exit), "");
  away();
  seconds(3.2);
  WASH_CAM_TRIGGER::AFTER_WASH = true;
  at(exit);
  honk();
  EXPECT_EQ(clip(exit), "OPEN2");
  away();
  seconds(3.2);
  EXPECT_EQ(clip(exit), "CLOSE2");
  EXPECT_FALSE(WASH_CAM_TRIGGER::AFTER_WASH);
}

TEST_F(BarrierTest, HintRequestOnlyForABarrierOnScreen) {
  BARRIER_CONTROL& gate = barrier(kGate);
  auto& mesh = require<engine::Renderer>(std::string(kGate) + "/BOOM");
  mesh.set_visible(true);
  mesh.set_visible(false);
  at(gate);
  EXPECT_EQ(BARRIER_CONTROL::BARRIER_, 0) << "off screen";
  mesh.set_visible(true);
  run_until([] { return BARRIER_CONTROL::BARRIER_ == 1; }, 10, "the hint request");
  // Off screen the horn still opens it.
  mesh.set_visible(false);
  honk();
  EXPECT_EQ(gate.STATUS, 1);
  EXPECT_EQ(BARRIER_CONTROL::BARRIER_, 0);
  // The exit door never asks for the hint.
  mesh.set_visible(true);
  WASH_CAM_TRIGGER::AFTER_WASH = false;
  at(barrier(kExit));
  frames(2);
  EXPECT_EQ(BARRIER_CONTROL::BARRIER_, 0);
}

}  // namespace
}  // namespace kovr
