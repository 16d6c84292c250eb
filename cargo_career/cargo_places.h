// Cargo places: their codes and names, the distances between them and the destination draws of the offer cards.
//
// The names are keys: the offer cards write them into the contract and the
// delivery marker, the region counters and the minimap find a place again by
// comparing texts, so they are spelled exactly, in both languages.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "truck_world/road_network.h"

namespace kovr::cargo {

inline constexpr int kSnowBase = 99;  // the one cargo base of the snow map

// A place of the summer map, codes 1..12.
struct CargoPlace {
  int code;
  const char* ru;          // destination text
  const char* en;
  bool cargo_base;         // jobs start here
  const char* road_place;  // where it stands on the road network
  const char* delivery;    // the road place its delivery marker stands on
};

// A destination of the snow map, indexed 0..5; every snow job starts at the snow base.
struct SnowDestination {
  const char* ru;
  const char* en;
  int km;                  // from the snow base
  const char* road_place;
  const char* delivery;
};

std::span<const CargoPlace> summer_places();  // codes 1..12 in order
const CargoPlace* summer_place(int code);      // nothing outside 1..12
std::span<const SnowDestination> snow_destinations();
// The origins: the eight summer bases (mafia spots use the same codes) and the snow base.
std::span<const int> cargo_base_codes();
const char* cargo_base_road_place(int code);  // nothing for a code without a base

// Where a job's two ends stand on the ground, as places of the road network at
// the ends of their yard roads. A base loads at its bay and a destination takes
// the load at its delivery spot; they are separate spots, because the drive
// from a base to a place is not always as long as the drive back. The road
// from a bay to a delivery spot is about the job's km: each km counts
// kRoadMetresPerKm of road.
inline constexpr float kRoadMetresPerKm = 285.0f;  // what the odometer counts as a km at driving speeds
const RoadPlace* bay_spot(int origin);            // the bases' codes and the snow base; nothing otherwise
const RoadPlace* delivery_spot(int code);         // summer codes 1..12; nothing otherwise
const RoadPlace* snow_delivery_spot(int index);   // the snow destinations 0..5; nothing otherwise

// The origin's name as the cargo base writes it at pick-up. Base 4 reads
// without the quotation marks of its destination text; nothing for a code
// without a base.
const char* origin_name(int code, bool russian);

// Km of the summer table, origin row to destination column; nothing where
// they are the same place or the origin has no row. Not symmetric.
std::optional<int> summer_km(int origin, int destination);
// Km from the snow base; Northern village lies a km nearer for category 10.
int snow_km(int index, int category);

// What a card's destination draw leaves in its fields.
struct Destination {
  bool removed = false;  // the draw hit the card's own origin: the card removes itself
  int code = 0;          // DESTANATION: a summer code, or the snow index
  std::string text;      // CARGO_DESTANATION, the text the contract's GRUZ_KUDA gets
  int km = 0;            // KM; stays 0 where the table has no entry
  int hours = 0;         // TIME: km and -2..2
};

// Hours a job allows: km and a draw of -2..2.
int draw_hours(int km);
// One hour of a job's contract clock in game seconds: it steps once every 6100 frames of 1/60 s.
inline constexpr float kContractHourSeconds = 6100.0f / 60.0f;
// The whole hours a drive at 50 km/h takes over the road from the origin's bay to the
// destination's delivery spot (a summer code, or the snow index from the snow base); 0 where
// either end has no spot. No job allows fewer, so every job can be delivered in time.
int road_hours(int origin, int destination, bool snow_map);

// GENERATE_DESTANATION of the cards of categories 1..10 at `origin`.
Destination draw_destination(int origin, int category, bool snow_map, bool russian);
// The mafia card's draw at a mafia spot; logs "dist" and the spot's code.
Destination draw_mafia_destination(int spot, bool snow_map, bool russian);
// A kind that always goes to one summer place. A fixed place equal to the
// origin removes the card like a draw that hits it.
Destination fixed_destination(int place, int origin, bool russian);

}  // namespace kovr::cargo
