// The weather's data tables: drawn weathers, season looks, wheel sprays per body, temperature rows, asset names.
#include <array>
#include <string>
#include <string_view>

#include "truck_world/weather_control.h"

namespace kovr {
namespace {

using W = WEATHER_CONTROL;

// The index is the drawn number. Two looks fill four places, so an even draw over 0..3 gives each
// of them half the chance. Rain is not among them.
constexpr std::array<WeatherLook, 4> kWeathers{{
    {"CLEAR", "Ясно", "Clear", &W::CLEAR_IMG, engine::CloudCover::Few},
    {"CLOUDS", "Облачно", "Cloudy", &W::CLOUD_IMG, engine::CloudCover::Overcast},
    {"CLOUDS", "Облачно", "Cloudy", &W::CLOUD_IMG, engine::CloudCover::Overcast},
    {"CLEAR", "Ясно", "Clear", &W::CLEAR_IMG, engine::CloudCover::Few},
}};

// Both seasons list their glass, wheel, kuzov and pricep textures in the same order; the values
// are matched by position, so a swap would compile unnoticed.
constexpr SeasonLook kSnowSeason{&W::NIGHT_FOREST_SNOW, 1.0f, true,
                                 &W::SNOW_STEKLO, &W::SNOW_WHEEL, &W::SNOW_KUZOV, &W::SNOW_PRICEP};
constexpr SeasonLook kSummerSeason{&W::NIGHT_FOREST, 0.3f, false,
                                   &W::SUMMER_STEKLO, &W::NORM_WHEEL, &W::NORM_KUZOV, &W::NORM_PRICEP};

struct BodySprayRow {
  int kuzov_select;
  BodySprays sprays;
};
// Keyed by kuzov_select, not by position. A body without a row gets the empty BodySprays from
// body_sprays.
constexpr std::array<BodySprayRow, 3> kBodySprays{{
    {2, {4, 2}},  // long body
    {3, {6, 2}},  // tanker
    {4, {8, 2}},  // low-loader
}};

using Bands = std::array<TemperatureRange, 4>;
struct TemperatureRow {
  std::string_view status;  // empty: the start row
  Bands bands;
};

// The four ranges of a row follow kBands: cloudy at 14:00 is band 2, so 18 to 24. The start row
// must stay first, as start_temperature takes front().
constexpr std::array<TemperatureRow, 4> kSummerTemperatures{{
    {"", {{{7, 15}, {15, 23}, {20, 33}, {12, 18}}}},
    {"CLEAR", {{{7, 15}, {15, 23}, {20, 33}, {12, 18}}}},
    {"CLOUDS", {{{3, 10}, {10, 18}, {18, 24}, {11, 16}}}},
    {"RAIN", {{{3, 8}, {8, 15}, {15, 19}, {6, 12}}}},
}};
// There is no "RAIN" row, so target_temperature returns null for rain on a snow map.
constexpr std::array<TemperatureRow, 3> kSnowTemperatures{{
    {"", {{{-30, -42}, {-35, -22}, {-22, -13}, {-20, -30}}}},
    {"CLEAR", {{{-30, -42}, {-30, -22}, {-22, -13}, {-20, -30}}}},
    {"CLOUDS", {{{-15, -38}, {-25, -15}, {-15, -5}, {-15, -25}}}},
}};

struct Band {
  int first_hour, last_hour;
};
// Both ends belong to the band: 11 is still band 1 and 12 is band 2. Hour 0 is in none of them.
constexpr std::array<Band, 4> kBands{{{1, 6}, {7, 11}, {12, 17}, {18, 23}}};

// Designated initialisers must keep the order in which WeatherAssets declares its fields.
constexpr WeatherAssets kAssets{
    .rain = {"rain", 12.0f},
    .rain_inside = {"rain_inside", 10.0f},
    .rain_outside = {"rain_outside", 10.0f},
    .thunder = {"thunder", 4.0f},
    .day_ambience = {"day_ambience", 30.0f},
    .night_forest = {"night_forest", 30.0f},
    .night_forest_snow = {"night_forest_snow", 30.0f},
    .flare_clear = "sun_flare",
    .flare_rain = "sun_flare_rain",
    .clear_img = "weather_clear",
    .cloud_img = "weather_clouds",
    .rain_img = "weather_rain",
    .snow_img = "weather_snow",
    .summer_steklo = "steklo_summer",
    .snow_steklo = "steklo_snow",
    .norm_wheel = "wheel_clean",
    .snow_wheel = "wheel_snow",
    .norm_kuzov = "kovr_clean",
    .snow_kuzov = "kovr_snow",
    .norm_pricep = "pricep_clean",
    .snow_pricep = "pricep_snow",
};

template <std::size_t N>
const TemperatureRow* row_of(const std::array<TemperatureRow, N>& rows, std::string_view status) {
  for (const TemperatureRow& r : rows)
    if (r.status == status) return &r;
  return nullptr;
}

}  // namespace

// A number outside 0..3 throws std::out_of_range; a negative one turns into a huge index and
// throws too.
const WeatherLook& weather_look(int select) { return kWeathers.at(static_cast<std::size_t>(select)); }

const SeasonLook& season_look(bool snow_map) { return snow_map ? kSnowSeason : kSummerSeason; }

BodySprays body_sprays(int kuzov_select) {
  for (const BodySprayRow& r : kBodySprays)
    if (r.kuzov_select == kuzov_select) return r.sprays;
  return {};
}

// Returns -1 for an hour outside 1..23. The caller must catch that, because both temperature
// lookups index with at(), which throws for -1.
int temperature_band(int game_hour) {
  for (std::size_t i = 0; i < kBands.size(); ++i)
    if (game_hour >= kBands[i].first_hour && game_hour <= kBands[i].last_hour) return static_cast<int>(i);
  return -1;
}

const TemperatureRange& start_temperature(bool snow_map, int band) {
  const TemperatureRow& start = snow_map ? kSnowTemperatures.front() : kSummerTemperatures.front();
  return start.bands.at(static_cast<std::size_t>(band));
}

// Null means there is no target for this weather, so the caller must check. Otherwise the pointer
// leads into a constant table and stays valid for the whole run.
const TemperatureRange* target_temperature(bool snow_map, const std::string& status, int band) {
  if (status.empty()) return nullptr;  // the empty name is the start row
  const TemperatureRow* r = snow_map ? row_of(kSnowTemperatures, status) : row_of(kSummerTemperatures, status);
  return r ? &r->bands.at(static_cast<std::size_t>(band)) : nullptr;
}

const WeatherAssets& weather_assets() { return kAssets; }

}  // namespace kovr
