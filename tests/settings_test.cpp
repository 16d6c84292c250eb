// The settings screens: every setting stored, saved and applied from the menu's screen and the pause panel, the
// enable steps and the gamepad status, the two resets, and stored values no reader can use.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/options_manager.h"
#include "core/quick_options.h"
#include "core/settings_options.h"
#include "core/stored_key_names.h"
#include "core/stored_keys.h"
#include "platform/android_bridge.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/camera_effects.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "tests/support/game_fixture.h"
#include "truck_world/damage_system.h"
#include "truck_world/strelka.h"
#include "truck_world/truck_placement_data.h"

namespace kovr {
namespace {

// Works the settings screens as a player would, by clicking buttons and moving sliders, then
// compares four places a setting can live: the stored key, its save in the journal, the game's
// static mirror and the engine state. Helpers open the wanted page from whatever is showing and
// build control paths, and the tables of choices supply the buttons and expected values. The menu
// tests go on into the driving scene, because many settings are first read when it starts. Keys a
// test wants read must therefore be written before the load or before the screen is shown, as that
// is when they are picked up.
constexpr std::string_view kMenuPanel = "/MENU_UI/OPTIONS/";
constexpr std::string_view kPausePanel = "/PAUSE_UI/OPTIONS/";

// The result is the page's object name under the panel. An empty name would make the path that of
// the panel itself, so a new page needs its own case here.
std::string menu_page_name(MenuPage p) {
  switch (p) {
    case MenuPage::Video: return "VIDEO";
    case MenuPage::Audio: return "AUDIO";
    case MenuPage::Controls: return "CONTROLS";
    case MenuPage::Misc: return "MISC";
  }
  return {};
}

// Kept apart from the page names because the two do not match: the page CONTROLS is opened by
// CONTROL_BTN.
std::string menu_page_button(MenuPage p) {
  switch (p) {
    case MenuPage::Video: return "VIDEO_BTN";
    case MenuPage::Audio: return "AUDIO_BTN";
    case MenuPage::Controls: return "CONTROL_BTN";
    case MenuPage::Misc: return "MISC_BTN";
  }
  return {};
}

// PausePage::None marks a group that has no place on the pause panel and gives an empty name, so
// callers skip such groups before building a path.
std::string pause_page_name(PausePage p) {
  switch (p) {
    case PausePage::Game: return "GAME_PAGE";
    case PausePage::Sound: return "SOUND_PAGE";
    case PausePage::Control: return "CONTROL_PAGE";
    case PausePage::None: break;
  }
  return {};
}

std::string pause_page_button(PausePage p) {
  switch (p) {
    case PausePage::Game: return "GAME_BTN";
    case PausePage::Sound: return "SOUND_BTN";
    case PausePage::Control: return "CONTROL_BTN";
    case PausePage::None: break;
  }
  return {};
}

bool same(const engine::Color& a, const engine::Color& b) { return a == b; }

engine::StoredSettings& store() { return engine::stored_settings(); }

// The fixture's lookups for the effect tables outside the tests.
struct Lookup : GameFixture {
  using GameFixture::require;
};
// Calls the fixture's lookup without a fixture object, which works because require is static;
// Lookup is there to make the name reachable from a free function.
template <class T = engine::GameObject>
T& require(std::string_view path) {
  return Lookup::require<T>(path);
}

// Compares positions in the store's journal: a key written at 5 and saved at 6 passes, but a
// further write at 7 fails until the next save. A key with no write, or a store with no save,
// gives false.
bool saved_since_written(const std::string& key) {
  auto w = store().last_write_index(key);
  auto s = store().last_save_index();
  return w && s && *s > *w;
}

// The page helpers look at what is visible before they click, so a test can ask for a page from
// any state of the screen without tracking where it was.
class SettingsTest : public GameFixture {
 protected:
  // A second start, so the menu opens on its main page without the welcome.
  void SetUp() override {
    GameFixture::SetUp();
    boot();
  }

  engine::Color colour_of(const std::string& path) { return require<engine::Image>(path).color; }
  engine::Slider* slider_at(const std::string& path) { return &require<engine::Slider>(path); }

  // ---- the menu's screen ----
  void open_menu_settings() {
    if (!visible(std::string(kMenuPanel))) click("/MENU_UI/MAIN_MENU_UI/OPTIONS_BTN");
  }
  // Pages are reached from the panel's main page, so another open page is closed first. That close
  // is not neutral: it makes the screen read the stored values again, which the gamepad test uses
  // on purpose.
  void open_menu_page(MenuPage page) {
    open_menu_settings();
    const std::string name = menu_page_name(page);
    // A page that is already open gets no click, so asking for it twice does not trigger another
    // reading of the store.
    if (visible(std::string(kMenuPanel) + name)) return;
    for (MenuPage p : {MenuPage::Video, MenuPage::Audio, MenuPage::Controls, MenuPage::Misc})
      if (visible(std::string(kMenuPanel) + menu_page_name(p)))
        click(std::string(kMenuPanel) + menu_page_name(p) + "/CLOSE_BTN");
    click(std::string(kMenuPanel) + "MAIN/" + menu_page_button(page));
  }
  // For example, the Video page and "VIDEO_QUALITY_70" give
  // "/MENU_UI/OPTIONS/VIDEO/VIDEO_QUALITY_70".
  std::string menu_control(MenuPage page, std::string_view name) {
    return std::string(kMenuPanel) + menu_page_name(page) + "/" + std::string(name);
  }
  // Goes from the inside out: the open page first, then the panel. With nothing open it does
  // nothing.
  void close_menu_settings() {
    for (MenuPage p : {MenuPage::Video, MenuPage::Audio, MenuPage::Controls, MenuPage::Misc})
      if (visible(std::string(kMenuPanel) + menu_page_name(p)))
        click(std::string(kMenuPanel) + menu_page_name(p) + "/CLOSE_BTN");
    if (visible(std::string(kMenuPanel))) click(std::string(kMenuPanel) + "CLOSE_BTN");
  }

