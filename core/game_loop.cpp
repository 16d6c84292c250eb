// GAME's per-frame step in the driving scene, the pause panel's handlers and the exits to the menu and the restart.
//
// The per-frame step runs, in this order:
//   1. gamepad scheme: the touch controls stay hidden;
//   2. the first frame with the HUD up: the respect meter request and the input sensitivities;
//   3. the modal blur;
//   4. photo mode: blur off, the back key leaves it;
//   5. during the stadium race only the back key, which opens the race's quit dialog;
//   6. otherwise the pause key, the presentiment warning, and on every 200th frame
//      house rent, the respect meter and the save request, in that order, so a
//      rent payment and a respect change made on that frame go into the same save.
#include <array>
#include <string_view>

#include "cargo_career/skills.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/report_achievement.h"
#include "core/respect_titles.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "core/time_scales.h"
#include "platform/audio.h"
#include "platform/camera_effects.h"
#include "platform/class_state.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "challenge_modes/racing_track_control.h"
#include "services_garage/house_service.h"
#include "story_police_events/dynamic_event.h"
#include "story_police_events/mission_manager.h"
#include "truck_world/global_map.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

constexpr int kHousekeepingInterval = 200;
// A stored sensitivity of exactly 0.1 is the slider's floor and is used as it is.
constexpr float kSensitivityFloor = 0.1f;

const engine::InstanceFields game_working_values = engine::InstanceFields::of<GAME>(
    "GAME", {
                engine::member("BLUR_SIZE_", &GAME::BLUR_SIZE_),
                engine::member("fs_show", &GAME::fs_show),
                engine::member("resp_old", &GAME::resp_old),
                engine::member("de_timer", &GAME::de_timer),
                engine::member("de_rnd", &GAME::de_rnd),
            });

constexpr engine::Color kIconWhite{1, 1, 1, 0.8f};
constexpr engine::Color kIconRed{1, 0, 0, 0.8f};

// The brake pedal's picture goes with the touch driving controls.
void brake_image(const engine::Ref<engine::GameObject>& brake, bool on) {
  enable(component_of<engine::Image>(brake), on);
}

// The cab view would keep the camera inside while a panel is up.
void release_cabin_view() {
  if (VTX_Camera::camera_mod == 1) VTX_Camera::CHANGE_CAM = 1;
}

bool truck_engine_running() {
  auto* controller = component_of<engine::VehicleController>(GAME::PLAYER);
  return controller && controller->engineRunning;
}

}  // namespace

void GAME::on_update() {
  // 1.
  if (JOYSTICK_ENABLE == 1) {
    show(UI_PLAYER, false);
    brake_image(Brake_button, false);
  }

  // 2.
  if (!fs_show && active_self(UI) && !SHOW_RESPECT) {
    fs_show = true;
    SHOW_RESPECT = true;
    engine::VTX_Settings::UIButtonSensitivity =
        SPEED_CONTROl == kSensitivityFloor ? kSensitivityFloor : SPEED_CONTROl * 1.5f;
    engine::VTX_Settings::gyroSensitivity = SPEED_ACS == kSensitivityFloor ? kSensitivityFloor : SPEED_ACS * 6.0f;
  }

  // 3.
  BLUR_UI_();

  // 4.
  if (active_self(PHOTO_MODE1)) {
    enable(component_of<engine::BlurEffect>(BLUR), false);
    if (!active_self(GLOBAL_MAP_) && engine::back_key_released()) EXIT_PHOTO();
  }

  // 5.
  if (RACING_TRACK_CONTROL::START_NOW) {
    if (engine::back_key_released()) {
      show(QUIT_RACE, true);
      release_cabin_view();
      pause_set();
      show(OPTIONS, false);
      show(XP_WINDOW, false);
      set_blur(5, true);
      set_hue(true);
    }
    return;
  }

  // 6.
  if (pause_allowed() && active_self(UI) && engine::back_key_released()) open_pause();
  presentiment();
  if (engine::frame_count() % kHousekeepingInterval == 0) {
    HOUSE_MONEY();
    SHOW_RESPECT_();
    if (SAVE_GAME) {
      show(SAVE_GAME_OBJ, true);
      SAVE_GAME_();
      SAVE_GAME = false;
    }
  }
}

