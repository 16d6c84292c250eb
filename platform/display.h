// The display and graphics quality: recorded values with the device's start values (class "Display" for the runner).
#pragma once

#include <array>
#include <string_view>

namespace engine {

enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };
enum class LoadingPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

inline constexpr int kQualityLevels = 6;
inline constexpr std::array<std::string_view, kQualityLevels> kQualityLevelNames = {
    "Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
// The screen the game starts on.
inline constexpr int kNativeScreenWidth = 2400;
inline constexpr int kNativeScreenHeight = 1080;
// The screen never dims / follows the system setting.
inline constexpr int kSleepNever = -1;
inline constexpr int kSleepSystemSetting = -2;

int quality_level();                   // 0..5, starts at 2
void set_quality_level(int level);     // clamped to 0..5
int target_frame_rate();               // -1: the platform's default
void set_target_frame_rate(int fps);
int refresh_rate();                    // Hz, 60
int screen_width();
int screen_height();
bool full_screen();
void set_resolution(int width, int height, bool full_screen);
int resolution_changes();              // set_resolution calls since the start
int sleep_timeout();                   // kSleepSystemSetting at the start
void set_sleep_timeout(int timeout);
AnisotropicFiltering anisotropic_filtering();  // Enable at the start
void set_anisotropic_filtering(AnisotropicFiltering mode);
LoadingPriority background_loading_priority();  // BelowNormal at the start
void set_background_loading_priority(LoadingPriority priority);

// The active terrain's detail settings, with its authored start values.
float terrain_base_map_distance();     // 1000
void set_terrain_base_map_distance(float distance);
float terrain_height_map_pixel_error();  // 5
void set_terrain_height_map_pixel_error(float error);

// How fast lens flares fade in and out, for every light in the scene.
float flare_fade_speed();              // 3
void set_flare_fade_speed(float speed);

}  // namespace engine