  // ---- the pause panel ----
  void drive() {
    // Both keys must be in the store before the load, because the driving scene reads them as it
    // starts.
    key::ZADANIE_[0].set(1);
    key::START_POSITION.set(1);
    ASSERT_TRUE(session().load("CARRER").ok);
    seconds(1);
  }
  // Climbs as many levels as are missing: the pause button, SETTINGS, then the page. It needs a
  // driving scene, since that is where the pause button is.
  void open_pause_page(PausePage page) {
    if (!visible(std::string(kPausePanel))) {
      if (!visible("/PAUSE_UI/PAUSE_MAIN")) click("/UI/CANVAS/PAUSE_BUTTON");
      click("/PAUSE_UI/PAUSE_MAIN/SETTINGS");
    }
    const std::string name = pause_page_name(page);
    if (visible(std::string(kPausePanel) + name)) return;
    for (PausePage p : {PausePage::Game, PausePage::Sound, PausePage::Control})
      if (visible(std::string(kPausePanel) + pause_page_name(p)))
        click(std::string(kPausePanel) + pause_page_name(p) + "/CLOSE_BTN");
    click(std::string(kPausePanel) + "MAIN_PAGE/" + pause_page_button(page));
  }
  std::string pause_control(PausePage page, std::string_view name) {
    return std::string(kPausePanel) + pause_page_name(page) + "/" + std::string(name);
  }
  // Uses the panel's own CLOSE, which works while a page is still open, and needs the pause menu
  // to be showing afterwards.
  void resume() {
    if (visible(std::string(kPausePanel))) click(std::string(kPausePanel) + "CLOSE");
    click("/PAUSE_UI/PAUSE_MAIN/RESUME");
  }
};

// ---- every setting on the menu's screen ------------------------------------------------------------------------

// What a choice does at once on the menu screen, read back from the engine or the record.
using Check = std::function<void(int value)>;

// A camera without the effect ends this check at once, so the cameras after it go unread in that
// run.
void expect_effect_on_cameras(bool vintage, int value) {
  for (const char* cam : {"/CAMERA_1", "/CAMERA_2", "/CAMERA_3"}) {
    engine::GameObject* o = &require(cam);
    engine::Component* e = vintage ? static_cast<engine::Component*>(o->get_component<engine::VintageEffect>())
                                   : static_cast<engine::Component*>(o->get_component<engine::NoiseEffect>());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->enabled(), value == 1) << cam;
  }
}

// Keyed by the stored key's name. A group with no entry has nothing to read back in the menu, and
// the caller passes over it, so a new setting with an effect at once needs a row here to be
// covered.
const std::map<std::string_view, Check>& menu_effects() {
  static const std::map<std::string_view, Check> effects = {
      {"GRAPHICS_PROFILE",
       [](int v) { EXPECT_EQ(engine::target_frame_rate(), v == 0 ? 30 : v == 1 ? 60 : engine::refresh_rate()); }},
      {"RESOLUTION",
       [](int v) {
         // The percentage is multiplied in before the division, as whole numbers: 70 / 100 on its
         // own would be 0.
         EXPECT_EQ(engine::screen_width(), engine::kNativeScreenWidth * v / 100);
         EXPECT_EQ(engine::screen_height(), engine::kNativeScreenHeight * v / 100);
       }},
      {"TEXTURE", [](int v) { EXPECT_EQ(engine::quality_level(), v); }},
      {"FILTER", [](int v) { EXPECT_EQ(static_cast<int>(engine::anisotropic_filtering()), v); }},
      {"SHADOW",
       [](int v) {
         EXPECT_EQ(require("/MENU_WORLD/SHADOW").active_self(), v == 1);
         EXPECT_EQ(require("/MENU_WORLD/SHADOW2").active_self(), v == 1);
       }},
      {"VINTAGE", [](int v) { expect_effect_on_cameras(true, v); }},
      {"NOISE", [](int v) { expect_effect_on_cameras(false, v); }},
      {"LEAVES", [](int v) { EXPECT_EQ(GAME::LEAVES, v); }},
      {"WEATHER_EFFECTS", [](int v) { EXPECT_EQ(GAME::WEATHER_EFFECTS, v); }},
      {"HANDS", [](int v) { EXPECT_EQ(GAME::HANDS, v); }},
  };
  return effects;
}

// Walks the groups page by page and presses each choice in turn, so a choice is judged with the
// previous one still coloured and applied. That catches a button that lights up without the old
// one going dark.
TEST_F(SettingsTest, MenuScreenStoresSavesColoursAndAppliesEveryChoiceAtOnce) {
  const auto groups = option_groups();
  for (const OptionGroup& g : groups) {
    open_menu_page(g.menu_page);
    for (std::size_t i = 0; i < g.choices.size(); ++i) {
      const OptionChoice& c = g.choices[i];
      SCOPED_TRACE(std::string(g.key.name()) + " " + std::string(c.button));
      const std::string path = menu_control(g.menu_page, c.button);
      if (c.handler.empty()) {
        // Shown only: pressing it writes nothing.
        const auto before = store().journal().size();
        // The journal records writes and saves alike, so an unchanged length rules out both.
        click(path);
        EXPECT_EQ(store().journal().size(), before);
        continue;
      }
      // A mirror the menu does not set keeps what the record holds.
      if (g.mirror && g.menu_effect != MenuEffect::Mirror) *g.mirror = -7;
      // Counted before the press, because the list of played clips keeps growing through the test.
      const auto clicks = engine::clips_played_at_point().size();
      click(path);
      // The key is read straight after the click, with no frame between, so storing must be part
      // of the press itself.
      EXPECT_EQ(g.key.get(), c.value);
      EXPECT_TRUE(saved_since_written(std::string(g.key.name())));
      EXPECT_GT(engine::clips_played_at_point().size(), clicks);
      // The whole group is checked, not just the pressed button, since one choice must be lit and
      // the others dark.
      for (std::size_t j = 0; j < g.choices.size(); ++j)
        EXPECT_TRUE(same(colour_of(menu_control(g.menu_page, g.choices[j].button)),
                         j == i ? kOptionColours.chosen : kOptionColours.not_chosen))
            << g.choices[j].button;
      if (auto it = menu_effects().find(g.key.name()); it != menu_effects().end()) it->second(c.value);
      if (g.mirror && g.menu_effect != MenuEffect::Mirror) {
        // -7 matches no choice, so finding it still there shows that the menu stored the setting
        // without touching the running game's copy.
        EXPECT_EQ(*g.mirror, -7);
      }
    }
  }
}

// What a stored choice does once the driving scene has started.
const std::map<std::string_view, Check>& drive_effects() {
  // The counterpart of menu_effects for the started scene. It has more rows because settings such
  // as ANIMAL, RAIN or GEAR reach the game's statics when the drive begins, not when the menu
  // button is pressed.
  static const std::map<std::string_view, Check> effects = {
      {"GRAPHICS_PROFILE",
       [](int v) { EXPECT_EQ(engine::target_frame_rate(), v == 0 ? 30 : v == 1 ? 60 : engine::refresh_rate()); }},
      {"VIEW_DISTANCE",
       [](int v) {
         // Indexed by the stored choice, so 2 expects 400. The table has entries for 0 to 3, and a
         // further choice needs a further distance.
         static constexpr float far[] = {220, 300, 400, 500};
         EXPECT_FLOAT_EQ(engine::main_camera()->far_clip, far[v]);
       }},
      {"VINTAGE",
       [](int v) { EXPECT_EQ(engine::main_camera()->game_object().get_component<engine::VintageEffect>()->enabled(), v == 1); }},
      {"NOISE",
       [](int v) { EXPECT_EQ(engine::main_camera()->game_object().get_component<engine::NoiseEffect>()->enabled(), v == 1); }},
      {"ANIMAL", [](int v) { EXPECT_EQ(GAME::ANIMAL, v); }},
      {"CITIZENS", [](int v) { EXPECT_EQ(GAME::CITIZENS, v); }},
      {"PEDESTRIAN", [](int v) { EXPECT_EQ(GAME::PED, v); }},
      {"LEAVES", [](int v) { EXPECT_EQ(GAME::LEAVES, v); }},
      {"WEATHER_EFFECTS", [](int v) { EXPECT_EQ(GAME::WEATHER_EFFECTS, v); }},
      {"EVENTS", [](int v) { EXPECT_EQ(GAME::EVENTS, v); }},
      {"RAIN", [](int v) { EXPECT_EQ(GAME::RAIN_, v); }},
      {"TIME_OF_DAY", [](int v) { EXPECT_EQ(GAME::TIME_OF_DAY_, v); }},
      {"HINTS", [](int v) { EXPECT_EQ(GAME::HITS_, v); }},
      {"GEAR",
       [](int v) {
         // The sense is reversed between the two lines: 0 means the automatic gearbox, and 1
         // brings up the gear button.
         EXPECT_EQ(engine::VTX_Settings::useAutomaticGear, v == 0);
         EXPECT_EQ(require("GEAR_BUT1").active_self(), v == 1);
       }},
      {"HANDS",
       [](int v) {
         EXPECT_EQ(GAME::HANDS, v);
         EXPECT_EQ(require("/KOVR_MAIN/CAB/HANDS_").active_self(), v == 1);
       }},
      {"KUZOV", [](int v) { EXPECT_EQ(GAME::KUZOV_SELECT, v); }},
      {"START_POSITION",
       [](int v) {
         // An owned short body starts at the saved pose whatever the setting.
         if (v != 1 || key::KUZOV.get() == 1) return;
         // Height is left out of the comparison, so the truck may settle on its wheels.
         const engine::Vec3 at = GAME::PLAYER->transform().position();
         EXPECT_NEAR(at.x, kHomePose.x, 1.0f);
         EXPECT_NEAR(at.z, kHomePose.z, 1.0f);
       }},
      {"WAYPOINT_",
       [](int v) {
         // Markers are counted so that a scene without them cannot pass by having nothing to
         // check. Hidden ones are counted as well, because 0 shows them and other values hide
         // them.
         int markers = 0;
         for (engine::GameObject* o : engine::all_objects_in_order())
           if (o->get_component<WAYPOINT_>()) {
             ++markers;
             EXPECT_EQ(o->active_self(), v == 0);
           }
         EXPECT_GT(markers, 0);
       }},
  };
  return effects;
}

// Choice n of every group at once, then a drive: each group's reader sees its value.
TEST_F(SettingsTest, MenuChoicesActInTheNextDrive) {
  const auto groups = option_groups();
  // Five rounds with n taken modulo the group's size: a group of three gets choices 0, 1, 2, 0, 1,
  // and a group of up to five has each choice driven at least once.
  for (std::size_t n = 0; n < 5; ++n) {
    boot();
    key::ZADANIE_[0].set(1);
    // Read before the load because the last terrain choice leaves the engine's value as it was,
    // and the check below needs that value.
    float terrain_before = engine::terrain_height_map_pixel_error();
    std::map<std::string_view, int> chosen;
    for (const OptionGroup& g : groups) {
      // Groups that are shown without a handler store nothing, so the drive has no new value to
      // pick up.
      if (g.choices[0].handler.empty()) continue;
      const OptionChoice& c = g.choices[n % g.choices.size()];
      open_menu_page(g.menu_page);
      click(menu_control(g.menu_page, c.button));
      chosen[g.key.name()] = c.value;
    }
    // The drive is judged on what the clicks stored; no key is set by hand here except the first
    // task's.
    close_menu_settings();
    ASSERT_TRUE(session().load("CARRER").ok);
    frames(2);
    for (const auto& [key, value] : chosen) {
      SCOPED_TRACE(std::string(key) + " = " + std::to_string(value));
      if (auto it = drive_effects().find(key); it != drive_effects().end()) it->second(value);
    }
    // Choices 0, 1 and 2 set 150, 50 and 25, finer as the choice rises. Choice 3 has no entry and
    // expects the value from before the load.
    static constexpr float kErrors[] = {150, 50, 25};
    const int terrain = chosen["TERRAIN"];
    EXPECT_FLOAT_EQ(engine::terrain_height_map_pixel_error(), terrain < 3 ? kErrors[terrain] : terrain_before)
        << "TERRAIN " << terrain;
  }
}

// The same slider position ends up as three different numbers: the stored key with a floor of 0.1,
// the game's mirror without a floor, and the controller's sensitivity, which is scaled when the
// drive starts.
TEST_F(SettingsTest, MenuSlidersStoreTheirScaleAndTheDriveAppliesThem) {
  struct Case {
    float position;
    float stored;
    float mirror;
    float in_drive;  // the controller's button sensitivity once driving
  };
  // Position 5 stores 0.5 and drives at 0.5 * 1.5 = 0.75; position 10 stores 1.0 and drives at
  // 1.5. Position 1 stores 0.1, where the scaling would give 0.15, but a stored 0.1 is taken as
  // the floor and stays 0.1.
  const Case cases[] = {
      {0, 0.1f, 0, 0.1f},  // the floor, applied at once too
      {1, 0.1f, 0.1f, 0.1f},  // the floor again: the drive cannot tell it from 0
      {5, 0.5f, 0.5f, 0.75f},
      {10, 1.0f, 1.0f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    boot();
    // No row stores 0.7, so a slider that failed to write would be seen.
    key::CONTROL_SPEED.set(0.7f);
    key::ACS_SPEED.set(0.7f);
    // 3 is more than any button sensitivity the rows produce, so it marks a controller the menu
    // has not touched.
    engine::VTX_Settings::UIButtonSensitivity = 3;
    open_menu_page(MenuPage::Controls);
    slider_at(menu_control(MenuPage::Controls, "SPEED_CONTROL_"))->set_value(c.position);
    slider_at(menu_control(MenuPage::Controls, "ACS_SPEED_"))->set_value(c.position);
    EXPECT_FLOAT_EQ(key::CONTROL_SPEED.get(), c.stored);
    EXPECT_FLOAT_EQ(key::ACS_SPEED.get(), c.stored);
    EXPECT_TRUE(saved_since_written("ACS_SPEED"));
    // The mirror is the position over 10 and is allowed to reach 0, while the stored key stops at
    // 0.1.
    EXPECT_FLOAT_EQ(GAME::SPEED_CONTROl, c.mirror);
    EXPECT_FLOAT_EQ(GAME::SPEED_ACS, c.mirror);
    // Only the floor reaches the controller from the menu.
    EXPECT_FLOAT_EQ(engine::VTX_Settings::UIButtonSensitivity, c.position == 0 ? 0.1f : 3.0f);
    // Not set by this test: 2.5 is what the restart leaves, so it plays the part that 3 plays for
    // the buttons.
    EXPECT_FLOAT_EQ(engine::VTX_Settings::gyroSensitivity, c.position == 0 ? 0.1f : 2.5f);
    close_menu_settings();
    ASSERT_TRUE(session().load("CARRER").ok);
    frames(2);
    EXPECT_FLOAT_EQ(engine::VTX_Settings::UIButtonSensitivity, c.in_drive);
    // Tilt has its own factor: 0.5 gives 3 and 1.0 gives 6, with the floor again passed on
    // unscaled.
    EXPECT_FLOAT_EQ(engine::VTX_Settings::gyroSensitivity, c.in_drive == 0.1f ? 0.1f : c.stored * 6);
  }
}

TEST_F(SettingsTest, MenuVolumesCruiseAndSchemesStoreAndApply) {
  open_menu_page(MenuPage::Audio);
  // The three sliders store their position over 100, so 7, 30 and 45 become 0.07, 0.3 and 0.45.
  slider_at(menu_control(MenuPage::Audio, "MASTER_VOLUME_"))->set_value(7);
  slider_at(menu_control(MenuPage::Audio, "RADIO_VOLUME_"))->set_value(30);
  slider_at(menu_control(MenuPage::Audio, "ENGINE_VOLUME_"))->set_value(45);
  EXPECT_FLOAT_EQ(key::MASTER_VOLUME.get(), 0.07f);
  // The master volume reaches the listener at ten times its stored value: 0.07 is heard as 0.7.
  EXPECT_FLOAT_EQ(engine::listener_volume(), 0.7f);
  EXPECT_FLOAT_EQ(key::RADIO_VOLUME.get(), 0.3f);
  EXPECT_FLOAT_EQ(GAME::RADIO_VOLUME, 0.3f);
  EXPECT_FLOAT_EQ(key::ENGINE_VOLUME.get(), 0.45f);
  EXPECT_FLOAT_EQ(GAME::ENGINE_VOLUME, 0.45f);
  EXPECT_TRUE(saved_since_written("ENGINE_VOLUME"));

  open_menu_page(MenuPage::Controls);
  const auto cruise = cruise_choices();
  for (std::size_t i = 0; i < cruise.size(); ++i) {
    click(menu_control(MenuPage::Controls, cruise[i].button));
    EXPECT_FLOAT_EQ(key::CC_SPEED.get(), cruise[i].stored);
    // The key holds a fraction and the game a speed, as with 0.8 stored for 80, so both columns of
    // the table are checked.
    EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::CC_SPEED, cruise[i].speed);
    for (std::size_t j = 0; j < cruise.size(); ++j)
      EXPECT_TRUE(same(colour_of(menu_control(MenuPage::Controls, cruise[j].button)),
                       j == i ? kCruiseColours.chosen : kCruiseColours.not_chosen));
  }

  // Connected before the page's schemes are pressed, because the gamepad button cannot be used
  // without a pad.
  engine::set_gamepads({"Pad"});
  for (const ControlScheme& s : control_schemes()) {
    SCOPED_TRACE(s.button);
    click(menu_control(MenuPage::Controls, s.button));
    EXPECT_EQ(key::CONTROL.get(), s.value);
    EXPECT_EQ(key::GAME_JOYSTICK.get(), s.gamepad ? 1 : 0);
    EXPECT_EQ(GAME::CONTROL_TYPE, s.value);
    EXPECT_EQ(GAME::JOYSTICK_ENABLE, s.gamepad ? 1 : 0);
    EXPECT_EQ(engine::VTX_Settings::controllerType, s.gamepad ? engine::VTX_Settings::ControllerType::Custom
                                                              : engine::VTX_Settings::ControllerType::Mobile);
    // Value 1 steers by the wheel and 2 or more by the accelerometer, so the gamepad scheme is
    // expected to leave the tilt flag on as well.
    EXPECT_EQ(engine::VTX_Settings::useAccelerometerForSteering, s.value >= 2);
    EXPECT_EQ(engine::VTX_Settings::useSteeringWheelForSteering, s.value == 1);
    EXPECT_TRUE(same(colour_of(menu_control(MenuPage::Controls, s.button)), kSchemeColours.chosen));
  }

  // The drive picks up the stored cruise speed, volumes and the gamepad scheme.
  close_menu_settings();
  ASSERT_TRUE(session().load("CARRER").ok);
  frames(2);
  // The loop above ended on the last cruise choice, so its speed is the one that must survive the
  // load; the gamepad checks rest on the last scheme in the same way.
  EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::CC_SPEED, 100);
  EXPECT_FLOAT_EQ(engine::listener_volume(), 0.7f);
  EXPECT_EQ(GAME::JOYSTICK_ENABLE, 1);
  EXPECT_EQ(engine::VTX_Settings::controllerType, engine::VTX_Settings::ControllerType::Custom);
  EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/UI_PLAYER"));
}

