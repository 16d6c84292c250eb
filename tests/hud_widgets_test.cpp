// The HUD's self-timed widgets in the driving scene: message timing under the time scales, early hides, the phone, hint zones, and the save icon and respect meter timing out.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/hint_.h"
#include "core/hud_widgets.h"
#include "core/time_scales.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/mission_manager.h"
#include "tests/support/game_fixture.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

// Boots the driving scene for each test, shows a widget, steps frames and checks when it hides or
// what it changes. Widgets do their opening work inside set_active(true) and the rest frame by
// frame, so fields, statics and the time scale are set before the showing. Expected lengths are
// real seconds, which means a length in game time is divided by the scale in force. The scene's
// state sits largely in statics such as GAME, HINT_ and WEATHER_CONTROL, which the tests write
// directly just before the frame that reads them.
class HudWidgetsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    boot("CARRER");
    hold_story_calls();
    seconds(1);  // past the opening fade
  }

  // A message object of its own, hidden until a test shows it.
  engine::GameObject& message(const std::string& name) {
    auto& o = engine::create_object(name);
    // Switched off before any component is added, so that a test can fill in the fields first and
    // the showing starts at a known moment.
    o.set_active(false);
    return o;
  }

  // Real seconds until the object hides, counted in frames; -1 if it outlasts `limit`.
  double seconds_shown(engine::GameObject& o, double limit) {
    const double frame = engine::frame_interval();
    // The check comes before the step: an object already hidden gives 0 without a frame passing,
    // and one that goes during its first frame gives one frame interval, not 0. The -1 for an
    // object that stays up matches no expected time.
    for (int n = 0; n * frame <= limit; ++n) {
      if (!o.active_self()) return n * frame;
      frames(1);
    }
    return -1;
  }
};

TEST_F(HudWidgetsTest, MessagesLastTheirTimeUnderEachTimeScale) {
  struct Case {
    // Chooses the component to add; the ending " climb" also turns CLIMB_MODE on.
    const char* widget;
    float scale;
    double expected;  // real seconds; 0 = gone on the first frame
    // One frame interval is added to this in the check, because hiding is only noticed at whole
    // frames.
    double tolerance;
  };
  // 6 s of game time is 6 / 1.1 s of real time while driving.
  const Case cases[] = {
      {"AUTO_HIDE_MSG", kDrivingTimeScale, 5.9 / 1.1, 0.05},
      {"HIDE_MESSAGE", kDrivingTimeScale, 0, 1e-9},
      {"HIDE_MESSAGE", kPausedTimeScale, 0.4 / (3000 * 1e-4), 0.05},
      {"HIDE_MESSAGE", kFullMapTimeScale, 0.4 / (3000 * 1e-5), 0.1},
      {"HIDE_MESSAGE climb", 1.0f, 7999.9 / 3000, 0.05},
      {"radar_effect", kDrivingTimeScale, 1.8 / 1.1, 0.05},
      {"door_", kDrivingTimeScale, 3 / 1.1, 0.05},
  };
  for (const Case& c : cases) {
    const std::string w = c.widget;
    SCOPED_TRACE(w + " at " + std::to_string(c.scale));
    engine::GameObject& o = message("MSG");
    if (w == "AUTO_HIDE_MSG") o.add_component<AUTO_HIDE_MSG>();
    // Both HIDE_MESSAGE spellings match the prefix, and the ending sets CLIMB_MODE to true or
    // false. Climb mode at scale 1 should last 7999.9 / 3000, about 2.67 s.
    if (w.starts_with("HIDE_MESSAGE")) o.add_component<HIDE_MESSAGE>().CLIMB_MODE = w.ends_with("climb");
    if (w == "radar_effect") o.add_component<radar_effect>();
    if (w == "door_") o.add_component<door_>();
    // Set before the showing so that all of it runs under this scale. The plain HIDE_MESSAGE then
    // lasts 0.4 / 0.3, about 1.3 s, under the pause and 0.4 / 0.03, about 13.3 s, on the full map,
    // both inside the 30 s limit.
    engine::set_time_scale(c.scale);
    o.set_active(true);
    // The added frame is what lets the row with tolerance 1e-9 pass, since an object gone on its
    // first frame measures one interval.
    EXPECT_NEAR(seconds_shown(o, 30), c.expected, c.tolerance + engine::frame_interval());
    engine::destroy(&o);
    frames(1);
  }
}

