// The weather manager of the driving scene: weather, off-road and water state, and the truck's looks.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/sky.h"

namespace kovr {

struct WeatherLook;
struct SeasonLook;

class WEATHER_CONTROL : public engine::Component {
 public:
  static inline int IN_OFFROAD = 0;             // 1 while a wheel stands on off-road ground
  static inline int WATER_LEVEL_ = 0;           // 0 dry, 1 the intake nearly under, 2 engine drowned, -1 handled
  static inline std::string WEATHER_STATUS;     // "CLEAR", "CLOUDS", "RAIN" or "SNOW"
  static inline bool CHANGE_TYPE_RUST = false;  // draw a new rust pattern
  static inline int CURRENT_TEMPERATURE = 0;    // degrees Celsius shown in the HUD

  static constexpr int kSprayCount = 10;  // 0..3 the truck's wheels, then two per long body, tanker, low-loader

  // ---- weather working values ----
  float WEATHER_TIMER = 0;  // countdown of the current weather; at 0 a new draw may come
  int WEATHER_RANDOM = 0;   // last roll of the per-frame draw chance
  int WEATHER_SELECT = 0;   // last drawn weather, 0..4
  int h = 0;                // last redraw roll with the rain setting low
  bool after_rain = false;  // the last drawn weather was precipitation
  int RAIN_ENABLE = 0;      // 1 while rain runs
  float GAS = 0;            // accumulator of the rain-intensity ramp
  float THUNDER_RND = 0;    // thunder accumulator; carries over to the next rain
  int THUNDER_active = 0;   // 1 while a lightning flash runs
  float y_terr = 0;         // terrain height under the lightning bolt
  int TARGET_TEMPERATURE = 0;
  float tr = 0;             // seconds since creation until the late night ambience is set (then 1)
  // Glass: dust film, water drops, rain streaks (0..1).
  float norm_steklo_alpha = 0;
  float rain_steklo_alpha = 0;
  float rain_steklo_alpha2 = 0;
  float dirt_steklo_alpha = 0;  // mud splashes on the glass
  float DIRT_COLOR = 1;         // grey of the dirt: 1 light dust, down to 0.5 dark mud
  int gera_ = 0;                // gear number shown
  engine::Ref<engine::ParticleSystem> Em1;  // the rain particles; their maximum count is the rain intensity
  engine::Ref<engine::AudioSource> SSR;     // the rain sound