void GAME::BLUR_UI_() {
  const float step = 6.0f * engine::delta_time();
  auto* blur = component_of<engine::BlurEffect>(BLUR);
  if (BLUR_UI) {
    enable(blur, true);
    BLUR_SIZE_ += step;
    if (BLUR_SIZE_ > 4.9f) BLUR_SIZE_ = 5;
  } else {
    BLUR_SIZE_ -= step;
    if (BLUR_SIZE_ < 0.11f) {
      BLUR_SIZE_ = 0;
      enable(blur, false);
    }
  }
  if (blur) blur->size = BLUR_SIZE_;
}

void GAME::presentiment() {
  if (de_timer > 0) {
    de_timer -= 0.5f * engine::delta_time();
    if (de_timer < 0.1f) {
      de_timer = 0;
      enable(component_of<engine::VignetteEffect>(FX_), false);
    }
  }
  if (!DYNAMIC_EVENT::DYNAMIC_EVENT_) return;
  bool warn = false;
  if (const int bound = presentiment_draw_bound(PLAYER_XP_ANTIC); bound == 1) {
    warn = true;
  } else if (bound > 1) {
    de_rnd = engine::random_range(0, bound);
    warn = de_rnd == 1;
  }
  if (warn) {
    enable(component_of<engine::VignetteEffect>(FX_), true);
    play_at_camera(FX_SOUND);
    de_timer = 1;
  }
  DYNAMIC_EVENT::DYNAMIC_EVENT_ = false;
}

void GAME::HOUSE_MONEY() {
  if (!HOUSE_SERVICE::NEW_DAY) return;
  for (int house = 1; house <= kHouseCount; ++house) {
    if (key::HOUSE_[house].get() == 1) {
      const auto rent = key::HOUSE_ARENDA[house];
      rent.set(saturating_add(rent.get(), house_daily_rent(house)));
    }
  }
  HOUSE_SERVICE::NEW_DAY = false;
}

void GAME::SHOW_RESPECT_() {
  if (MISSION_MANAGER::IN_MISSION && active_self(RESPECT_UI)) {
    SHOW_RESPECT = false;
    show(RESPECT_UI, false);
  }
  if (!SHOW_RESPECT || VTX_CarControllerV3::CAR_SPEED <= 5) return;

  // The stored value is the one of the last save, so the icons show the
  // direction of the change not yet saved.
  resp_old = static_cast<float>(key::RESPECT.get());
  const float current = static_cast<float>(RESPECT);
  auto* police = component_of<engine::Image>(RESP_POLICE);
  auto* bandit = component_of<engine::Image>(RESP_BANDIT);
  if (police) police->color = resp_old < current ? kIconRed : kIconWhite;
  if (bandit) bandit->color = resp_old > current ? kIconRed : kIconWhite;

  if (RESPECT < 0) RESPECT = 0;
  if (RESPECT > 10) RESPECT = 10;
  if (RESPECT == 0) REPORT_ACHIEVEMENT(AchievementRole::RespectLawAbiding);
  if (RESPECT == 10) REPORT_ACHIEVEMENT(AchievementRole::RespectBandit);

  if (auto* text = component_of<engine::Text>(RESPECT_UI_TEXT))
    text->text = std::string(respect_title(RESPECT, LANGUAGE == "RUSSIAN"));
  if (auto* bar = component_of<engine::Image>(RESPECT_UI_POLOSA)) bar->fill_amount = RESPECT * 100 / 1000.0f;
  show(RESPECT_UI, true);
  SHOW_RESPECT = false;
}

// The pause key and button are ignored while any panel, dialog or map is up
// or the time runs at anything but the driving scale.
bool GAME::pause_allowed() const {
  if (!driving_not_paused() || BLUR_UI || GLOBAL_MAP::MAPVIEW) return false;
  for (const auto* dialog : {&BENZ_END, &WATER_END, &DAMAGE_END, &TURN_END, &GLOBAL_MAP_})
    if (active_self(*dialog)) return false;
  return true;
}

