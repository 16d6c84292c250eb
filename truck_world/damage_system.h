// The truck-systems component on the player's truck; its class-level fields are the truck state record.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cargo_career/skills.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/sequence.h"

namespace kovr {

class VTX_CarControllerV3;
struct TruckPose;

// The odometer's five digits for 0..9999 km; nothing for any other total.
std::optional<std::string> odometer_text(int km);

// The odometer total status 0..10 needs to rise by one; nothing for any other
// status (11 is the top).
std::optional<int> driver_status_threshold(int status);

// Wording 0..2 of location-hint kind 1..10, Russian or English; empty for anything else.
std::string_view hint_wording(int kind, int wording, bool russian);

class DAMAGE_SYSTEM : public engine::Component {
 public:
  static inline int CARS_TRAFFIC = 0;      // live AI traffic cars, 0..7
  static inline int TURNTRUCK = 0;         // 0 upright, 1 overturned, 2 overturn acknowledged, -1 to be righted
  static inline float CC_SPEED = 0;        // cruise-control set speed, km/h
  static inline bool CC_ENABLE = false;    // cruise control engaged
  static inline bool CRASH_ = false;       // a damaging hit happened
  static inline bool SHOW_ALERT_ = false;  // show the wear panel
  static inline float CAR_LEVEL = 0;       // mean of the body, steering, brake, gearbox and engine levels
  static inline float ENGINE_LEVEL = 0;    // wear levels, 0..1, 1 = new
  static inline float GEAR_LEVEL = 0;
  static inline float BRAKE_LEVEL = 0;
  static inline float LIGHTS_LEVEL = 0;
  static inline float DVORN_LEVEL = 0;
  static inline float RUL_LEVEL = 0;
  static inline float KUZOV_LEVEL = 0;
  static inline int FARA_ = 0;             // headlight guard fitted ("UPG_ITEM4")
  static inline int PRISADKA_ = 0;         // fuel additive fitted ("UPG_ITEM6")
  static inline bool TUTORIAL = false;     // tutorial pop-up requested
  static inline bool TUTORIAL2 = false;    // snow-map tutorial pop-up requested

  // ---- scene switches and references ----
  bool DEV_MODE = false;  // keep the truck where the scene put it (a new game still goes to the intro pose)
  engine::Ref<engine::GameObject> CAMERA;
  engine::Ref<engine::GameObject> STD_WHEELS, STD_WHEELS2, VEZD_WHEELS, VEZD_WHEELS2, HIGH_WHEELS, HIGH_WHEELS2;
  engine::Ref<engine::GameObject> KILOMETERS;             // odometer text
  engine::Ref<engine::GameObject> BENZIN_TEXT, BENZIN_IMG, ADD_BAK;
  engine::Ref<engine::GameObject> ENGINE_RUN, BRAKE_BUTON, UI_CANVAS, UI_CANVAS2;
  engine::Ref<engine::GameObject> CAR_LEVEL_OBJ, DAMAGED_OBJ, CAR_LEVEL_ANIMATE, CAR_LEVEL_IMG;
  // Wear icons (images with an animator) and level bars (image fills).
  engine::Ref<engine::GameObject> ENGINE_IMG, GEAR_IMG, BRAKE_IMG, LIGHTS_IMG, DVORN_IMG, RUL_IMG, KUZOV_IMG;
  engine::Ref<engine::GameObject> ENGINE_IMG_LEV, GEAR_IMG_LEV, BRAKE_IMG_LEV, LIGHTS_IMG_LEV, DVORN_IMG_LEV,
      RUL_IMG_LEV, KUZOV_IMG_LEV;
  engine::Ref<engine::GameObject> LIGHTS, UP_LIGHT;
  engine::Ref<VTX_CarControllerV3> CAR_CONTROLLER;
  // Warnings, dialogs and overlays of the driving loop.
  engine::Ref<engine::GameObject> BENZ_UI, SLEEP_UI;                 // low-fuel and sleep warning pop-ups
  engine::Ref<engine::GameObject> SLEEP_OBJ, SLEEP_SPR, SLEEP_SPR2;  // fatigue-pulse overlay and its sprites
  engine::Ref<engine::GameObject> SLEEP_SPR3;                        // micro-sleep overlay (with an animator)
  engine::Ref<engine::GameObject> BENZ_END_UI, TURBTRUCK_END_UI, _911_UI;
  engine::Ref<engine::GameObject> XP_WINDOW, XP_FREE_UP, BARRIER_MSG, ENGINE_OFF_UI, ENGINE_OFF_UI2, CC;
  engine::AudioClipHandle SLEEP_SND, SLEEP_SND2;  // fatigue pulse, micro-sleep; played at the main camera
  // Ignition: the key (a scroll bar), the stop-engine button, what the start brings back.
  engine::Ref<engine::GameObject> ENG_SCROLLBAR, STOP_KEY_, LIGHTS_, ENGINE_PARTICLE, BRAKE_LIGHT;
  engine::AudioClipHandle KEY_JANGLE, ENGINE_SND;
  // The driver-status pop-up and its title.
  engine::Ref<engine::GameObject> DRIVER_STATUS_UI, DRIVER_STATUS_UI_text;
  // Part faults: cracked windscreens, the wiper switch, the failure dialog, the engine smoke (with a sound source).
  engine::Ref<engine::GameObject> BREAK_GLAS1, BREAK_GLAS2, DVORNIK, ENGINE_END_UI, SMOKE;
  engine::AudioClipHandle GLASS_BREAK_SND;  // played at the main camera
  // Location hints and the tutorial pop-up.
  engine::Ref<engine::GameObject> HINT_UI, HINT_TEXT;  // the hint panel (with an animator) and its text
  engine::Ref<engine::GameObject> RACIA_OBJ;           // the CB radio panel: no hint shows over it
  engine::AudioClipHandle POPUP_SND;                   // played at the main camera with a hint
  engine::Ref<engine::GameObject> TUTORIAL_UI, TUTORIAL_UI2;  // the summer and the snow map's tutorial

