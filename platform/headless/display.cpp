// The display and quality values, declared once as class state so a reset restores the device's start values.
#include "platform/display.h"

#include <algorithm>

#include "platform/class_state.h"

namespace engine {
namespace {

// Holds the screen and quality values in one struct behind plain getters and setters; a setter
// changes nothing but the stored value. The member initialisers are the start values: d is the
// live copy, and display_state registers its members under the class name Display together with
// their start values. That makes them reachable by name and lets reset_class_state put them back.
// A new member needs its own line in that list to take part.
struct DisplayState {
  int quality_level = 2;
  int target_frame_rate = -1;
  int refresh_rate = 60;
  int width = kNativeScreenWidth;
  int height = kNativeScreenHeight;
  bool full_screen = true;
  int resolution_changes = 0;
  int sleep_timeout = kSleepSystemSetting;
  AnisotropicFiltering anisotropic_filtering = AnisotropicFiltering::Enable;
  LoadingPriority background_loading_priority = LoadingPriority::BelowNormal;
  float terrain_base_map_distance = 1000;
  float terrain_pixel_error = 5;
  float flare_fade_speed = 3;
};

DisplayState d;
// A constant, so its values are ready when the registrations below run and no setter can alter
// what a reset restores.
constexpr DisplayState start{};

const ClassState display_state{
    "Display",
    {
        field("QUALITY_LEVEL", d.quality_level, start.quality_level),
        field("TARGET_FRAME_RATE", d.target_frame_rate, start.target_frame_rate),
        field("REFRESH_RATE", d.refresh_rate, start.refresh_rate),
        field("WIDTH", d.width, start.width),
        field("HEIGHT", d.height, start.height),
        field("FULL_SCREEN", d.full_screen, start.full_screen),
        field("RESOLUTION_CHANGES", d.resolution_changes, start.resolution_changes),
        field("SLEEP_TIMEOUT", d.sleep_timeout, start.sleep_timeout),
        field("ANISOTROPIC_FILTERING", d.anisotropic_filtering, start.anisotropic_filtering),
        field("BACKGROUND_LOADING_PRIORITY", d.background_loading_priority, start.background_loading_priority),
        field("TERRAIN_BASE_MAP_DISTANCE", d.terrain_base_map_distance, start.terrain_base_map_distance),
        field("TERRAIN_PIXEL_ERROR", d.terrain_pixel_error, start.terrain_pixel_error),
        field("FLARE_FADE_SPEED", d.flare_fade_speed, start.flare_fade_speed),
    }};

}  // namespace

int quality_level() { return d.quality_level; }
// Levels out of range are pulled in rather than refused: -3 becomes 0, and kQualityLevels becomes
// kQualityLevels - 1.
void set_quality_level(int level) { d.quality_level = std::clamp(level, 0, kQualityLevels - 1); }
int target_frame_rate() { return d.target_frame_rate; }
// Stored as given, without a range check, so the start value of -1 can be set again.
void set_target_frame_rate(int fps) { d.target_frame_rate = fps; }
int refresh_rate() { return d.refresh_rate; }
int screen_width() { return d.width; }
int screen_height() { return d.height; }
bool full_screen() { return d.full_screen; }

void set_resolution(int width, int height, bool full_screen) {
  // A screen needs at least one pixel each way; cameras divide by these.
  d.width = std::max(1, width);
  // Zero and negative sizes both end at 1: a request for 0 by -5 is stored as 1 by 1.
  d.height = std::max(1, height);
  d.full_screen = full_screen;
  // Counts calls, also those that ask for the size and mode already set.
  ++d.resolution_changes;
}

int resolution_changes() { return d.resolution_changes; }
int sleep_timeout() { return d.sleep_timeout; }
void set_sleep_timeout(int timeout) { d.sleep_timeout = timeout; }
AnisotropicFiltering anisotropic_filtering() { return d.anisotropic_filtering; }
void set_anisotropic_filtering(AnisotropicFiltering mode) { d.anisotropic_filtering = mode; }
LoadingPriority background_loading_priority() { return d.background_loading_priority; }
void set_background_loading_priority(LoadingPriority priority) { d.background_loading_priority = priority; }
float terrain_base_map_distance() { return d.terrain_base_map_distance; }
void set_terrain_base_map_distance(float distance) { d.terrain_base_map_distance = distance; }
float terrain_height_map_pixel_error() { return d.terrain_pixel_error; }
void set_terrain_height_map_pixel_error(float error) { d.terrain_pixel_error = error; }
float flare_fade_speed() { return d.flare_fade_speed; }
void set_flare_fade_speed(float speed) { d.flare_fade_speed = speed; }

}  // namespace engine