void GAME::pause_set() {
  engine::set_listener_volume(0);
  show(CANVAS, false);
  show(UI, false);
  engine::set_time_scale(kPausedTimeScale);
  BLUR_UI = true;
  brake_image(Brake_button, false);
  show(GAME_UI, false);
  show(PAUSE_RESTART, false);
}

void GAME::open_pause() {
  release_cabin_view();
  pause_set();
  show(PAUSE_UI, true);
  show(OPTIONS, false);
  show(XP_WINDOW, false);
  show(PAUSE_MAIN, true);
  set_blur(5, true);
  set_hue(true);
}

void GAME::set_blur(float size, bool on) {
  BLUR_SIZE_ = size;
  if (auto* blur = component_of<engine::BlurEffect>(BLUR)) {
    blur->size = size;
    blur->set_enabled(on);
  }
}

void GAME::set_hue(bool on) { enable(component_of<engine::HueSaturationEffect>(cc_saturation), on); }

void GAME::PAUSE() {
  if (pause_allowed()) open_pause();
}

void GAME::RESUME_GAME() {
  show(QUIT_RACE, false);
  engine::set_listener_volume(key::MASTER_VOLUME.get() * 10);
  engine::set_time_scale(kDrivingTimeScale);
  BLUR_UI = false;
  set_blur(0, false);
  show(CANVAS, true);
  show(UI, true);
  show(PAUSE_UI, false);
  set_hue(false);
  show(XP_WINDOW, false);
  if (truck_engine_running()) {
    show(GAME_UI, true);
    brake_image(Brake_button, true);
  } else {
    show(ENGINE_RUN, true);
  }
  // The drowning was handled: the truck is back on dry land and drivable.
  if (WEATHER_CONTROL::WATER_LEVEL_ == -1) {
    show(ENGINE_RUN, false);
    show(GAME_UI, true);
    brake_image(Brake_button, true);
  }
}

void GAME::OPEN_QUITMENU() {
  show(MENUQUIT, true);
  show(PAUSE_MAIN, false);
}

void GAME::QUITMENU_NO() {
  show(MENUQUIT, false);
  show(PAUSE_MAIN, true);
}

// Progress since the last save reaches the stored settings but is not saved:
// the next save of the settings by anyone carries it to the device.
void GAME::QUITMENU_YES() {
  SHOW_AD(AdShowKind::Interstitial);
  WRITE_PROFILE();
  engine::VTX_Settings::useAutomaticGear = true;
  LOAD_MENU();
  show(MENUQUIT, false);
  show(PAUSE_MAIN, false);
}

void GAME::OPEN_RESTART() {
  show(PAUSE_RESTART, true);
  show(PAUSE_MAIN, false);
}

void GAME::RESTART_NO() {
  show(PAUSE_RESTART, false);
  show(PAUSE_MAIN, true);
}

// Nothing is saved: the reloaded scene starts from the stored keys.
void GAME::RESTART_YES() {
  SHOW_AD(AdShowKind::Interstitial);
  show(PAUSE_RESTART, false);
  show(PAUSE_MAIN, false);
  LOAD_GAME_();
}

void GAME::OPEN_OPTIONS() {
  show(OPTIONS, true);
  show(PAUSE_MAIN, false);
}

void GAME::CLOSE_OPTIONS() {
  show(OPTIONS, false);
  show(PAUSE_MAIN, true);
}

void GAME::OPEN_XP_WINDOW() {
  if (ARCADE_MODE == 1) return;
  engine::set_time_scale(kPausedTimeScale);
  BLUR_UI = true;
  brake_image(Brake_button, false);
  show(GAME_UI, false);
  show(CANVAS, false);
  show(UI, false);
  set_blur(5, true);
  set_hue(true);
  show(PAUSE_MAIN, false);
  show(XP_WINDOW, true);
}

void GAME::LOAD_MENU() {
  show(CANVAS, false);
  show(UI, false);
  show(QUIT_CANVAS, true);
  engine::load_scene("MENU");
}

}  // namespace kovr