  // ---- working values ----
  float GEAR_SHIFT = 0;  // gear-shift delay while the gearbox is healthy
  int KUZOV_BRONA = 0;   // armoured glass bought
  int RAND_POS_RND = 0;  // the spawn point chosen last
  int ENGINE_DANGER_STATUS = 0;
  float SHOW_ALERT = 0;
  float HINT_TIME = 0;       // seconds left of the shown hint
  int HINT_RND = 0;          // wording chosen, 0..2
  float timer_tutorial = 0;  // seconds until the tutorial pop-up opens
  int select_item = 7;

  // Accumulators, warning timers, the fatigue pulse and micro-sleep; 0 at every load.
  float benzin_float = 0;  // a litre is taken when it passes 1
  float sleep_float = 0;   // alertness drops when it passes 1
  float kilometr = 0;      // an odometer km is counted when it passes 1
  int km_xp = 0;           // odometer km outside cargo jobs since the last experience bonus
  float BENZ_UI_TIME = 0;
  float SLEEP_UI_TIME = 0;
  float sleep_ = 0;  // fatigue-pulse timer
  float sleep_alpha = 0;
  float max_alpha = 0;
  float sleep_delay = 0;  // hold at full dimming
  int SLEEP_GO = 0;       // 1 while a pulse fades in
  bool DEEP_SLEEP = false;
  float ds_timer = 0;  // micro-sleep seconds left
  float ds_rnd = 0;
  int ds_turn = 0;
  float SCRL_DELAY = 0;   // 1 while the ignition key springs back
  bool STOP_KEY = false;  // stopped by the button: the driving controls stay beside the ignition panel
  bool eng_snd = false;   // the key sound has played for this showing of the ignition panel
  // Part faults: last rolls and timers (seconds).
  float ENGINE_r = 0;  // engine stall hold: 5 per stall, 9999 after a failure
  int ENGINE_rnd = 0;
  int GEAR_rnd = 0;
  int brake_rand = 0, brake_rand2 = 0;
  float brake_r = 0;   // brakes grabbing
  float brake_r2 = 0;  // brakes failed
  int rul_rand = 0;    // steering pull: 0 with a positive steer, 1 with a negative one
  int rul_rand2 = 0;

  void on_create() override;
  void on_start() override;
  // The driving loop; its order is documented in damage_system_loop.cpp.
  void on_update() override;

  void RANDOM_START_POSITION();
  void UPDATE_BENZIN_UI();
  void CHECK_BAK();  // copies "UPG_ITEM9" into BENZIN_DOUBLEBAK and shows the extra tank
  void CC_ENABLE_();        // the cruise-control button
  void BENZ_EDN_OK();       // the empty-tank dialog's button
  void TURNRTUCK_EDN_OK();  // the overturn dialog's button: acknowledged, engine off
  void ENGINE_START_();     // the ignition key let go: starts the engine when turned far enough
  void ENGINE_RUN_();       // starts the engine-start sequence
  void STOP_ENGINE();       // the stop-engine button
  void SHOW_DRIVER_STATUS();
  void DAMAGE_UI();      // the crash roll on the part in select_item
  void SHOW_ALERTS();    // the wear-panel button: the panel for 4 s
  void ENGINE_EDN_OK();  // the engine-failure dialog's button; the engine stays off
  void CLOSE_TUROTIAL();  // the tutorial panel's button: closed, the game runs again

 private:
  // The steps of the driving loop, in their order.
  void tutorial_popup_timer();
  void ignition_panel_upkeep();
  void location_hints();
  bool hint_worth_showing(int kind) const;
  void open_tutorial();
  void gamepad_engine_start();
  void overturn_dialog();
  void empty_tank_hold();
  void rescue_dialog_hold();
  void micro_sleep();
  void driver_status_promotion();
  void warning_suppression();
  void cruise_control();
  void fatigue_pulse();
  void periodic_block();
  void part_faults_and_wear_panel();
  // Pieces of the periodic block.
  void barrier_hint();
  void fuel_and_fatigue(VTX_CarControllerV3& car);
  void fuel_warnings();
  void sleep_warnings();
  void odometer();
  void show_pulse_colour(float alpha);
  void end_micro_sleep();
  engine::Sequence RUN_ENGINE();
  void begin_engine_start();

  void ignition_panel_only();
  void show_wheels();
  void place_by_map();
  void place(const TruckPose& pose);
  void turn_camera();
  void show_odometer();
  void show_wear();
};

// A part the crash roll can damage: its level, icon, bar and how much a hit takes off it.
struct CrashPart {
  float* level;
  engine::Ref<engine::GameObject> DAMAGE_SYSTEM::*icon;
  engine::Ref<engine::GameObject> DAMAGE_SYSTEM::*bar;
  float min_drop, max_drop;
};
// Numbered as select_item 1..7: body, steering, wipers, headlights, brakes, gearbox, engine.
std::span<const CrashPart> crash_parts();
inline constexpr int kCrashHeadlights = 4;
inline constexpr int kCrashSteering = 2;
// The wear-panel colour of a part at `level`.
engine::Color wear_colour(float level);

}  // namespace kovr