  // ---- scene references ----
  engine::Ref<engine::GameObject> SKY, RAIN_FX, SNOW_FX, SNOW_FX2, THUNDER, THUNDER_BOLT, AIR_BALLONS, SUN_LIGHT,
      DAY_AMBIENT, NIGHT_AMBIENT, NIGHT_AMBIENT_, MIRROR, IMAGE_UI, WEATHER_TEXT, TEMPER_TEXT, RAIN_GLS1, RAIN_GLS2,
      PLAYER;
  std::vector<engine::Ref<engine::GameObject>> WATER_WHEEL;
  engine::Ref<engine::AudioSource> RAIN_;  // rain on the roof
  engine::AudioClipHandle THUDNER_SND, NIGHT_FOREST, NIGHT_FOREST_SNOW, RAIN_INSIDE, RAIN_OUTSIDE;
  std::string LENS, LENS_;  // sun flares: clear and cloudy, precipitation
  std::string CLEAR_IMG, CLOUD_IMG, RAIN_IMG, SNOW_IMG;
  std::shared_ptr<engine::Material> STEKLO_NORM, DIRT_MAT_WHEEL, DIRT_MAT_KOVR, DIRT_MAT_KUZOV;
  // ---- dirt, glass, water warning and the driving HUD ----
  std::shared_ptr<engine::Material> DIRT_MAT_TANKER, STEKLO_DIRT, STEKLO_RAIN, STEKLO_RAIN2;
  engine::Ref<engine::GameObject> WATER_FLUID, WATER_FLUID2;   // washer jets
  engine::Ref<engine::GameObject> WAT_LEVEL_UI, WAT_LEVEL_UI2;  // water rising; engine drowned
  engine::Ref<engine::GameObject> PLAYER_XP, PLAYER_XP2, PLAYER_XP_TEXT, XP_WINDOW_UP;
  engine::Ref<engine::GameObject> PLAYER_MONEY, PLAYER_BENZIN, TIME_TEXT, GEAR, SLEEP_IMG, BENZIN_IMG;
  // ---- the truck's looks and upgrades ----
  engine::Ref<engine::GameObject> COLLIDERS_AUDIO;  // its audio source plays the horn
  std::vector<engine::AudioClipHandle> HORNS;       // one per horn the garage sells
  engine::Ref<engine::GameObject> PP;               // drive toggle
  std::string PP_FULL, PP_RWD;                      // its sprites: all-wheel, rear-wheel
  std::array<engine::Ref<engine::GameObject>, 11> STATIC_, DYNAMIC_;  // fixed and hanging cab accessories
  std::shared_ptr<engine::Material> KOVR_COLOR, KOVR_SKIN, KOVR_ALPHA, RUST_KUZOV;
  std::string STANDART_TEXTURE, GLOSS, METTALIC, CHROME;  // reflection cubes by gloss 0..3
  std::string SKIN_01, SKIN_02, SKIN_03, SKIN_04, SKIN_05, SKIN_06, SKIN_07, SKIN_08, SKIN_09, SKIN_10;
  std::string SKIN1_01, SKIN1_02, SKIN1_03, SKIN1_04, SKIN1_05, SKIN1_06, SKIN1_07, SKIN1_08, SKIN1_09, SKIN1_10;
  std::string SKIN3D_1, SKIN3D_2, SKIN3D_3, SKIN3D_4, SKIN3D_5;
  engine::Ref<engine::GameObject> SKIN_3D_OBJ1, SKIN_3D_OBJ2, SKIN_3D_OBJ3, SKIN_3D_OBJ4, SKIN_3D_OBJ5;
  std::string KOVR_ALPHA_NORM, KOVR_ALPHA_SKIN3D_1, KOVR_ALPHA_SKIN3D_2, KOVR_ALPHA_SKIN3D_3, KOVR_ALPHA_SKIN3D_4,
      KOVR_ALPHA_SKIN3D_5;
  std::string RUST_TEX1, RUST_TEX2, RUST_TEX3;
  float R = 0, G = 0, B = 0, A = 0;  // paint colour read at start
  bool FULL_RPIVOD = false;          // the toggle has switched to rear-wheel drive
  int current_skin = -1;
  std::string SUMMER_STEKLO, SNOW_STEKLO, NORM_WHEEL, SNOW_WHEEL, NORM_KUZOV, SNOW_KUZOV, NORM_PRICEP, SNOW_PRICEP;

  // The start-up of the looks, the weather and the HUD, in the order documented in weather_control_looks.cpp.
  void on_create() override;
  // The per-frame routine; its steps and their frame checks are in weather_control.cpp.
  void on_update() override;

  // One temperature step; START first sets the current value from the hour band.
  void TEMPERATURE_CONTROL(bool START);
  // Season set-up for the map the scene starts on.
  void CHANGE_TO_SNOW();
  void CHANGE_TO_SUMMER();

  void UPDATE_WHEELS();  // re-applies the upgrades from the stored keys
  void CHANGE_PP();      // the drive toggle
  void SHOW_SKINS();     // previews skin ID of SKIN_
  void APPLY_SKINS();    // puts the stored skin on the truck
  void UPDATE_RUST();    // rust overlay follows RUST_LEVEL
  void NEW_RUST_TYPE();  // draws a new rust pattern and saves it
  void AFTER_WASH();     // clean windscreen and dirt levels reloaded from the keys

  // The rain intensity (0 without a rain effect).
  int rain_intensity() const;

 private:
  // Routine steps.
  void debug_key();
  void late_night_ambience();
  void temperature_tick();
  void match_night_ambience();
  void weather_countdown();
  void lightning();
  void rain_or_ambience();
  void rain_end_and_draw();