// Each reason to hide is tried alone and then with the flag that overrules it: a passenger window
// over low fuel, a save message over sleep, a licence over a modal panel and over load with save.
TEST_F(HudWidgetsTest, PopUpHidesEarlyForWarningsAndModalPanels) {
  struct Case {
    const char* name;
    // State of the scene: the two warning objects and GAME::BLUR_UI.
    bool low_fuel, sleep, modal;
    // Flags on the message itself. They mostly cancel a hide, but load and save together cause
    // one.
    bool passenger, save, load, lice;
    bool hides_at_once;
  };
  const Case cases[] = {
      {"low fuel", true, false, false, false, false, false, false, true},
      {"low fuel, passenger window", true, false, false, true, false, false, false, false},
      {"sleep", false, true, false, false, false, false, false, true},
      {"sleep, save message", false, true, false, false, true, false, false, false},
      {"modal panel", false, false, true, false, false, false, false, true},
      {"modal panel, licence", false, false, true, false, false, false, true, false},
      {"load and save", false, false, false, false, true, true, false, true},
      {"load and save, licence", false, false, false, false, true, true, true, false},
      {"nothing", false, false, false, false, false, false, false, false},
  };
  engine::GameObject* fuel = engine::find_any("/UI/CANVAS/BENZ_UI");
  engine::GameObject* sleep = engine::find_any("/UI/CANVAS/SLEEP_UI");
  ASSERT_TRUE(fuel && sleep);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& o = message("MSG");
    auto& m = o.add_component<AUTO_HIDE_MSG>();
    m.BENZ_LOW = fuel->ref();
    m.SLEEP_LOW = sleep->ref();
    m.is_PASSENGER_WINDOW = c.passenger;
    m.SAVE = c.save;
    m.LOAD = c.load;
    m.LICE = c.lice;
    // The warnings and the modal flag are in place before the message appears, so its first frame
    // already sees them.
    fuel->set_active(c.low_fuel);
    sleep->set_active(c.sleep);
    GAME::BLUR_UI = c.modal;
    o.set_active(true);
    frames(1);
    // One frame is far short of the message's normal 5.4 s or so, so a message gone by now was
    // hidden early and did not time out.
    EXPECT_EQ(!o.active_self(), c.hides_at_once);
    // The flag is static and the warnings belong to the scene, so they outlive the message and are
    // put back by hand.
    GAME::BLUR_UI = false;
    fuel->set_active(false);
    sleep->set_active(false);
    engine::destroy(&o);
    frames(1);
  }
}

TEST_F(HudWidgetsTest, LevelUpExtraOnlyBelowLevelSixteenAndTheSoundAtTheCamera) {
  engine::GameObject& o = message("LEVEL_UP");
  engine::GameObject& extra = engine::create_object("EXTRA", &o);
  auto& m = o.add_component<AUTO_HIDE_MSG>();
  m.LEVEL_UP_UI = true;
  m.LEVEL_UP_UI_ = extra.ref();
  m.POPUP_SND = engine::audio_clip("level_up", 1);
  auto& anim = o.add_component<engine::Animator>();
  // The two levels on either side of the limit: 15 still shows the extra object, 16 does not.
  for (int level : {15, 16}) {
    SCOPED_TRACE(level);
    GAME::PLAYER_LEVEL = level;
    // The count grows with each enabling, so it is compared with its value just before the
    // showing.
    const int restarts = anim.enable_count;
    // No frame is stepped before the checks: the extra, the animation and the sound must all
    // follow from the showing itself.
    o.set_active(true);
    EXPECT_EQ(extra.active_self(), level < 16);
    EXPECT_EQ(anim.enable_count, restarts + 1) << "the animation restarts";
    EXPECT_EQ(engine::clips_played_at_point().back().clip->name, "level_up");
    // Hidden again so that the next level gets a new showing.
    o.set_active(false);
  }
}

