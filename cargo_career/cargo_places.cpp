// The offer cards' destination draws over the place tables.
#include "cargo_career/cargo_places.h"

#include "platform/log.h"
#include "platform/random.h"

namespace kovr::cargo {
namespace {

// GENERATE_KM_TIME: only the table entry of the card's own origin takes effect.
void set_km_hours(Destination& d, std::optional<int> km) {
  if (!km) return;
  d.km = *km;
  d.hours = draw_hours(*km);
}

// Step 4; the snow table's km count from the snow base.
void snow_step(Destination& d, int category, bool russian, bool from_snow_base) {
  d.code = engine::random_range(0, static_cast<int>(snow_destinations().size()));
  if (d.code < 0 || d.code >= static_cast<int>(snow_destinations().size())) {
    d.removed = true;
    return;
  }
  const SnowDestination& s = snow_destinations()[static_cast<std::size_t>(d.code)];
  d.text = russian ? s.ru : s.en;
  if (from_snow_base) set_km_hours(d, snow_km(d.code, category));
}

// Steps 1 to 3: a summer code; a hit on the origin removes the card.
void summer_step(Destination& d, int origin, bool snow_map, bool russian) {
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
  set_km_hours(d, summer_km(origin, d.code));
}

}  // namespace

int draw_hours(int km) { return km + engine::random_range(-2, 3); }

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
    snow_step(d, 11, russian, true);
    return d;
  }
  summer_step(d, spot, false, russian);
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
  set_km_hours(d, summer_km(origin, place));
  return d;
}

}  // namespace kovr::cargo
