// The offer cards' destination draws over the place tables.
#include "cargo_career/cargo_places.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/random.h"

namespace kovr::cargo {
namespace {

// GENERATE_KM_TIME: only the table entry of the card's own origin takes effect. The table is
// one-way and uneven, so where the road runs longer than its km the hours are raised to the drive's.
void set_km_hours(Destination& d, std::optional<int> km, int origin, bool snow_map) {
  if (!km) return;
  d.km = *km;
  d.hours = std::max(draw_hours(*km), road_hours(origin, d.code, snow_map));
}

// Step 4; the snow table's km count from the snow base.
void snow_step(Destination& d, int category, bool russian, bool from_snow_base, bool from_bay = true) {
  d.code = engine::random_range(0, static_cast<int>(snow_destinations().size()));
  if (d.code < 0 || d.code >= static_cast<int>(snow_destinations().size())) {
    d.removed = true;
    return;
  }
  const SnowDestination& s = snow_destinations()[static_cast<std::size_t>(d.code)];
  d.text = russian ? s.ru : s.en;
  if (from_snow_base) set_km_hours(d, snow_km(d.code, category), from_bay ? kSnowBase : 0, true);
}

// Steps 1 to 3: a summer code; a hit on the origin removes the card.
void summer_step(Destination& d, int origin, bool snow_map, bool russian, bool from_bay = true) {
  d.code = engine::random_range(1, 13);
  if (d.code == origin) {
    d.removed = true;
    return;
  }
  if (snow_map) return;
  const CargoPlace* p = summer_place(d.code);
  if (!p) {
    d.removed = true;
    return;
  }
  d.text = russian ? p->ru : p->en;
  // A mafia job starts at its spot, not at a bay: its hours stay the table's.
  set_km_hours(d, summer_km(origin, d.code), from_bay ? origin : 0, false);
}

}  // namespace

int draw_hours(int km) { return km + engine::random_range(-2, 3); }

int road_hours(int origin, int destination, bool snow_map) {
  const RoadPlace* from = bay_spot(snow_map ? kSnowBase : origin);
  const RoadPlace* to = snow_map ? snow_delivery_spot(destination) : delivery_spot(destination);
  if (!from || !to || (snow_map && origin != kSnowBase)) return 0;
  const float metres = road_route_length(from->name, to->name);
  if (!std::isfinite(metres)) return 0;
  constexpr float kMetresPerSecond = 50.0f / 3.6f;
  return static_cast<int>(std::ceil(metres / kMetresPerSecond / kContractHourSeconds));
}

Destination draw_destination(int origin, int category, bool snow_map, bool russian) {
  Destination d;
  summer_step(d, origin, snow_map, russian);
  if (snow_map) snow_step(d, category, russian, origin == kSnowBase);
  return d;
}

// Mafia spots stand on the summer map. Were one ever met on the snow map, it
// offers the snow map's places at their snow km rather than summer places no
// marker there could take.
Destination draw_mafia_destination(int spot, bool snow_map, bool russian) {
  engine::log("dist" + std::to_string(spot));
  Destination d;
  if (snow_map) {
    snow_step(d, 11, russian, true, false);
    return d;
  }
  summer_step(d, spot, false, russian, false);
  return d;
}

// A job from a place to the same place would end where it starts, with no
// km and no hours; such a card goes like a draw that hits its origin.
Destination fixed_destination(int place, int origin, bool russian) {
  Destination d;
  d.code = place;
  const CargoPlace* p = summer_place(place);
  if (!p || place == origin) {
    d.removed = true;
    return d;
  }
  d.text = russian ? p->ru : p->en;
  set_km_hours(d, summer_km(origin, place), origin, false);
  return d;
}

}  // namespace kovr::cargo