// 1366 * 70 / 100 is 956.2 and gives 956; 768 * 70 / 100 is 537.6 and gives 537, where rounding
// would give 538.
TEST_F(SettingsTest, VideoSizeDropsTheRemainders) {
  // These keys are the full size that the percentage is taken from, so they are set before the
  // button is pressed.
  key::SCR_WIDTH.set(1366);
  key::SCR_HEIGHT.set(768);
  open_menu_page(MenuPage::Video);
  click(menu_control(MenuPage::Video, "VIDEO_QUALITY_70"));
  EXPECT_EQ(engine::screen_width(), 956);
  EXPECT_EQ(engine::screen_height(), 537);
  EXPECT_TRUE(engine::full_screen());
}

TEST_F(SettingsTest, LanguageFlagsReloadTheMenuInTheirLanguageEvenWhenAlreadySet) {
  open_menu_page(MenuPage::Misc);
  click(menu_control(MenuPage::Misc, "LANGUAGE_ENG"));
  EXPECT_EQ(key::LANGUAGE.get(), "ENGLISH");
  EXPECT_TRUE(saved_since_written("LANGUAGE"));
  // The press stores the language at once, but the reload takes effect on the next frame; looking
  // sooner would still find the old scene.
  frames(1);
  EXPECT_EQ(GAME::LANGUAGE, "ENGLISH");
  EXPECT_FALSE(visible(std::string(kMenuPanel)));  // a new menu scene
  open_menu_page(MenuPage::Misc);
  // Captions are looked up again after the reload, since the objects of the former menu scene are
  // gone.
  EXPECT_EQ(require<engine::Text>(std::string(kMenuPanel) + "MAIN/VIDEO_BTN/CAPTION").text, "Graphics");
  EXPECT_EQ(require<engine::Text>(std::string(kMenuPanel) + "MISC/LANGUAGE_TITLE").text, "Language");
  open_menu_page(MenuPage::Controls);
  EXPECT_EQ(require<engine::Text>(std::string(kMenuPanel) + "CONTROLS/CONTROL_SPEED_TITLE").text, "Button sensitivity");
  open_menu_page(MenuPage::Misc);
  EXPECT_TRUE(same(colour_of(menu_control(MenuPage::Misc, "LANGUAGE_ENG")), kOptionColours.chosen));
  EXPECT_TRUE(same(colour_of(menu_control(MenuPage::Misc, "LANGUAGE_RUS")), kOptionColours.not_chosen));

  // ENGLISH is already stored and shown, so a closed panel here means that the scene was loaded
  // again and the press was not skipped as no change.
  click(menu_control(MenuPage::Misc, "LANGUAGE_ENG"));
  frames(1);
  EXPECT_FALSE(visible(std::string(kMenuPanel)));
}