TEST_F(HudWidgetsTest, FadingTextHoldsThenHidesAndASecondShowingEndsAtOnce) {
  engine::GameObject& o = message("FADE");
  auto& text = o.add_component<engine::Text>();
  o.add_component<HIDE_BY_TIME>();
  // At scale 1 game seconds and real seconds are the same, so the alpha can be read straight from
  // the time.
  engine::set_time_scale(1);
  o.set_active(true);
  seconds(1.0);
  // Alpha climbs by 0.5 a second: 0.5 after 1 s, 0.9 at 1.8 s. It then drops from 2 to 0.1 at the
  // same rate, which takes 3.8 s, and 1.8 + 3.8 = 5.6. At 2 s it is near 1.9.
  EXPECT_NEAR(text.color.a, 0.5f, 0.02f);
  seconds(1.0);
  EXPECT_GT(text.color.a, 1) << "opaque through the hold";
  // In over 1.8 s, then from 2 down to 0.1: 5.6 s in all.
  EXPECT_NEAR(seconds_shown(o, 10), 5.6 - 2.0, 0.05);
  // The finished state carries over into the second showing, which hides within one frame where
  // the first took 5.6 s.
  o.set_active(true);
  frames(1);
  EXPECT_FALSE(o.active_self());
}

TEST_F(HudWidgetsTest, PopInShrinksFromDoubleHeightInHalfASecond) {
  engine::GameObject& o = message("POP");
  auto& pop = o.add_component<UI_MSG_EFFECT>();
  engine::set_time_scale(1);
  o.set_active(true);
  // Read before any frame: the showing itself sets width and height to zero, so the pop-in does
  // not begin at full size.
  EXPECT_EQ(o.transform().local_scale(), (engine::Vec3{0, 0, 1}));
  frames(1);
  EXPECT_GT(o.transform().local_scale().y, 1.9f);
  seconds(0.52);
  // A start of 0 marks the end of the effect. The scale is then compared exactly, so it has to
  // land on one and not merely come near it.
  EXPECT_EQ(pop.start, 0);
  EXPECT_EQ(o.transform().local_scale(), engine::Vec3::one());
}

TEST_F(HudWidgetsTest, FlashColoursAndTheCabViewEndsIt) {
  engine::GameObject& o = message("FLASH");
  auto& image = o.add_component<engine::Image>();
  auto& flash = o.add_component<radar_effect>();
  flash.checkpoint = true;
  o.set_active(true);
  frames(1);
  EXPECT_EQ(image.color.g, 1);
  EXPECT_EQ(image.color.r, 0) << "green for a checkpoint";
  // The checkpoint flag is still set, so this also shows that damage wins over it.
  flash.damage = true;
  frames(1);
  EXPECT_EQ(image.color.g, 0) << "black for damage";
  // Only a few frames have passed, far fewer than the flash's own 1.8 / 1.1, about 1.6 s, so the
  // hide that follows comes from the camera mode.
  VTX_Camera::camera_mod = 1;
  frames(1);
  EXPECT_FALSE(o.active_self());
}

TEST_F(HudWidgetsTest, StopKeyLockedOnlyWhileTheDriverStatusDialogIsUp) {
  engine::GameObject* dialog = engine::find_any("/UI/CANVAS/DRIVER_STATUS_UI");
  auto* key = at<engine::Button>("/UI/CANVAS/GAME_UI/UI_CANVAS2/STOP_KEY");
  ASSERT_TRUE(dialog && key);
  // Remembered because the check is that the dialog leaves this panel unchanged, whichever state
  // it was in.
  const bool ignition_panel = visible("/UI/CANVAS/ENGINE_RUN");
  dialog->set_active(true);
  // No frame is stepped in between, so the lock has to come from showing the dialog and not from a
  // later update.
  EXPECT_FALSE(key->interactable);
  EXPECT_EQ(visible("/UI/CANVAS/ENGINE_RUN"), ignition_panel) << "the ignition panel is left as it was";
  dialog->set_active(false);
  EXPECT_TRUE(key->interactable);
}

