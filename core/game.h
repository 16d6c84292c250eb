// The global game record: the class-level fields of GAME, and the driving scene's start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/orbit_camera.h"
#include "platform/save_store.h"
#include "platform/sequence.h"
#include "platform/wall_clock.h"

namespace kovr {

// The record lives for the whole process and survives scene loads; the stored
// key set is its persistent form. One GAME component sits in "CARRER" on
// "GAME_MANAGMENT", beside TRANSFER_DATA.
class GAME : public engine::Component {
 public:
  // ---- player profile ----
  static inline int PLAYER_MONEY = 0;  // whole roubles; may be negative
  static inline int PLAYER_LEVEL = 0;
  static inline float PLAYER_XP = 0;  // progress inside the level, 0..1
  static inline int XP_POINTS = 0;
  static inline int PLAYER_XP_ECO = 0;
  static inline int PLAYER_XP_STAMINA = 0;
  static inline int PLAYER_XP_ELOQ = 0;
  static inline int PLAYER_XP_LIDER = 0;
  static inline int PLAYER_XP_ANTIC = 0;
  static inline int PLAYER_DRIVER_STATUS = 0;
  static inline int PLAYER_LICENSE = 0;
  static inline int KILOMETER_ALL = 0;
  static inline int DTP_ALL = 0;
  static inline int RESPECT = 0;  // 0 law-abiding .. 10 bandit
  static inline bool SHOW_RESPECT = false;
  static inline int MY_COMPANY = 0;
  static inline std::string MY_COMPANY_NAME;
  static inline int CARGO_ALL = 0;
  static inline int ARCADE_MODE = 0;
  static inline engine::Ref<engine::GameObject> PLAYER;  // "KOVR_MAIN"

  // ---- truck consumables and looks ----
  static inline float SLEEP = 0;  // alertness, 1 rested
  static inline int BENZIN_CURRENT = 0;
  static inline int BENZIN_ALL = 0;
  static inline int BENZIN_DOUBLEBAK = 0;
  static inline int KUZOV_SELECT = 0;  // 0 none, 1 short, 2 long, 3 tanker, 4 low-loader; 99..102 hill climb
  static inline int CARGO_MODE = 0;  // the cargo-mode flag; inside GAME it hides the class: write kovr::CARGO_MODE
  static inline float RUST_LEVEL = 0;
  static inline int POLIROVKA_TYPE = 0;
  static inline float ANTI_DIRT = 0;
  static inline float KOVR_DIRT_ALPHA = 0;
  static inline float WHEELS_DIRT_ALPHA = 0;
  static inline float KUZOV_DIRT_ALPHA = 0;
  static inline float TANKER_DIRT_ALPHA = 0;
  static inline int RAMA_ = 0;
  static inline int ANTIRADAR_ = 0;
  static inline int RADAR_SPEED = 0;
  static inline bool RADAR_ALERT = false;
  static inline int CURRENT_SECTOR = 0;
  static inline int OLD_SECTOR = 0;

  // ---- settings mirrors ----
  static inline std::string LANGUAGE;
  static inline int CONTROL_TYPE = 0;
  static inline int JOYSTICK_ENABLE = 0;
  static inline float SPEED_CONTROl = 0;
  static inline float SPEED_ACS = 0;
  static inline float MASTER_VOLUME = 0;
  static inline float RADIO_VOLUME = 0;
  static inline float ENGINE_VOLUME = 0;
  static inline int HANDS = 0;
  static inline int ANIMAL = 0;
  static inline int LEAVES = 0;
  static inline int EVENTS = 0;
  static inline int CITIZENS = 0;
  static inline int PED = 0;
  static inline int CAM_VIEW = 0;
  // The main camera's far clip for a view-distance setting 0..3; `otherwise` for any other.
  static float view_distance_far_clip(int view, float otherwise);
  static inline int RAIN_ = 0;
  static inline int HITS_ = 0;
  static inline int TIME_OF_DAY_ = 0;
  static inline int WEATHER_EFFECTS = 0;

  // ---- flags that tie the subsystems together ----
  static inline bool BLUR_UI = false;    // a modal panel is open
  static inline bool SAVE_GAME = false;  // save request, served on the next 200th frame

  // The save file, opened by the creation step with the same configuration as the menu's.
  static inline engine::SaveStore* SAVE_STORE = nullptr;