// ---- the enable step and the gamepad status ---------------------------------------------------------------------

TEST_F(SettingsTest, EnableStepColoursFromTheStoreAndLeavesUnknownValuesAlone) {
  // An empty store: the value-0 button of every int group, no size, cruise or language.
  for (const OptionGroup& g : option_groups()) store().delete_key(std::string(g.key.name()));
  // These three are not in the option groups, so the loop above does not clear them.
  for (std::string_view k : {key::CC_SPEED.name(), key::LANGUAGE.name(), key::CONTROL.name()})
    store().delete_key(std::string(k));
  open_menu_settings();
  for (const OptionGroup& g : option_groups())
    for (const OptionChoice& c : g.choices) {
      // A missing int key reads as 0, which lights the button valued 0. The size group has no such
      // button, so its buttons keep the default colour they had before the screen was shown.
      const engine::Color want =
          &g.key == &key::RESOLUTION ? engine::Color{} : c.value == 0 ? kOptionColours.chosen : kOptionColours.not_chosen;
      EXPECT_TRUE(same(colour_of(menu_control(g.menu_page, c.button)), want)) << c.button;
    }
  for (const CruiseChoice& c : cruise_choices())
    EXPECT_TRUE(same(colour_of(menu_control(MenuPage::Controls, c.button)), engine::Color{})) << c.button;
  for (const LanguageChoice& l : language_choices())
    EXPECT_TRUE(same(colour_of(menu_control(MenuPage::Misc, l.button)), engine::Color{})) << l.button;
  // The missing scheme also reads as 0, and that is the touch buttons.
  EXPECT_TRUE(same(colour_of(menu_control(MenuPage::Controls, "CONTROL_1_BUT")), kSchemeColours.chosen));

  // A value that is no choice leaves the group as the last showing left it.
  close_menu_settings();
  // 9 is beyond the last view distance and 0.7 is none of the cruise fractions, so neither matches
  // a button.
  key::VIEW_DISTANCE.set(9);
  key::CC_SPEED.set(0.7f);
  open_menu_settings();
  // Still lit from the earlier showing, when the missing key read as 0: with no match, the group
  // is not recoloured at all.
  EXPECT_TRUE(same(colour_of(menu_control(MenuPage::Video, "VIEW_DISTANCE_LOW")), kOptionColours.chosen));
  EXPECT_TRUE(same(colour_of(menu_control(MenuPage::Video, "VIEW_DISTANCE_MED")), kOptionColours.not_chosen));
  for (const CruiseChoice& c : cruise_choices())
    EXPECT_TRUE(same(colour_of(menu_control(MenuPage::Controls, c.button)), engine::Color{})) << c.button;
}