TEST_F(HudWidgetsTest, CutInsTakeControlsAwayAndOnlyTheEngineLockComesBack) {
  engine::GameObject& canvas = engine::create_object("SOME_CANVAS");
  engine::GameObject& brake = engine::create_object("BRAKE");
  auto& pedal = brake.add_component<engine::Image>();
  engine::GameObject& key = engine::create_object("KEY");
  auto& button = key.add_component<engine::Button>();
  engine::GameObject& hide_ui = message("HIDE_UI");
  auto& h = hide_ui.add_component<HIDE_UI>();
  h.UI_CANVAS = canvas.ref();
  h.BRAKE_BUTTON = brake.ref();
  engine::GameObject& hide_engine = message("HIDE_ENGINE");
  auto& e = hide_engine.add_component<HIDE_ENGINE>();
  e.STOP_KEY = key.ref();
  e.UI_ENGINE = canvas.ref();
  hide_ui.set_active(true);
  EXPECT_FALSE(canvas.active_self());
  EXPECT_FALSE(pedal.enabled());
  // Shown again so that the next hide can be credited to HIDE_ENGINE, which is given the same
  // canvas.
  canvas.set_active(true);
  hide_engine.set_active(true);
  EXPECT_FALSE(button.interactable);
  EXPECT_FALSE(canvas.active_self());
  hide_ui.set_active(false);
  hide_engine.set_active(false);
  EXPECT_TRUE(button.interactable);
  EXPECT_FALSE(pedal.enabled()) << "nothing restores the pedal";
  EXPECT_FALSE(canvas.active_self());
}

TEST_F(HudWidgetsTest, PhoneShowsHourTemperatureAndWeatherEvery300thFrame) {
  engine::GameObject* phone = engine::find_any("/KOVR_MAIN/CAB/PHONE");
  ASSERT_NE(phone, nullptr);
  auto* clock = at<engine::Text3D>("/KOVR_MAIN/CAB/PHONE/TIME");
  auto* temper = at<engine::Text3D>("/KOVR_MAIN/CAB/PHONE/TEMPER");
  auto* icon = at<engine::SpriteRenderer>("/KOVR_MAIN/CAB/PHONE/SPR");
  phone->set_active(false);
  // Off and on again makes a fresh showing even if the phone was already visible.
  phone->set_active(true);
  ASSERT_FALSE(engine::clips_played_at_point().empty());
  EXPECT_EQ(engine::clips_played_at_point().back().clip->name, "phone_ring") << "it rings when shown";
  // The clock would write its own hour over the test's.
  if (auto* sky = engine::find_component<SKY_TIME_MODULE>()) sky->set_enabled(false);
  struct Step {
    int hour, temperature;
    bool snow;
    const char* weather;
    // The hour is not padded, and a space follows the colon.
    const char *time, *temper, *sprite;
  };
  // The summer map shows its sign, a summer frost only its minus; snow keeps the icon.
  const Step steps[] = {
      {7, 0, false, "CLOUDS", "7: 00", "+0", "phone_cloud"},
      {0, 12, false, "CLEAR", "0: 00", "+12", "phone_sun"},
      {13, -3, false, "RAIN", "13: 00", "-3", "phone_rain"},
      {23, -15, true, "SNOW", "23: 00", "-15", "phone_rain"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.time);
    // Between refreshes the phone keeps what it showed.
    while (engine::frame_count() % 300 != 299) frames(1);
    // The frame count now leaves 299 when divided by 300, so the next step is the one that
    // refreshes. The values are written here to show that the old text stays until then.
    SKY_TIME_MODULE::GAME_HOUR = s.hour;
    WEATHER_CONTROL::CURRENT_TEMPERATURE = s.temperature;
    WEATHER_CONTROL::WEATHER_STATUS = s.weather;
    MAP_CHANGER::CURRENT_MAP_SNOW = s.snow;
    EXPECT_NE(clock->text, s.time);
    frames(1);
    EXPECT_EQ(clock->text, s.time);
    EXPECT_EQ(temper->text, s.temper);
    // The snow row expects phone_rain because the rain row before it left that icon, so the order
    // of the rows matters.
    EXPECT_EQ(icon->sprite, s.sprite);
  }
}

// Drives the truck's trigger into a zone and out again until a hint is raised; false if none in `tries`.
class HintZoneTest : public HudWidgetsTest {
 protected:
  // A hint that is already waiting ends the loop before the first drive and returns true, so HINT
  // must be false for the zone to be entered at all.
  bool enter_until_hint(const std::string& zone, int tries) {
    engine::GameObject* z = engine::find_any(zone);
    engine::GameObject* truck = engine::find_any("/KOVR_MAIN");
    if (!z || !truck) return false;
    // Far enough off to leave the trigger, so that each pass counts as a new entry.
    const engine::Vec3 away = z->transform().position() + engine::Vec3{0, 5, 300};
    for (int i = 0; i < tries && !HINT_::HINT; ++i) {
      truck->transform().set_position(z->transform().position() + engine::Vec3{0, 1, 0});
      frames(2);
      truck->transform().set_position(away);
      frames(2);
    }
    return HINT_::HINT;
  }
};