  void start_weather();
  void rain_running();
  void rain_sound_follows_view();
  void rain_on_glass();
  void spray_and_thunder_build_up();
  void thunder();
  void sprays_follow_intensity();
  void intensity_ramp();
  void draw_weather();
  void apply_weather(const WeatherLook& look);
  void apply_rain();
  void apply_snow();
  void set_up_season(const SeasonLook& season);
  void clear_weather();

  // Dirt, glass, the water warning and the HUD (weather_control_dirt.cpp).
  void anti_dirt_wear();
  void dirt_caps_and_rust();
  void gear_text();
  void windscreen_washer();
  void hud_and_dirt();
  void hud_texts();
  void level_up();
  void hud_bars();
  void mud_and_water_dirt();
  void glass_and_water_warning();
  void drowned_engine();
  void wipers_clear_drops();
  void glass_dries();
  void start_dirt_and_glass();
  void dirt_materials();
  // The looks and upgrades (weather_control_looks.cpp).
  void start_looks();
  void equipment_flags();
  void apply_upgrades(bool reapply);
  void apply_drive();
  void show_accessories();
  void paint_and_gloss();
  void show_skin(int id, bool hide_others);
  void set_rust_pattern(int type);

  void set_intensity(int value);
  void set_rain_volume(float volume);
  void sprays_off();
  void show_weather(const std::string& icon, const char* russian, const char* english);
  void set_sky(engine::SkyWeather mode, engine::CloudCover clouds);
  void set_sun_flare(const std::string& flare);
  void write_temperature();
};

// ---- the upgrade tables (weather_control_looks.cpp) ----

// The controller settings of the stored upgrade levels; nothing for a level outside 0..4.
// `reapply` picks the table used after a purchase, which differs from the start-up one.
std::optional<float> upgrade_engine_torque(int level);
std::optional<float> upgrade_brake_torque(int level, bool reapply);
std::optional<float> upgrade_steer_assist(int level, bool reapply);  // 0 = assist off
std::optional<float> upgrade_top_speed(int aero_level);
float tyre_top_speed_change(int wheels_type);  // km/h

// ---- the data tables (weather_data.cpp) ----

// A drawn weather without precipitation (WEATHER_SELECT 0..3).
struct WeatherLook {
  const char* status;
  const char* russian;
  const char* english;
  std::string WEATHER_CONTROL::*icon;
  engine::CloudCover clouds;
};
const WeatherLook& weather_look(int select);  // select 0..3

struct SeasonLook {
  engine::AudioClipHandle WEATHER_CONTROL::*night_clip;
  float night_volume;
  bool day_source_enabled;
  // The textures of the windscreen film and the wheel, cab and cargo-body dirt.
  std::string WEATHER_CONTROL::*steklo;
  std::string WEATHER_CONTROL::*wheel;
  std::string WEATHER_CONTROL::*kovr;
  std::string WEATHER_CONTROL::*kuzov;
};
const SeasonLook& season_look(bool snow_map);

// The wheel sprays a fitted body adds to the truck's four (none for other bodies).
struct BodySprays {
  int first = 0;
  int count = 0;
};
BodySprays body_sprays(int kuzov_select);

// A draw Random(first, second); the first may be the larger.
struct TemperatureRange {
  int first, second;
};
// 0 night 1..6, 1 morning 7..11, 2 day 12..17, 3 evening 18..23; -1 for any other hour.
int temperature_band(int game_hour);
const TemperatureRange& start_temperature(bool snow_map, int band);
// Null when the status has no row on that map.
const TemperatureRange* target_temperature(bool snow_map, const std::string& status, int band);

// Asset names of the weather's scene data.
struct WeatherClip {
  const char* name;
  float length;  // seconds
};
struct WeatherAssets {
  WeatherClip rain, rain_inside, rain_outside, thunder, day_ambience, night_forest, night_forest_snow;
  const char *flare_clear, *flare_rain;
  const char *clear_img, *cloud_img, *rain_img, *snow_img;
  const char *summer_steklo, *snow_steklo, *norm_wheel, *snow_wheel, *norm_kuzov, *snow_kuzov, *norm_pricep,
      *snow_pricep;
};
const WeatherAssets& weather_assets();

}  // namespace kovr