TEST_F(SettingsTest, EnableStepPlacesSlidersWithoutStoring) {
  // The two kinds of slider use different scales: 0.3 stands at 3, ten steps to the whole, and
  // 0.06 stands at 6, a hundred steps to the whole.
  key::CONTROL_SPEED.set(0.3f);
  key::RADIO_VOLUME.set(0.06f);
  // Moving a slider normally stores and saves its value. An unchanged count shows that placing it
  // from the store does not go through that path.
  const int saves = store().save_count();
  open_menu_settings();
  EXPECT_FLOAT_EQ(slider_at(menu_control(MenuPage::Controls, "SPEED_CONTROL_"))->value(), 3);
  EXPECT_FLOAT_EQ(slider_at(menu_control(MenuPage::Audio, "RADIO_VOLUME_"))->value(), 6);
  EXPECT_EQ(store().save_count(), saves);
  EXPECT_FLOAT_EQ(key::RADIO_VOLUME.get(), 0.06f);
}

// Two mechanisms are told apart here: showing the screen may rewrite the stored scheme, while the
// regular poll changes the button and its text but leaves the stored scheme alone.
TEST_F(SettingsTest, MenuGamepadSchemeFallsBackWithoutAPadAndThePollFollowsThePad) {
  key::CONTROL.set(kGamepadScheme);
  key::GAME_JOYSTICK.set(1);
  const std::string button = menu_control(MenuPage::Controls, "CONTROL_4_BUT");
  const std::string text = button + "/CONTROL_4_BUT_TXT";
  open_menu_page(MenuPage::Controls);
  // No pad at the showing: the touch buttons, stored.
  EXPECT_EQ(key::CONTROL.get(), 0);
  EXPECT_EQ(key::GAME_JOYSTICK.get(), 0);
  EXPECT_EQ(GAME::JOYSTICK_ENABLE, 0);
  EXPECT_TRUE(saved_since_written("CONTROL"));
  // The menu writes this with a small first letter, the pause panel with a capital one; the two
  // texts are separate.
  EXPECT_EQ(require<engine::Text>(text).text, "не найден");
  EXPECT_FALSE(require<engine::Button>(button).interactable);
  EXPECT_TRUE(same(colour_of(menu_control(MenuPage::Controls, "CONTROL_1_BUT")), kSchemeColours.chosen));

  // A pad connected while the screen is open: usable within 50 frames.
  engine::set_gamepads({"Pad"});
  // One full polling interval, so at least one poll falls inside the wait wherever the counter
  // stood.
  frames(kGamepadPollFrames);
  EXPECT_TRUE(require<engine::Button>(button).interactable);
  EXPECT_EQ(require<engine::Text>(text).text, "Подключен");
  EXPECT_TRUE(same(require<engine::Text>(text).color, kGamepadFoundColour));
  click(button);
  EXPECT_EQ(key::CONTROL.get(), kGamepadScheme);

  // Pulled while its scheme is chosen: nothing changes until the next showing.
  engine::set_gamepads({});
  // The poll runs here as well, but spares the button while its scheme is the chosen one.
  frames(kGamepadPollFrames);
  EXPECT_TRUE(require<engine::Button>(button).interactable);
  EXPECT_EQ(key::CONTROL.get(), kGamepadScheme);
  // Closing the video page reads everything again, the fallback included.
  open_menu_page(MenuPage::Video);
  // The pad is still absent, so this showing falls back to scheme 0 just as the first one did.
  click(menu_control(MenuPage::Video, "CLOSE_BTN"));
  EXPECT_EQ(key::CONTROL.get(), 0);
  EXPECT_FALSE(require<engine::Button>(button).interactable);

  // With a touch scheme and no pad the poll disables the button.
  require<engine::Button>(button).interactable = true;
  frames(kGamepadPollFrames);
  EXPECT_FALSE(require<engine::Button>(button).interactable);
}

// ---- the resets ----------------------------------------------------------------------------------------------------