  // ---- scene references ----
  // driving HUD
  engine::Ref<engine::GameObject> UI, CANVAS, GAME_UI, UI_PLAYER, Brake_button, ENGINE_RUN, GEAR_BUT1, GEAR_BUT2,
      INDICATORS, INDICATORS_WHEEL, INDICATORS_ACC, BENZIN_TXT, LEVEL_TXT, BENZIN_POINTS, SLEEP_POINTS, XP_BUTTON,
      HANDS_, HANDS_2, LIGHT1, LIGHT2;
  // panels
  engine::Ref<engine::GameObject> PAUSE_UI, PAUSE_MAIN, PAUSE_RESTART, MENUQUIT, OPTIONS, XP_WINDOW, QUIT_RACE,
      QUIT_CANVAS, GLOBAL_MAP_, SAVE_GAME_OBJ, RESPECT_UI, RESPECT_UI_POLOSA, RESPECT_UI_TEXT, RESP_POLICE,
      RESP_BANDIT, BENZ_END, WATER_END, DAMAGE_END, TURN_END;
  // camera effects and sounds
  engine::Ref<engine::GameObject> BLUR, cc_saturation, FX_, CLICK, BUY_SND, PEN_SND, FX_SOUND;
  // photo mode
  engine::Ref<engine::GameObject> PHOTO_MODE1, PHOTO_MODE2, SHOT, SHOT2, SHOT_MESSAGE, COLLIDER1, COLLIDER2, COLLIDER3,
      PHOTO_MODE_COLLIDER, HUE, SAT, BRIGHT;
  std::string FLARE;  // the lens flare both headlights get in photo mode
  engine::Ref<engine::OrbitCamera> ORB_SCR;
  engine::Ref<engine::OrbitCameraTouchInput> ORB_SCR2;
  float HUE_ = 0, SAT_ = 0, BRIGHT_ = 0;
  // working values
  float BLUR_SIZE_ = 0;
  bool fs_show = false;
  float resp_old = 0;
  float de_timer = 0;
  int de_rnd = 0;

  void on_create() override;
  void on_start() override;
  // The driving scene's housekeeping; its order is documented in game_loop.cpp.
  void on_update() override;

  // Pause-panel and HUD buttons, bound in the scene data.
  void PAUSE();
  void RESUME_GAME();
  void OPEN_QUITMENU();
  void QUITMENU_NO();
  void QUITMENU_YES();
  void OPEN_RESTART();
  void RESTART_NO();
  void RESTART_YES();
  void OPEN_OPTIONS();
  void CLOSE_OPTIONS();
  void OPEN_XP_WINDOW();
  void LOAD_MENU();
  // Photo mode, a sub-state of the pause (photo_mode.cpp).
  void OPEN_PHOTOMODE();
  void EXIT_PHOTO();
  void HUE_CHANGE();
  void SAT_CHANGE();
  void BRIGHT_CHANGE();
  void RESET_();
  void PEREMOTKA();
  void TAKE_SCREENSHOT();

  // The save: pose, map and profile into the stored settings, then the save
  // file and the cloud copy. SAVE_GAME_CLOUD is the same save.
  void SAVE_GAME_();
  void SAVE_GAME_CLOUD();
  // The profile, wear, fuel and money keys, written without saving; shared
  // by the save and the quit to the menu.
  static void WRITE_PROFILE();
  static std::vector<std::uint8_t> StringToBytes(const std::string& text);

  void SET_GRAPHICS_PROFILE();
  // Callable without a GAME: it touches only class-level state and PLAYER.
  static void LOAD_GAME_();
  static void REST_RACE();
  void PLAY_CLICK();
  void PLAY_BUY();
  void PLAY_PEN();

 private:
  void BLUR_UI_();
  void HOUSE_MONEY();
  void SHOW_RESPECT_();
  void presentiment();
  bool pause_allowed() const;
  void pause_set();
  void open_pause();
  void set_blur(float size, bool on);
  void set_hue(bool on);
  void place_headlights(float z);
  engine::Sequence fast_forward();
  engine::Sequence screenshot_steps();
};

// The screenshot's file name for the product and the local time; the
// gallery fills the "{0}" it keeps.
std::string screenshot_file_name(const std::string& product, const engine::DateTime& when);

}  // namespace kovr
