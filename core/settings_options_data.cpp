// Every setting of the two settings screens, declared once: its key, its controls and handlers, its page on each
// screen and where it acts. First-launch and reset values stay in the stored key catalogue.
#include <array>

#include "core/game.h"
#include "core/settings_options.h"

namespace kovr {
namespace {

using enum MenuPage;

// A choice's position matters as well as its value: build_option_groups binds each button to
// OPTION(group, choice) by index, so pressing GRAPHICS_PROFILE_MED reports group 0, choice 1. The
// handler text is tested there for being empty and is not looked up. The first button of the array
// is also the name by which add_titles finds the page for the setting's title, so renaming or
// reordering it needs the matching change in kTitles.
constexpr auto kGraphicsProfile = std::to_array<OptionChoice>({
    {"GRAPHICS_PROFILE_LOW", "SET_GRAPHICS_PROFILE_LOW", 0},
    {"GRAPHICS_PROFILE_MED", "SET_GRAPHICS_PROFILE_MED", 1},
    {"GRAPHICS_PROFILE_HIGH", "SET_GRAPHICS_PROFILE_HIGH", 2},
});
// The values here are percentages for the render size, so value and index differ: the 80 button is
// choice 2 but stores 80. With the remainder dropped, a native width of 1366 at 70 percent becomes
// 956.
constexpr auto kResolution = std::to_array<OptionChoice>({
    {"VIDEO_QUALITY_60", "SET_VIDEO_60", 60},
    {"VIDEO_QUALITY_70", "SET_VIDEO_70", 70},
    {"VIDEO_QUALITY_80", "SET_VIDEO_80", 80},
    {"VIDEO_QUALITY_90", "SET_VIDEO_90", 90},
    {"VIDEO_QUALITY_100", "SET_VIDEO_100", 100},
});
constexpr auto kTexture = std::to_array<OptionChoice>({
    {"TEXTURE_QUALITY_LOW", "SET_TEXTURE_LOW", 0},
    {"TEXTURE_QUALITY_MED", "SET_TEXTURE_MED", 1},
    {"TEXTURE_QUALITY_HIGH", "SET_TEXTURE_HIGH", 2},
});
// These levels have no immediate menu effect in kGroups, so a press changes the stored key and the
// new distance shows when that key is next read.
constexpr auto kViewDistance = std::to_array<OptionChoice>({
    {"VIEW_DISTANCE_LOW", "SET_DISTANCE_LOW", 0},
    {"VIEW_DISTANCE_MED", "SET_DISTANCE_MED", 1},
    {"VIEW_DISTANCE_HIGH", "SET_DISTANCE_HIGH", 2},
    {"VIEW_DISTANCE_ULTRA", "SET_DISTANCE_ULTRA", 3},
});
constexpr auto kTerrain = std::to_array<OptionChoice>({
    {"TERRAIN_LOW", "SET_TERRAIN_LOW", 0},
    {"TERRAIN_MED", "SET_TERRAIN_MED", 1},
    {"TERRAIN_HIGH", "SET_TERRAIN_HIGH", 2},
    {"TERRAIN_ULTRA", "SET_TERRAIN_ULTRA", 3},
});
// The values are the modes apply_filtering takes, so the LOW button turns anisotropic filtering
// off, MED enables it and HIGH forces it on. A fourth value would leave the mode unchanged.
constexpr auto kFilter = std::to_array<OptionChoice>({
    {"FILTER_LOW", "SET_FILTER_LOW", 0},
    {"FILTER_MED", "SET_FILTER_MED", 1},
    {"FILTER_HIGH", "SET_FILTER_HIGH", 2},
});
constexpr auto kShadow = std::to_array<OptionChoice>({
    {"SHADOW_OFF", "SET_SHADOW_OFF", 0},
    {"SHADOW_ON", "SET_SHADOW_ON", 1},
});
constexpr auto kVintage = std::to_array<OptionChoice>({
    {"VINTAGE_OFF", "SET_VINTAGE_OFF", 0},
    {"VINTAGE_ON", "SET_VINTAGE_ON", 1},
});
constexpr auto kNoise = std::to_array<OptionChoice>({
    {"NOISE_OFF", "SET_NOISE_OFF", 0},
    {"NOISE_ON", "SET_NOISE_ON", 1},
});
constexpr auto kLight = std::to_array<OptionChoice>({
    {"LIGHT_LOW", "SET_LIGHT_LOW", 0},
    {"LIGHT_HIGH", "SET_LIGHT_HIGH", 1},
});
// Empty handlers make this group display-only: build_option_groups still creates both buttons and
// records them, so they can be coloured from the stored key, but binds no click to them.
constexpr auto kBloom = std::to_array<OptionChoice>({
    {"BLOOM_OFF", "", 0},
    {"BLOOM_ON", "", 1},
});
constexpr auto kTraffic = std::to_array<OptionChoice>({
    {"TRAFFIC_LOW", "SET_TRAFFIC_LOW", 0},
    {"TRAFFIC_MED", "SET_TRAFFIC_MED", 1},
    {"TRAFFIC_HIGH", "SET_TRAFFIC_HIGH", 2},
});
constexpr auto kAnimal = std::to_array<OptionChoice>({
    {"ANIMALS_OFF", "SET_ANIMAL_OFF", 0},
    {"ANIMALS_ON", "SET_ANIMAL_ON", 1},
});
constexpr auto kCitizens = std::to_array<OptionChoice>({
    {"CITIZEN_OFF", "SET_CITIZEN_OFF", 0},
    {"CITIZEN_ON", "SET_CITIZEN_ON", 1},
});
constexpr auto kPedestrian = std::to_array<OptionChoice>({
    {"PEDESTR_OFF", "SET_PEDESTRIAN_OFF", 0},
    {"PEDESTR_ON", "SET_PEDESTRIAN_ON", 1},
});
constexpr auto kLeaves = std::to_array<OptionChoice>({
    {"LEAVES_OFF", "SET_LEAVES_OFF", 0},
    {"LEAVES_ON", "SET_LEAVES_ON", 1},
});
constexpr auto kWeather = std::to_array<OptionChoice>({
    {"WEATHER_OFF", "SET_WEATHER_OFF", 0},
    {"WEATHER_ON", "SET_WEATHER_ON", 1},
});
constexpr auto kEvents = std::to_array<OptionChoice>({
    {"EVENTS_LOW", "SET_EVENTS_LOW", 0},
    {"EVENTS_MED", "SET_EVENTS_MED", 1},
    {"EVENTS_HIGH", "SET_EVENTS_HIGH", 2},
});
constexpr auto kRain = std::to_array<OptionChoice>({
    {"RAIN_LOW", "SET_RAIN_LOW", 0},
    {"RAIN_MED", "SET_RAIN_MED", 1},
    {"RAIN_HIGH", "SET_RAIN_HIGH", 2},
});
constexpr auto kTimeOfDay = std::to_array<OptionChoice>({
    {"TIME_LOW", "SET_TIME_OF_DAY_LOW", 0},
    {"TIME_MED", "SET_TIME_OF_DAY_MED", 1},
    {"TIME_HIGH", "SET_TIME_OF_DAY_HIGH", 2},
});
constexpr auto kHints = std::to_array<OptionChoice>({
    {"HINTS_OFF", "SET_HINTS_OFF", 0},
    {"HINTS_ON", "SET_HINTS_ON", 1},
});
constexpr auto kVibrate = std::to_array<OptionChoice>({
    {"VIBRATE_OFF", "SET_VIBRATE_OFF", 0},
    {"VIBRATE_ON", "SET_VIBRATE_ON", 1},
});
// The values are identifiers rather than a rising scale: NORMAL is 2, after OFF and ON. Keep the
// numbers when reordering the buttons, because the stored key holds the value and not the
// position.
constexpr auto kStartPosition = std::to_array<OptionChoice>({
    {"POSITION_OFF", "SET_POSITION_OFF", 0},
    {"POSITION_ON", "SET_POSITION_ON", 1},
    {"POSITION_NORMAL", "SET_POSITION_NORMAL", 2},
});
// The automatic gearbox is the "on" button.
constexpr auto kGear = std::to_array<OptionChoice>({
    {"GEAR_ON", "SET_GEAR_ON", 0},
    {"GEAR_OFF", "SET_GEAR_OFF", 1},
});
constexpr auto kHands = std::to_array<OptionChoice>({
    {"HANDS_OFF", "SET_HANDS_OFF", 0},
    {"HANDS_ON", "SET_HANDS_ON", 1},
});
constexpr auto kKuzov = std::to_array<OptionChoice>({
    {"KUZOV_OFF", "SET_KUZOV_OFF", 0},
    {"KUZOV_ON", "SET_KUZOV_ON", 1},
});
// Shown markers are the "on" button and store 0.
constexpr auto kWaypoint = std::to_array<OptionChoice>({
    {"METKA_ON", "SET_METKA_ON", 0},
    {"METKA_OFF", "SET_METKA_OFF", 1},
});

// A row's position is the group index in SettingsControls::groups and in OPTION calls on both
// screens; VIBRATE, for example, is group 21 on the pause panel too, although that panel offers
// just five groups. Omitted trailing fields take the struct's defaults: no menu effect, no mirror
// and no pause page. Each row refers to its key and its choices without copying them, so both must
// outlive the table, which static storage gives the arrays above.
const auto kGroups = std::to_array<OptionGroup>({
    {key::GRAPHICS_PROFILE, kGraphicsProfile, Video, MenuEffect::FrameRate},
    {key::RESOLUTION, kResolution, Video, MenuEffect::Resolution},
    {key::TEXTURE, kTexture, Video, MenuEffect::QualityLevel},
    {key::VIEW_DISTANCE, kViewDistance, Video},
    {key::TERRAIN, kTerrain, Video},
    {key::FILTER, kFilter, Video, MenuEffect::Filtering},
    {key::SHADOW, kShadow, Video, MenuEffect::Shadows},
    {key::VINTAGE, kVintage, Video, MenuEffect::Vintage},
    {key::NOISE, kNoise, Video, MenuEffect::Noise},
    {key::LIGHT_QUALITY, kLight, Video},
    {key::BLOOM, kBloom, Video},
    {key::TRAFFIC, kTraffic, Misc},
    {key::ANIMAL, kAnimal, Misc, MenuEffect::None, &GAME::ANIMAL},
    {key::CITIZENS, kCitizens, Misc, MenuEffect::None, &GAME::CITIZENS},
    {key::PEDESTRIAN, kPedestrian, Misc, MenuEffect::None, &GAME::PED},
    {key::LEAVES, kLeaves, Misc, MenuEffect::Mirror, &GAME::LEAVES},
    {key::WEATHER_EFFECTS, kWeather, Misc, MenuEffect::Mirror, &GAME::WEATHER_EFFECTS},
    {key::EVENTS, kEvents, Misc, MenuEffect::None, &GAME::EVENTS, PausePage::Game},
    {key::RAIN, kRain, Misc, MenuEffect::None, &GAME::RAIN_, PausePage::Game},
    {key::TIME_OF_DAY, kTimeOfDay, Misc, MenuEffect::None, &GAME::TIME_OF_DAY_, PausePage::Game},
    {key::HINTS, kHints, Misc, MenuEffect::None, &GAME::HITS_, PausePage::Game},
    {key::VIBRATE, kVibrate, Controls, MenuEffect::None, nullptr, PausePage::Game},
    {key::START_POSITION, kStartPosition, Misc},
    {key::GEAR, kGear, Controls},
    {key::HANDS, kHands, Misc, MenuEffect::Mirror, &GAME::HANDS},
    {key::KUZOV, kKuzov, Misc},
    {key::WAYPOINT_, kWaypoint, Misc},
});

// Sensitivities store position / 10 and volumes position / 100.
const auto kSliders = std::to_array<SliderSetting>({
    {key::CONTROL_SPEED, "SPEED_CONTROL_", "CHANGE_CONTROL_SPEED", 10, &GAME::SPEED_CONTROl,
     SliderEffect::ButtonSensitivity, Controls, PausePage::Control, kSensitivityFloor, 1},
    {key::ACS_SPEED, "ACS_SPEED_", "CHANGE_ACS_SPEED", 10, &GAME::SPEED_ACS, SliderEffect::TiltSensitivity, Controls,
     PausePage::Control, kSensitivityFloor, 1},
    {key::MASTER_VOLUME, "MASTER_VOLUME_", "CHANGE_MASTER_VOLUME", 100, &GAME::MASTER_VOLUME,
     SliderEffect::MasterVolume},
    {key::RADIO_VOLUME, "RADIO_VOLUME_", "CHANGE_RADIO_VOLUME", 100, &GAME::RADIO_VOLUME, SliderEffect::RadioVolume},
    {key::ENGINE_VOLUME, "ENGINE_VOLUME_", "CHANGE_ENGINE_VOLUME", 100, &GAME::ENGINE_VOLUME, SliderEffect::CbVolume},
});

// The gamepad scheme steers by tilt, as the tilt scheme does.
constexpr auto kSchemes = std::to_array<ControlScheme>({
    {"CONTROL_1_BUT", "SET_CONTROL_1", 0, false, false, false},
    {"CONTROL_2_BUT", "SET_CONTROL_2", 1, false, false, true},
    {"CONTROL_3_BUT", "SET_CONTROL_3", 2, false, true, false},
    {"CONTROL_4_BUT", "SET_CONTROL_4", 3, true, true, false},
});

// Each row holds the same speed in two units: 0.6 is what the key stores and 60 is the km/h value
// for cruise control, so a changed row needs both numbers changed. The three rows fill the three
// cruise slots of SettingsControls and pair by index with the three cruise handlers of each
// screen.
constexpr auto kCruise = std::to_array<CruiseChoice>({
    {"CC_60KM", "CHANGE_CC_60", 0.6f, 60},
    {"CC_80KM", "CHANGE_CC_80", 0.8f, 80},
    {"CC_100KM", "CHANGE_CC_100", 1.0f, 100},
});

// The order is relied on by build_menu_settings, which gives row 0 the Russian flag and pairs each
// row with the handler at the same index. Swapping the rows here alone would put the wrong flag
// and handler on each button.
constexpr auto kLanguages = std::to_array<LanguageChoice>({
    {"LANGUAGE_RUS", "SET_LANGUAGE_RUS", "RUSSIAN"},
    {"LANGUAGE_ENG", "SET_LANGUAGE_ENG", "ENGLISH"},
});

}  // namespace

// Returns a view of the static table, so the span and pointers into it stay valid while the
// program runs, and an index taken on one screen means the same group on the other.
std::span<const OptionGroup> option_groups() { return kGroups; }
// The index of a row also selects its entry in kSliderMax, in SharedHandlers::sliders and in
// SettingsControls::sliders. A new slider therefore needs all of these, with their fixed sizes,
// extended together.
std::span<const SliderSetting> slider_settings() { return kSliders; }
// Each row's index equals its stored value, 0 to 3. The gamepad code depends on that, since it
// uses kGamepadScheme as an index to reach the fourth button.
std::span<const ControlScheme> control_schemes() { return kSchemes; }
std::span<const CruiseChoice> cruise_choices() { return kCruise; }
std::span<const LanguageChoice> language_choices() { return kLanguages; }

// Looks a group up by the identity of its key object, not by the key's name or contents. The
// caller must pass the very object the table refers to; a copy of it gives null.
const OptionGroup* find_option_group(const IntKey& key) {
  // The pointer returned leads into kGroups itself, so subtracting option_groups().data() from it
  // gives the group index.
  for (const OptionGroup& g : kGroups)
    if (&g.key == &key) return &g;
  // Keys with no button group, such as those of the schemes, end here, so callers have to handle
  // null.
  return nullptr;
}

}  // namespace kovr