// Every key of the column holds the catalogue's value; every key it leaves holds the marker.
void expect_column_written(Column column) {
  // Meant to run after mark_every_key and one reset. A key with a value in this column must hold
  // it, and a key without one must still hold its marker, so both a forgotten write and one too
  // many are found.
  for (const KeyRow& row : key_catalogue()) {
    const Cell& cell = row.cell(column);
    for (const std::string& key : keys_of(row)) {
      SCOPED_TRACE(key);
      if (cell.kind != CellKind::Value) {
        switch (row.type) {
          case KeyType::Int: EXPECT_EQ(store().get_int(key), 4242); break;
          case KeyType::Float: EXPECT_FLOAT_EQ(store().get_float(key), 42.42f); break;
          case KeyType::String: EXPECT_EQ(store().get_string(key), "marker"); break;
        }
        continue;
      }
      switch (row.type) {
        case KeyType::Int: {
          int want = cell.i;
          // Some numbered keys in a row start open and take open_value instead of the row's common
          // value. Each listed index is turned into its full key name and compared with the
          // current key; no_index fills the unused places and is skipped.
          for (int n : cell.open_at)
            if (n != no_index && key == expand_keys(row.key, n, n, row.suffix).front()) want = cell.open_value;
          EXPECT_EQ(store().get_int(key), want);
          break;
        }
        case KeyType::Float: EXPECT_FLOAT_EQ(store().get_float(key), cell.f); break;
        case KeyType::String: EXPECT_EQ(store().get_string(key), cell.s); break;
      }
    }
  }
}

// The markers must differ from the catalogue's own values, or a key that the reset missed would
// look as if it had been written.
void mark_every_key() {
  for (const KeyRow& row : key_catalogue())
    for (const std::string& key : keys_of(row)) switch (row.type) {
        case KeyType::Int: store().set_int(key, 4242); break;
        case KeyType::Float: store().set_float(key, 42.42f); break;
        case KeyType::String: store().set_string(key, "marker"); break;
      }
}

TEST_F(SettingsTest, ResetDialogsCancelWithNothingWrittenAndConfirmWritesTheirColumn) {
  struct Case {
    const char* opener;
    const char* dialog;
    Column column;
  };
  const Case cases[] = {
      {"RESET_SETTINGS_BTN", "DELETE_ALL_SETTING", Column::ResetSettings},
      {"DELETE_SAVES_BTN", "DELETE_ALL_SAVES", Column::DeleteSaves},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    boot();
    open_menu_page(MenuPage::Misc);
    const std::string dialog = std::string(kMenuPanel) + c.dialog;
    // Both ways out of the dialog are tried, and each must lead back to the page that opened it.
    for (const char* leave : {"CANCEL_BTN", "CLOSE_BTN"}) {
      click(menu_control(MenuPage::Misc, c.opener));
      EXPECT_TRUE(visible(dialog));
      EXPECT_FALSE(visible(std::string(kMenuPanel) + "MISC"));
      // Taken after the dialog has opened, so the comparison covers the leaving press alone.
      const auto journal = store().journal().size();
      click(dialog + "/" + leave);
      EXPECT_EQ(store().journal().size(), journal);
      EXPECT_FALSE(visible(dialog));
      EXPECT_TRUE(visible(std::string(kMenuPanel) + "MISC"));
    }
    // Also holds in the second round, after the first one ended in a quit request, because the
    // restart clears the count.
    EXPECT_EQ(engine::android::quit_requests(), 0);

    // Marked after the cancels and just before the confirm, so the markers have no other writes to
    // survive.
    mark_every_key();
    click(menu_control(MenuPage::Misc, c.opener));
    const int saves = store().save_count();
    click(dialog + "/CONFIRM_BTN");
    EXPECT_FALSE(visible(dialog));
    EXPECT_FALSE(visible(std::string(kMenuPanel) + "MISC"));
    // Neither reset touches this key, so the next start is not treated as a first one.
    EXPECT_EQ(key::FIRST_LAUNCH.get(), 4242);
    expect_column_written(c.column);
    // The column is written first and saved once. The next check adds that the save is the last
    // entry, so no write follows it and is left unsaved when the quit comes.
    EXPECT_EQ(store().save_count(), saves + 1);
    EXPECT_EQ(store().journal().back().kind, engine::SettingsJournalEntry::Kind::Save);
    EXPECT_EQ(engine::android::quit_requests(), 1);
  }
}

// ---- the pause panel ---------------------------------------------------------------------------------------------

TEST_F(SettingsTest, PausePanelStoresEveryGameSettingAndSetsItsMirrorAtOnce) {
  drive();
  // Uses the same table of groups as the menu test, but through the pause page each group names.
  for (std::size_t gi = 0; gi < option_groups().size(); ++gi) {
    const OptionGroup& g = option_groups()[gi];
    if (g.pause_page == PausePage::None) continue;
    open_pause_page(g.pause_page);
    for (std::size_t i = 0; i < g.choices.size(); ++i) {
      const OptionChoice& c = g.choices[i];
      SCOPED_TRACE(c.button);
      const auto clicks = engine::clips_played_at_point().size();
      click(pause_control(g.pause_page, c.button));
      EXPECT_EQ(g.key.get(), c.value);
      EXPECT_TRUE(saved_since_written(std::string(g.key.name())));
      if (g.mirror) {
        // Unlike the menu, the panel has a running game behind it, so a group that has a mirror
        // must update it with the press.
        EXPECT_EQ(*g.mirror, c.value);
      }
      EXPECT_EQ(engine::clips_played_at_point().size(), clicks);  // the panel has no click
      for (std::size_t j = 0; j < g.choices.size(); ++j)
        EXPECT_TRUE(same(colour_of(pause_control(g.pause_page, g.choices[j].button)),
                         j == i ? kOptionColours.chosen : kOptionColours.not_chosen));
    }
  }
  // The groups the menu alone offers are not on the panel.
  EXPECT_EQ(engine::find_any(std::string(kPausePanel) + "GAME_PAGE/SHADOW_ON"), nullptr);
}