TEST_F(HintZoneTest, EnteringRaisesTheZonesHintOneTimeInEight) {
  GAME::HITS_ = 1;
  // With one chance in eight per entry, 200 misses in a row have odds of about 3 in a trillion, so
  // a failure here is not bad luck.
  ASSERT_TRUE(enter_until_hint("/HINT_WASH", 200));
  EXPECT_EQ(HINT_::HINT_TYPE, 1);
  EXPECT_EQ(require<HINT_>("/HINT_WASH").RND, 1);
  // While a hint waits, no zone rolls again.
  auto* base = &require<HINT_>("/HINT_BASE");
  base->RND = -1;
  enter_until_hint("/HINT_BASE", 3);
  EXPECT_EQ(base->RND, -1);
  EXPECT_EQ(HINT_::HINT_TYPE, 1);
  // Cleared by hand, or the helper would return at once without driving into the second zone.
  HINT_::HINT = false;
  ASSERT_TRUE(enter_until_hint("/HINT_BASE", 200));
  EXPECT_EQ(HINT_::HINT_TYPE, 2);
}

TEST_F(HintZoneTest, NoHintWithHintsOffDuringAChaseOrAStoryTask) {
  struct Case {
    const char* name;
    int hints;
    bool chase, mission;
  };
  // Each row has a single reason for silence; hints stay on in the last two so that the chase or
  // the task alone must stop them.
  for (const Case& c : {Case{"hints off", 0, false, false}, Case{"chase", 1, true, false},
                        Case{"story task", 1, false, true}}) {
    SCOPED_TRACE(c.name);
    GAME::HITS_ = c.hints;
    DPS_PATRUL::CHASE = c.chase;
    MISSION_MANAGER::IN_MISSION = c.mission;
    // If the block failed, 60 entries would miss a one-in-eight hint only about once in 3000 runs.
    EXPECT_FALSE(enter_until_hint("/HINT_CTO", 60));
  }
}

TEST_F(HintZoneTest, TheKindTableAndAnUnknownKind) {
  EXPECT_EQ(hint_type_of("WASH"), 1);
  EXPECT_EQ(hint_type_of("PASSENGER"), 10);
  // The lookup minds upper and lower case; 0 means the kind is not in the table.
  EXPECT_EQ(hint_type_of("wash"), 0);
  GAME::HITS_ = 1;
  // A value set beforehand, so that a kind missing from the table can be seen to raise the hint
  // without writing a type.
  HINT_::HINT_TYPE = 7;
  require<HINT_>("/HINT_SLEEP").HINT_TYPE_ = "GARAGE";
  ASSERT_TRUE(enter_until_hint("/HINT_SLEEP", 200));
  EXPECT_EQ(HINT_::HINT_TYPE, 7) << "an unknown kind keeps the last one";
}

TEST_F(HudWidgetsTest, SaveIconAndRespectMeterTimeOutAfterTheSaveLoopShowsThem) {
  for (const char* path : {"/UI/CANVAS/SAVE_GAME_OBJ", "/UI/CANVAS/RESPECT_UI"}) {
    SCOPED_TRACE(path);
    engine::GameObject* o = engine::find_any(path);
    ASSERT_NE(o, nullptr);
    o->set_active(true);
    EXPECT_NEAR(seconds_shown(*o, 10), 5.9 / 1.1, 0.05);
  }
  // Through the real loop: a save request on the next 200th frame.
  GAME::SAVE_GAME = true;
  while (engine::frame_count() % 200 != 0) frames(1);
  EXPECT_TRUE(visible("/UI/CANVAS/SAVE_GAME_OBJ"));
  // Just past the 5.9 / 1.1, about 5.36 s, that the icon stays up at the driving scale.
  seconds(5.5);
  EXPECT_FALSE(visible("/UI/CANVAS/SAVE_GAME_OBJ"));
}

}  // namespace
}  // namespace kovr
