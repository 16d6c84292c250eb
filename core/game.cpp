// The global game record's registration, and GAME's creation and opening steps.
#include "core/game.h"

#include "core/game_config.h"
#include "core/scene_refs.h"
#include "core/settings_options.h"
#include "core/stored_key_names.h"
#include "core/time_scales.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/camera_effects.h"
#include "platform/class_state.h"
#include "platform/display.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "cargo_career/passenger_service.h"
#include "challenge_modes/racing_comtrol.h"
#include "challenge_modes/racing_managment.h"
#include "challenge_modes/racing_track_control.h"
#include "story_police_events/dps_patrul.h"
#include "truck_world/brake_.h"
#include "truck_world/damage_system.h"

namespace kovr {
namespace {

// Holds the one save store of the process, registers GAME's class-level fields by name, and brings
// a freshly loaded driving scene to a known state. open_save_store opens the store at most once
// and publishes it through GAME::SAVE_STORE. on_create then copies the stored keys into the
// class-level fields, applies them to the engine, and clears what a previous drive left behind.
// on_start builds on those fields to set up steering, the HUD and arcade mode, so it needs
// on_create to have run first. LOAD_GAME_ leaves the current drive by loading the scene again.
template <class Effect>
Effect* camera_effect() {
  engine::Camera* cam = engine::main_camera();
  return cam ? cam->game_object().get_component<Effect>() : nullptr;
}


// The save file each scene opens, with the one configuration both share.
engine::SaveStore& save_store() {
  // A function-local static is constructed on first use, so the store is ready even for a caller
  // that runs during static initialization.
  static engine::SaveStore store;
  return store;
}

// The fields are bound by reference under their own names. SAVE_STORE has no row; the reset hook
// below clears it instead.
const engine::ClassState game_state{
    "GAME",
    {
        engine::field("PLAYER_MONEY", GAME::PLAYER_MONEY),
        engine::field("PLAYER_LEVEL", GAME::PLAYER_LEVEL),
        engine::field("PLAYER_XP", GAME::PLAYER_XP),
        engine::field("XP_POINTS", GAME::XP_POINTS),
        engine::field("PLAYER_XP_ECO", GAME::PLAYER_XP_ECO),
        engine::field("PLAYER_XP_STAMINA", GAME::PLAYER_XP_STAMINA),
        engine::field("PLAYER_XP_ELOQ", GAME::PLAYER_XP_ELOQ),
        engine::field("PLAYER_XP_LIDER", GAME::PLAYER_XP_LIDER),
        engine::field("PLAYER_XP_ANTIC", GAME::PLAYER_XP_ANTIC),
        engine::field("PLAYER_DRIVER_STATUS", GAME::PLAYER_DRIVER_STATUS),
        engine::field("PLAYER_LICENSE", GAME::PLAYER_LICENSE),
        engine::field("KILOMETER_ALL", GAME::KILOMETER_ALL),
        engine::field("DTP_ALL", GAME::DTP_ALL),
        engine::field("RESPECT", GAME::RESPECT),
        engine::field("SHOW_RESPECT", GAME::SHOW_RESPECT),
        engine::field("MY_COMPANY", GAME::MY_COMPANY),
        engine::field("MY_COMPANY_NAME", GAME::MY_COMPANY_NAME),
        engine::field("CARGO_ALL", GAME::CARGO_ALL),
        engine::field("ARCADE_MODE", GAME::ARCADE_MODE),
        engine::field("PLAYER", GAME::PLAYER),
        engine::field("SLEEP", GAME::SLEEP),
        engine::field("BENZIN_CURRENT", GAME::BENZIN_CURRENT),
        engine::field("BENZIN_ALL", GAME::BENZIN_ALL),
        engine::field("BENZIN_DOUBLEBAK", GAME::BENZIN_DOUBLEBAK),
        engine::field("KUZOV_SELECT", GAME::KUZOV_SELECT),
        engine::field("CARGO_MODE", GAME::CARGO_MODE),
        engine::field("RUST_LEVEL", GAME::RUST_LEVEL),
        engine::field("POLIROVKA_TYPE", GAME::POLIROVKA_TYPE),
        engine::field("ANTI_DIRT", GAME::ANTI_DIRT),
        engine::field("KOVR_DIRT_ALPHA", GAME::KOVR_DIRT_ALPHA),
        engine::field("WHEELS_DIRT_ALPHA", GAME::WHEELS_DIRT_ALPHA),
        engine::field("KUZOV_DIRT_ALPHA", GAME::KUZOV_DIRT_ALPHA),
        engine::field("TANKER_DIRT_ALPHA", GAME::TANKER_DIRT_ALPHA),
        engine::field("RAMA_", GAME::RAMA_),
        engine::field("ANTIRADAR_", GAME::ANTIRADAR_),
        engine::field("RADAR_SPEED", GAME::RADAR_SPEED),
        engine::field("RADAR_ALERT", GAME::RADAR_ALERT),
        engine::field("CURRENT_SECTOR", GAME::CURRENT_SECTOR),
        engine::field("OLD_SECTOR", GAME::OLD_SECTOR),
        engine::field("LANGUAGE", GAME::LANGUAGE),
        engine::field("CONTROL_TYPE", GAME::CONTROL_TYPE),
        engine::field("JOYSTICK_ENABLE", GAME::JOYSTICK_ENABLE),
        engine::field("SPEED_CONTROl", GAME::SPEED_CONTROl),
        engine::field("SPEED_ACS", GAME::SPEED_ACS),
        engine::field("MASTER_VOLUME", GAME::MASTER_VOLUME),
        engine::field("RADIO_VOLUME", GAME::RADIO_VOLUME),
        engine::field("ENGINE_VOLUME", GAME::ENGINE_VOLUME),
        engine::field("HANDS", GAME::HANDS),
        engine::field("ANIMAL", GAME::ANIMAL),
        engine::field("LEAVES", GAME::LEAVES),
        engine::field("EVENTS", GAME::EVENTS),
        engine::field("CITIZENS", GAME::CITIZENS),
        engine::field("PED", GAME::PED),
        engine::field("CAM_VIEW", GAME::CAM_VIEW),
        engine::field("RAIN_", GAME::RAIN_),
        engine::field("HITS_", GAME::HITS_),
        engine::field("TIME_OF_DAY_", GAME::TIME_OF_DAY_),
        engine::field("WEATHER_EFFECTS", GAME::WEATHER_EFFECTS),
        engine::field("BLUR_UI", GAME::BLUR_UI),
        engine::field("SAVE_GAME", GAME::SAVE_GAME),
    }};

// The value itself carries nothing: initializing this constant runs the lambda once at program
// start, which registers both hooks before any scene exists.
const bool save_store_hooks = [] {
  engine::on_engine_reset([] {
    // The store object keeps its address and only its contents are replaced. The pointer is
    // cleared with it, so SAVE_STORE stays null until open_save_store is called again.
    save_store() = engine::SaveStore{};
    GAME::SAVE_STORE = nullptr;
  });
  // The store writes what it has not written yet when the application ends.
  engine::on_application_quit([] { save_store().on_application_quit(); });
  return true;
}();

}  // namespace

// Callable on every scene load: an open store is reused, not opened a second time. The pointer is
// set on each call, including one that finds the store already open.
engine::SaveStore& open_save_store() {
  engine::SaveStore& s = save_store();
  if (!s.is_open()) s.open(kSaveFileName, true, save_scramble_key());
  GAME::SAVE_STORE = &s;
  return s;
}

// Nearly all the state set here is class-level and outlives the scene, so values left by the last
// drive must be overwritten, not assumed to be at their defaults.
void GAME::on_create() {
  // 1. The save file.
  open_save_store();
  // Runs ahead of every key read below, so the fields pick up any value it changes.
  repair_stored_settings();

  // 2..4. Hands, truck, leaves, sound and control settings.
  HANDS = key::HANDS.get();
  // PLAYER outlives the scene that held its truck, so it is looked up afresh on each load. If the
  // object is not found, it becomes an empty reference instead of keeping the old one.
  PLAYER = engine::find("KOVR_MAIN") ? engine::find("KOVR_MAIN")->ref() : engine::Ref<engine::GameObject>();
  LEAVES = key::LEAVES.get();
  RACING_MANAGMENT::start_race = false;
  engine::set_background_loading_priority(engine::LoadingPriority::Low);
  engine::set_sleep_timeout(engine::kSleepNever);
  MASTER_VOLUME = key::MASTER_VOLUME.get();
  // The stored setting is a tenth of the listener volume: 0.1 gives 1. RESUME_GAME applies the
  // same factor when it ends the pause's silence, so the two must change together.
  engine::set_listener_volume(MASTER_VOLUME * 10);
  RADIO_VOLUME = key::RADIO_VOLUME.get();
  ENGINE_VOLUME = key::ENGINE_VOLUME.get();
  JOYSTICK_ENABLE = key::GAME_JOYSTICK.get();
  CONTROL_TYPE = key::CONTROL.get();
  SPEED_CONTROl = key::CONTROL_SPEED.get();
  SPEED_ACS = key::ACS_SPEED.get();
  LANGUAGE = key::LANGUAGE.get();

  // 5. The profile.
  PLAYER_LEVEL = key::PLAYER_LEVEL.get();
  PLAYER_XP = key::PLAYER_XP.get();
  PLAYER_DRIVER_STATUS = key::PLAYER_DRIVER_STATUS.get();
  XP_POINTS = key::PLAYER_POINTS.get();
  PLAYER_XP_ECO = key::PLAYER_XP_ECO.get();
  PLAYER_XP_STAMINA = key::PLAYER_XP_STAMINA.get();
  PLAYER_XP_ELOQ = key::PLAYER_XP_ELOQ.get();
  PLAYER_XP_LIDER = key::PLAYER_XP_LIDER.get();
  PLAYER_XP_ANTIC = key::PLAYER_XP_ANTIC.get();
  MY_COMPANY = key::COMPANY.get();
  BRAKE_::DAMAGED = key::HAND_BRAKE_.get();
  POLIROVKA_TYPE = key::POLIROVKA_TYPE.get();
  ANTI_DIRT = key::ANTIDIRT.get();
  PLAYER_LICENSE = key::LICENSE.get();
  SLEEP = key::PLAYER_SLEEP.get();
  PLAYER_MONEY = key::PLAYER_MONEY.get();
  BENZIN_ALL = key::BENZIN_ALL.get();
  WEATHER_EFFECTS = key::WEATHER_EFFECTS.get();

  // 6. Gearbox.
  bool manual = key::GEAR.get() == 1;
  show(GEAR_BUT1, manual);
  show(GEAR_BUT2, manual);
  engine::VTX_Settings::useAutomaticGear = !manual;

  // 7. Fuel and the tank capacity, written back without saving.
  BENZIN_CURRENT = key::BENZIN_CURRENT.get();
  BENZIN_DOUBLEBAK = key::BENZIN_DOUBLEBAK.get();
  // The capacity is derived from the tank flag: 1 gives 350, anything else 175. Writing it to the
  // key keeps the stored capacity in step with the flag.
  BENZIN_ALL = BENZIN_DOUBLEBAK == 1 ? 350 : 175;
  key::BENZIN_ALL.set(BENZIN_ALL);

  // 8.
  KILOMETER_ALL = key::PLAYER_KILOMETER_ALL.get();
  RUST_LEVEL = key::PLAYER_RUST.get();
  DTP_ALL = key::DTP_ALL.get();
  RESPECT = key::RESPECT.get();
  CITIZENS = key::CITIZENS.get();
  PED = key::PEDESTRIAN.get();
  ANIMAL = key::ANIMAL.get();
  EVENTS = key::EVENTS.get();
  TIME_OF_DAY_ = key::TIME_OF_DAY.get();
  RAIN_ = key::RAIN.get();
  HITS_ = key::HINTS.get();

  // 9, 10. A cargo job and its body never survive a scene load.
  KUZOV_SELECT = 0;
  CARGO_MODE = 0;
  // A restart from the pause panel reaches this scene with the time still at the paused scale,
  // since neither RESTART_YES nor LOAD_GAME_ restores it.
  engine::set_time_scale(kDrivingTimeScale);

  // 11. The rate prompt comes due on about one start in three.
  if (key::RATE_AFTER_GAME.get() == 0 && engine::random_range(0, 3) == 1) key::RATE_AFTER_GAME.set(1);

  // 12. View distance.
  CAM_VIEW = key::VIEW_DISTANCE.get();
  // The camera's own far clip is passed as the fallback, so a setting outside 0..3 leaves it
  // unchanged. Setting 2 gives a far clip of 400 and a terrain base map distance of 440. With no
  // main camera, neither is touched.
  if (engine::Camera* cam = engine::main_camera()) {
    cam->far_clip = view_distance_far_clip(CAM_VIEW, cam->far_clip);
    engine::set_terrain_base_map_distance(cam->far_clip + 40);
  }

  // 13. Film noise.
  if (key::NOISE.get() == 1)
    if (auto* noise = camera_effect<engine::NoiseEffect>()) noise->set_enabled(true);

  // 14. Terrain detail.
  static constexpr float pixel_errors[] = {150, 50, 25};
  int terrain = key::TERRAIN.get();
  // The range check guards the array index; other values keep the terrain's present error. A
  // higher setting means a smaller permitted error and finer terrain: 0 gives 150, 2 gives 25.
  if (terrain >= 0 && terrain <= 2) engine::set_terrain_height_map_pixel_error(pixel_errors[terrain]);

  // 15. Frame rate, and the controller's input mode.
  SET_GRAPHICS_PROFILE();
  engine::VTX_Settings::controllerType = JOYSTICK_ENABLE == 1 ? engine::VTX_Settings::ControllerType::Custom
                                                              : engine::VTX_Settings::ControllerType::Mobile;

  // 16..18. Race, blur, passenger, chase and cargo state.
  REST_RACE();
  // Restarting from the pause leaves this flag true, and BLUR_UI_ would then blur the new scene up
  // to size 5. The flag, the working size and the effect are cleared together so that they agree.
  BLUR_UI = false;
  BLUR_SIZE_ = 0;
  if (auto* blur = component_of<engine::BlurEffect>(BLUR)) {
    blur->size = 0;
    blur->set_enabled(false);
  }
  // The pause switches this effect on together with the blur, so it is switched off with it here.
  if (auto* hsv = component_of<engine::HueSaturationEffect>(cc_saturation)) hsv->set_enabled(false);
  PASSENGER_SERVICE::PASSENGER_PICKUP = false;
  DPS_PATRUL::CHASE = false;
  CARGO_MODE = 0;

  // 19. No flares on the headlights.
  for (const auto* light : {&LIGHT1, &LIGHT2})
    if (auto* l = component_of<engine::Light>(*light)) l->flare.clear();

  // 20. Vintage colour.
  if (key::VINTAGE.get() == 1)
    if (auto* vintage = camera_effect<engine::VintageEffect>()) vintage->set_enabled(true);
}

void GAME::on_start() {
  DAMAGE_SYSTEM::CARS_TRAFFIC = 0;

  // Schemes 0 to 2 each write both steering flags and all three indicator groups, because the
  // flags are class-level and may still hold the previous scheme. Scheme 2, for example, turns the
  // accelerometer on, the wheel off, and shows only INDICATORS_ACC.
  switch (CONTROL_TYPE) {
    case 0:
      engine::VTX_Settings::useAccelerometerForSteering = false;
      engine::VTX_Settings::useSteeringWheelForSteering = false;
      show(INDICATORS, true);
      show(INDICATORS_WHEEL, false);
      show(INDICATORS_ACC, false);
      break;
    case 1:
      engine::VTX_Settings::useAccelerometerForSteering = false;
      engine::VTX_Settings::useSteeringWheelForSteering = true;
      show(INDICATORS_WHEEL, true);
      show(INDICATORS, false);
      show(INDICATORS_ACC, false);
      break;
    case 2:
      engine::VTX_Settings::useAccelerometerForSteering = true;
      engine::VTX_Settings::useSteeringWheelForSteering = false;
      show(INDICATORS_ACC, true);
      show(INDICATORS, false);
      show(INDICATORS_WHEEL, false);
      break;
    default:  // the gamepad scheme sets nothing here
      break;
  }

  // The hands are only ever shown here; with any other setting they stay as the scene has them.
  if (HANDS == 1) {
    show(HANDS_, true);
    show(HANDS_2, true);
  }

  bool arcade = key::CARRER_MODE.get() == 1;
  ARCADE_MODE = arcade ? 1 : 0;
  if (auto* b = component_of<engine::Button>(XP_BUTTON)) b->interactable = !arcade;
  if (arcade) {
    // Replaces the levels on_create read from the profile. Only the fields change here, not the
    // stored keys, and the order matters: a later profile read would undo it.
    PLAYER_XP_ECO = 2;
    PLAYER_XP_STAMINA = 2;
  }
  for (const auto* o : {&BENZIN_TXT, &LEVEL_TXT, &BENZIN_POINTS, &SLEEP_POINTS}) show(*o, !arcade);
}

// A profile outside 0..2 leaves the current frame rate target in place. Profile 2 follows the
// display, so a 90 Hz screen gets a target of 90.
void GAME::SET_GRAPHICS_PROFILE() {
  switch (key::GRAPHICS_PROFILE.get()) {
    case 0: engine::set_target_frame_rate(30); break;
    case 1: engine::set_target_frame_rate(60); break;
    case 2: engine::set_target_frame_rate(engine::refresh_rate()); break;
    default: break;
  }
}

// Being static, it can run with no GAME component alive, so it works only through class-level
// state. The truck has to be moved before the load is requested, while its object still exists.
void GAME::LOAD_GAME_() {
  CARGO_MODE = 0;
  KUZOV_SELECT = 0;
  // Park the old truck out of view while the scene loads; on a cold start,
  // or once the last driving scene is gone, there is none.
  if (engine::GameObject* truck = PLAYER.get(); truck && !truck->destroy_pending())
    truck->transform().set_position({10000, 10000, 10000});
  engine::load_scene("CARRER");
}

// These fields survive scene loads, so on_create calls this to keep an unfinished race out of the
// next drive. RACING_MANAGMENT::start_race is a separate flag that on_create clears itself.
void GAME::REST_RACE() {
  RACING_COMTROL::start_race = false;
  RACING_TRACK_CONTROL::LAPS = 0;
  RACING_TRACK_CONTROL::CUR_LAP = 0;
  RACING_TRACK_CONTROL::UPD_POSIITONS = false;
  RACING_TRACK_CONTROL::in_checkpoint = false;
  RACING_TRACK_CONTROL::in_finish = false;
  RACING_TRACK_CONTROL::checkpoint = 0;
  RACING_TRACK_CONTROL::checkpoint_AI1 = 0;
  RACING_TRACK_CONTROL::checkpoint_AI2 = 0;
  RACING_TRACK_CONTROL::checkpoint_AI3 = 0;
  RACING_TRACK_CONTROL::FINISH = false;
  RACING_TRACK_CONTROL::START_NOW = false;
}

void GAME::PLAY_CLICK() { play_at_camera(CLICK); }
void GAME::PLAY_BUY() { play_at_camera(BUY_SND); }
void GAME::PLAY_PEN() { play_at_camera(PEN_SND); }

// The range check comes before the lookup, so a negative or too large view never indexes the
// table: 3 returns 500, while 4 or -1 returns the caller's own value.
float GAME::view_distance_far_clip(int view, float otherwise) {
  static constexpr float far_clips[] = {220, 300, 400, 500};
  return view >= 0 && view <= 3 ? far_clips[view] : otherwise;
}

}  // namespace kovr