TEST_F(SettingsTest, PauseSlidersApplyAtOnceAndTheVolumeWaitsForTheResume) {
  struct Case {
    float position;
    float stored;
    float buttons;  // applied at once
    float tilt;
  };
  // Buttons take the stored value times 1.5 and tilt takes it times 6: 0.5 gives 0.75 and 3.0.
  // Position 1 gives 0.15 and 0.6 here, whereas a drive started with the same stored 0.1 gets 0.1
  // for both; position 0 gives the bare floor.
  const Case cases[] = {{0, 0.1f, 0.1f, 0.1f}, {1, 0.1f, 0.15f, 0.6f}, {5, 0.5f, 0.75f, 3.0f}};
  drive();
  open_pause_page(PausePage::Control);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    slider_at(pause_control(PausePage::Control, "SPEED_CONTROL_"))->set_value(c.position);
    slider_at(pause_control(PausePage::Control, "ACS_SPEED_"))->set_value(c.position);
    EXPECT_FLOAT_EQ(key::CONTROL_SPEED.get(), c.stored);
    EXPECT_FLOAT_EQ(key::ACS_SPEED.get(), c.stored);
    EXPECT_FLOAT_EQ(GAME::SPEED_CONTROl, c.position / 10);
    EXPECT_FLOAT_EQ(engine::VTX_Settings::UIButtonSensitivity, c.buttons);
    EXPECT_FLOAT_EQ(engine::VTX_Settings::gyroSensitivity, c.tilt);
  }

  // The panel reaches the radio through a reference, so the test supplies an object with a source
  // whose volume it can read.
  engine::GameObject& radio = engine::create_object("CAB_RADIO");
  auto& source = radio.add_component<engine::AudioSource>();
  engine::find_component<QUICK_OPTIONS>()->RADIO_VOLUME = radio.ref();
  open_pause_page(PausePage::Sound);
  slider_at(pause_control(PausePage::Sound, "MASTER_VOLUME_"))->set_value(3);
  slider_at(pause_control(PausePage::Sound, "RADIO_VOLUME_"))->set_value(4);
  slider_at(pause_control(PausePage::Sound, "ENGINE_VOLUME_"))->set_value(5);
  EXPECT_FLOAT_EQ(key::MASTER_VOLUME.get(), 0.03f);
  EXPECT_FLOAT_EQ(GAME::MASTER_VOLUME, 0.03f);
  // The game is silent while paused, and moving the slider must not break that. The stored 0.03
  // becomes 0.3 at the listener once resume has run.
  EXPECT_FLOAT_EQ(engine::listener_volume(), 0);
  // The radio source gets the position over 10, so 4 gives 0.4, while the engine volume's mirror
  // gets it over 100, so 5 gives 0.05.
  EXPECT_FLOAT_EQ(source.volume, 0.4f);
  EXPECT_FLOAT_EQ(GAME::ENGINE_VOLUME, 0.05f);
  EXPECT_TRUE(saved_since_written("ENGINE_VOLUME"));
  resume();
  EXPECT_FLOAT_EQ(engine::listener_volume(), 0.3f);
}

TEST_F(SettingsTest, PauseSchemesSwitchTheHudSetsAndCruiseTheHeldSpeed) {
  // Present before the drive, so that opening the control page does not fall back to the touch
  // buttons and disable the fourth scheme.
  engine::set_gamepads({"Pad"});
  drive();
  open_pause_page(PausePage::Control);
  struct Shown {
    bool buttons, wheel, tilt;
  };
  // Rows follow the order of control_schemes. The gamepad, in the last row, shares the tilt set of
  // indicators.
  const Shown shown[] = {{true, false, false}, {false, true, false}, {false, false, true}, {false, false, true}};
  // Reads the object's own switch, because the pause screen may hide its parents and visibility
  // would then say nothing about the scheme.
  auto own = [](const char* path) { return require(path).active_self(); };
  for (std::size_t i = 0; i < control_schemes().size(); ++i) {
    const ControlScheme& s = control_schemes()[i];
    SCOPED_TRACE(s.button);
    // Switched off before each press, so a touch scheme has to turn it back on, while the gamepad
    // scheme is seen to leave it off.
    require("/UI/CANVAS/GAME_UI/UI_PLAYER").set_active(false);
    click(pause_control(PausePage::Control, s.button));
    EXPECT_EQ(key::CONTROL.get(), s.value);
    EXPECT_EQ(GAME::JOYSTICK_ENABLE, s.gamepad ? 1 : 0);
    EXPECT_EQ(engine::VTX_Settings::useAccelerometerForSteering, s.tilt);
    EXPECT_EQ(own("/UI/CANVAS/GAME_UI/INDICATORS"), shown[i].buttons);
    EXPECT_EQ(own("/UI/CANVAS/GAME_UI/INDICATORS_WHEEL"), shown[i].wheel);
    EXPECT_EQ(own("/UI/CANVAS/GAME_UI/INDICATORS_ACC"), shown[i].tilt);
    // The gamepad scheme leaves the on-screen controls as they are.
    EXPECT_EQ(own("/UI/CANVAS/GAME_UI/UI_PLAYER"), !s.gamepad);
  }
  for (const CruiseChoice& c : cruise_choices()) {
    click(pause_control(PausePage::Control, c.button));
    EXPECT_FLOAT_EQ(key::CC_SPEED.get(), c.stored);
    EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::CC_SPEED, c.speed);
  }
}

TEST_F(SettingsTest, PauseGamepadFallbackShowsTheButtonsAndStoresTheTouchScheme) {
  key::CONTROL.set(kGamepadScheme);
  key::GAME_JOYSTICK.set(1);
  drive();
  // Starting the drive takes the stored scheme at its word even with no pad connected; the
  // fallback comes when the control page is shown.
  EXPECT_EQ(GAME::JOYSTICK_ENABLE, 1);
  open_pause_page(PausePage::Control);
  const std::string button = pause_control(PausePage::Control, "CONTROL_4_BUT");
  EXPECT_EQ(key::CONTROL.get(), 0);
  EXPECT_EQ(GAME::JOYSTICK_ENABLE, 0);
  EXPECT_EQ(require<engine::Text>(button + "/CONTROL_4_BUT_TXT").text, "Не найден");
  EXPECT_FALSE(require<engine::Button>(button).interactable);
  // The gamepad scheme hides the on-screen controls, so falling back has to bring them back, or
  // the truck could not be steered by touch.
  EXPECT_TRUE(require("/UI/CANVAS/GAME_UI/UI_PLAYER").active_self());
  EXPECT_TRUE(require("/UI/CANVAS/GAME_UI/INDICATORS").active_self());
  EXPECT_EQ(engine::VTX_Settings::controllerType, engine::VTX_Settings::ControllerType::Mobile);
  engine::set_gamepads({"Pad"});
  frames(kGamepadPollFrames);
  EXPECT_EQ(require<engine::Text>(button + "/CONTROL_4_BUT_TXT").text, "Подключен");
  EXPECT_TRUE(require<engine::Button>(button).interactable);
}

// ---- stored values no reader can use --------------------------------------------------------------------------

