// Street lamps, ambient sounds and the small props through the driving scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/game.h"
#include "core/stored_key_names.h"
#include "platform/audio.h"
#include "platform/rendering.h"
#include "tests/roadside_fixture.h"
#include "truck_world/ambient_props.h"

namespace kovr {
namespace {

// Loads the driving scene at a chosen hour, moves the clock and reads what the props show. Lamps
// and ambient sound look at the clock only on frames whose number a fixed interval divides, so a
// clock change is followed by past_gate() before the result is read. Flicker and sparks are
// sampled frame by frame instead, and the leaves setting is stored ahead of the load.
constexpr const char* kLamp = "/AMBIENT_PROPS/STREET_LIGHT_1";  // a town road's lamp

class AmbientPropsTest : public RoadsideFixture {
 protected:
  static bool lit(const std::string& lamp) { return visible(lamp + "/LIGHT"); }
  // Runs to the frame after the next one whose number `interval` divides.
  void past_gate(int interval) {
    // At least one frame runs, so with the count already at 51 and an interval of 50 the call goes
    // on to 101.
    frames(1);
    while (engine::frame_count() % interval != 1) frames(1);
  }
};

TEST_F(AmbientPropsTest, LampsAreLitFromFiveInTheAfternoonToSixInTheMorning) {
  struct Case {
    int hour;
    bool lit;
  };
  for (const Case& c : {Case{16, false}, Case{17, true}, Case{23, true}, Case{0, true}, Case{5, true}, Case{6, false}}) {
    SCOPED_TRACE(c.hour);
    // A fresh load for every hour, with no gate waited for: the lamp must be right from the start.
    load(c.hour);
    EXPECT_EQ(lit(kLamp), c.lit);
    EXPECT_EQ(require<Street_light>(kLamp).status, c.lit ? 1 : 0);
  }
}

TEST_F(AmbientPropsTest, AClockChangeIsSeenOnTheLampsGates) {
  load(12);
  // The home yard's lamps look at the clock more often.
  std::string yard_lamp;
  for (auto* l : engine::find_components<Street_light>())
    if (l->PARKING) yard_lamp = l->game_object().path();
  ASSERT_FALSE(yard_lamp.empty());
  set_hour(17);
  past_gate(50);
  EXPECT_TRUE(lit(yard_lamp)) << "the yard's lamps look every 50th frame";
  // 1000 is also a multiple of 50, so the two lamps differ only while the gate just passed is not
  // a 1000th frame.
  EXPECT_FALSE(lit(kLamp)) << "the others wait for the 1000th";
  while (engine::frame_count() % 1000 != 1) frames(1);
  EXPECT_TRUE(lit(kLamp));
  set_hour(6);
  past_gate(1000);
  EXPECT_FALSE(lit(kLamp));
}

TEST_F(AmbientPropsTest, ALampLitByTheSceneStaysLitUntilItsFirstNightHasPassed) {
  load(12);
  engine::GameObject& o = engine::create_object("TEST_LAMP");
  // Inactive while the component is added, so `light` is set before the lamp first goes active.
  o.set_active(false);
  engine::GameObject& light = engine::create_object("LIGHT", &o);
  o.add_component<Street_light>().light = light.ref();
  o.set_active(true);
  past_gate(1000);
  // The clock still says noon: a lamp that simply followed the hour would be dark here.
  EXPECT_TRUE(light.active_self());
  set_hour(20);
  past_gate(1000);
  EXPECT_TRUE(light.active_self());
  set_hour(9);
  past_gate(1000);
  EXPECT_FALSE(light.active_self());
}

TEST_F(AmbientPropsTest, ALampSwitchedOffStaysAsItIs) {
  load(12);
  // Loaded dark at noon, then disabled; at 22 an enabled lamp would light at the gate.
  require<Street_light>(kLamp).set_enabled(false);
  set_hour(22);
  past_gate(1000);
  EXPECT_FALSE(lit(kLamp));
  EXPECT_EQ(require<Street_light>(kLamp).PARTICLE, "LAMP_SPARKS") << "what a knocked-down lamp copies";
}

TEST_F(AmbientPropsTest, AmbientSoundIsHeardFromSixToSeven) {
  load(12);
  auto& sound = require<engine::AudioSource>("/AMBIENT_PROPS/AMBIENT_SOUND_1");
  EXPECT_FALSE(sound.mute);
  set_hour(18);
  past_gate(600);
  EXPECT_FALSE(sound.mute);
  // 18 is still heard and 19 is mute, so the sound ends as hour 19 begins.
  set_hour(19);
  past_gate(600);
  EXPECT_TRUE(sound.mute);
  set_hour(6);
  past_gate(600);
  EXPECT_FALSE(sound.mute);
}

TEST_F(AmbientPropsTest, FlickerNeverGoesDark) {
  load(12);
  auto& light = require<engine::Light>("/AMBIENT_PROPS/FLICKER_LAMP");
  // Both start outside the expected range, so the first sample replaces them. The first 121 passes
  // are not sampled.
  float lo = 10, hi = 0;
  for (int i = 0; i < 600; ++i, frames(1))
    if (i > 120) lo = std::min(lo, light.intensity), hi = std::max(hi, light.intensity);
  EXPECT_GT(lo, 0.04f);
  EXPECT_LT(lo, 0.1f);
  EXPECT_GT(hi, 1.9f);
  EXPECT_LT(hi, 2.1f);
}

TEST_F(AmbientPropsTest, SparksOnlyWithinAHundredMetresOfTheCamera) {
  load(12);
  engine::GameObject& pole = require<engine::GameObject>("/AMBIENT_PROPS/BROKEN_POLE");
  const auto sparks = [] {
    return std::count_if(engine::clips_played_at_point().begin(), engine::clips_played_at_point().end(),
                         [](const engine::ClipAtPoint& c) { return c.clip && c.clip->name == "spark"; });
  };
  ASSERT_GT(engine::distance(pole.transform().position(), engine::main_camera()->transform().position()), 100);
  for (int i = 0; i < 200 * 12; ++i) frames(1);
  EXPECT_EQ(sparks(), 0);
  int copies = 0;
  for (int i = 0; i < 200 * 12; ++i) {
    // Put back 60 m from the camera before every frame, so the distance holds even if the camera
    // moves.
    pole.transform().set_position(engine::main_camera()->transform().position() + engine::Vec3{0, 0, 60});
    frames(1);
    // Counts frames on which a copy exists, not sparks: one copy may be counted many times.
    if (engine::find("LAMP_SPARKS")) ++copies;
  }
  EXPECT_GT(sparks(), 0);
  EXPECT_GT(copies, 0) << "a spark copy, gone again after its two seconds";
}

TEST_F(AmbientPropsTest, BillboardsShowOneAdvertAndLeavesFollowTheirSetting) {
  for (int leaves : {0, 1}) {
    SCOPED_TRACE(leaves);
    key::LEAVES.set(leaves);
    load(12);
    // Exactly one of the two must be visible; which one is left open.
    EXPECT_NE(visible("/AMBIENT_PROPS/BILLBOARD_1/ADVERT_1"), visible("/AMBIENT_PROPS/BILLBOARD_1/ADVERT_2"));
    EXPECT_EQ(engine::find_path("/AMBIENT_PROPS/FALLING_LEAVES") != nullptr, leaves == 1);
  }
}

}  // namespace
}  // namespace kovr