TEST_F(SettingsTest, UnusableStoredValuesAreMendedWithOneLineEach) {
  // Stands for a deleted key. It lies far from the negative numbers that are stored as real cases,
  // such as -0.5 and -5.
  constexpr double kMissing = -1000;
  struct Case {
    std::string_view key;
    double stored;  // kMissing: no key (the store refuses a value that is not a number)
    double mended;
    // One warning unless a row says otherwise. The value 75 for RESOLUTION expects none: it has no
    // button but lies within the range.
    int lines = 1;
  };
  // Volumes and sensitivities go to the nearer limit, so 3.0 becomes 1.0 and -2.0 becomes 0.1, and
  // a missing key takes its default. A screen width of 0 becomes 2160, the full size, not a
  // smallest one. The last two rows keep 9 and 7 and still expect a line in the log.
  const Case cases[] = {
      {key::MASTER_VOLUME.name(), -0.5, 0.0},
      {key::MASTER_VOLUME.name(), 3.0, 1.0},
      {key::MASTER_VOLUME.name(), kMissing, 0.1},
      {key::RADIO_VOLUME.name(), kMissing, 0.06},
      {key::ENGINE_VOLUME.name(), 7.0, 1.0},
      {key::CONTROL_SPEED.name(), 0.0, 0.1},
      {key::ACS_SPEED.name(), -2.0, 0.1},
      {key::ACS_SPEED.name(), 40.0, 1.0},
      {key::CC_SPEED.name(), 0.0, 0.6},
      {key::CC_SPEED.name(), kMissing, 0.8},
      {key::CC_SPEED.name(), 2.5, 1.0},
      {key::RESOLUTION.name(), 0, 60},
      {key::RESOLUTION.name(), 250, 100},
      {key::RESOLUTION.name(), kMissing, 90},
      {key::RESOLUTION.name(), 75, 75, 0},
      {key::SCR_WIDTH.name(), 0, 2160},
      {key::SCR_HEIGHT.name(), -5, 972},
      // The readers of a choice that matches no button keep their own value, as the game always has.
      {key::VIEW_DISTANCE.name(), 9, 9},
      {key::CONTROL.name(), 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    // The catalogue decides which setter and getter to use, since the table holds ints and floats
    // alike as doubles.
    const bool is_float = key_type(c.key) == KeyType::Float;
    boot();
    if (c.stored == kMissing)
      store().delete_key(std::string(c.key));
    else if (is_float)
      store().set_float(std::string(c.key), static_cast<float>(c.stored));
    else
      store().set_int(std::string(c.key), static_cast<int>(c.stored));
    // The restart has already read the store once, so the log is cleared to count just the lines
    // of the MENU load that meets the bad value.
    engine::clear_log();
    ASSERT_TRUE(session().load("MENU").ok);
    if (is_float)
      EXPECT_FLOAT_EQ(key_float(std::string(c.key)), static_cast<float>(c.mended));
    else
      EXPECT_EQ(key_int(std::string(c.key)), static_cast<int>(c.mended));
    int lines = 0;
    // Counts lines that begin with the key's name. The colon ends the name, so a longer key that
    // starts the same way is not counted.
    for (std::string_view l : engine::log_lines()) lines += l.find("Setting " + std::string(c.key) + ":") == 0;
    EXPECT_EQ(lines, c.lines);
    EXPECT_TRUE(std::isfinite(engine::listener_volume()));
    EXPECT_GT(engine::screen_width(), 0);
    EXPECT_GT(engine::screen_height(), 0);
  }
}

TEST_F(SettingsTest, MendedValuesReachTheDriveNotTheBadOnes) {
  // These reach the engine as follows: 25 is cut to 1 and scaled to 1.5, -3 rises to the floor 0.1
  // and stays there, -1 becomes silence, and the deleted cruise key takes 0.8, which is 80.
  key::CONTROL_SPEED.set(25.0f);
  key::ACS_SPEED.set(-3.0f);
  key::MASTER_VOLUME.set(-1.0f);
  store().delete_key(std::string(key::CC_SPEED.name()));
  key::ZADANIE_[0].set(1);
  // Goes straight to the drive with no menu load in between, so the mending must happen on this
  // path too.
  ASSERT_TRUE(session().load("CARRER").ok);
  frames(2);
  EXPECT_FLOAT_EQ(engine::VTX_Settings::UIButtonSensitivity, 1.5f);
  EXPECT_FLOAT_EQ(engine::VTX_Settings::gyroSensitivity, 0.1f);
  EXPECT_FLOAT_EQ(engine::listener_volume(), 0);
  EXPECT_FLOAT_EQ(DAMAGE_SYSTEM::CC_SPEED, 80);
  EXPECT_TRUE(engine::log_contains("Setting CONTROL_SPEED: stored 25 is out of range, using 1", engine::LogLevel::Warning));
  EXPECT_TRUE(engine::log_contains("Setting CC_SPEED: missing, using the default 0.8", engine::LogLevel::Warning));
}

// ---- the terrain-detail and shadow components ------------------------------------------------------------------

TEST_F(SettingsTest, TerrainDetailAndShadowComponentsFollowTheirKeys) {
  for (int terrain : {0, 2, 3}) {
    SCOPED_TRACE(terrain);
    // 5 is not in the table, so it shows whether the component wrote a value: 0 expects 150, 2
    // expects 25, and 3 leaves the 5.
    engine::set_terrain_height_map_pixel_error(5);
    key::TERRAIN.set(terrain);
    engine::GameObject& o = engine::create_object("TERRAIN_PATCH");
    // Kept inactive while the component is added, so its work starts at set_active(true) with the
    // key and the engine value already in place.
    o.set_active(false);
    o.add_component<SET_TERRAIN_DETAIL>();
    o.set_active(true);
    static constexpr float kErrors[] = {150, 50, 25};
    EXPECT_FLOAT_EQ(engine::terrain_height_map_pixel_error(), terrain < 3 ? kErrors[terrain] : 5);
    EXPECT_FLOAT_EQ(engine::terrain_base_map_distance(), engine::main_camera()->far_clip - 40);
  }
  // 0 comes first on purpose: its object must be gone after one frame, which leaves the name free
  // for the round that expects to find one.
  for (int shadows : {0, 1}) {
    key::SHADOW.set(shadows);
    engine::GameObject& o = engine::create_object("BLOB_SHADOW");
    o.add_component<SHADOW>();
    frames(1);
    EXPECT_EQ(engine::find_any("BLOB_SHADOW") != nullptr, shadows == 1) << shadows;
  }
}

TEST_F(SettingsTest, TheDrivingScenesPlaceThemWhereTheyAct) {
  // One value drives both keys: 0 means no shadows and a terrain error of 150, 1 means shadows and
  // 50.
  for (int setting : {0, 1}) {
    SCOPED_TRACE(setting);
    boot();
    key::SHADOW.set(setting);
    key::TERRAIN.set(setting);
    ASSERT_TRUE(session().load("CARRER").ok);
    frames(1);
    EXPECT_EQ(engine::find_any("/SUN_SHADOWS") != nullptr, setting == 1);
    // The driving start sets the base map 40 beyond the far clip; the snow island's terrain 40 short of it.
    const float far = engine::main_camera()->far_clip;
    EXPECT_FLOAT_EQ(engine::terrain_base_map_distance(), far + 40);
    // Overwrites what the driving start applied, so the final value must come from the island's
    // own terrain.
    engine::set_terrain_height_map_pixel_error(5);
    engine::load_scene_additive("SNOW_ISLAND");
    // The additive load finishes some frames later, and the driving scene stays loaded meanwhile,
    // so its camera's far clip is still the one to measure against.
    ASSERT_TRUE(run_until([] { return engine::is_scene_loaded("SNOW_ISLAND"); }, 300, "the snow island"));
    EXPECT_FLOAT_EQ(engine::terrain_base_map_distance(), far - 40);
    EXPECT_FLOAT_EQ(engine::terrain_height_map_pixel_error(), setting == 0 ? 150 : 50);
  }
}

}  // namespace
}  // namespace kovr
