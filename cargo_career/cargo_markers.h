// The delivery markers of the destinations and the cargo bases' zones and bays, as points beside their spots on the road network.
#pragma once

#include <span>
#include <string_view>

#include "platform/math.h"

namespace kovr::cargo {

// A point beside a spot of the road network: metres east and north of it, on the ground.
struct SpotOffset {
  float dx = 0, dz = 0;
};

// A marker point with the marker's two angles after the 90 degrees that lay it flat.
struct MarkerPoint {
  SpotOffset at;
  float a = 0, b = 0;
};

struct DeliveryMarker {
  bool snow = false;
  const char* ru = "";
  const char* en = "";
  const char* road_place = "";  // the destination's delivery spot
  MarkerPoint regular = {};
  bool two_points = false;  // the regular marker stands at either point, 1 in 2
  MarkerPoint regular2 = {};
  bool tanker_alternative = false;  // a fuel job of kinds 3, 5 or 6 is met at another point
  MarkerPoint tanker = {};
  MarkerPoint mafia = {};  // the mafia marker (summer only)
  SpotOffset car = {};     // the receivers' car beside it
  float car_heading = 0;
  bool car_turned = true;
};

std::span<const DeliveryMarker> delivery_markers();
// The row of a destination name in either language on the given map; nothing without one.
const DeliveryMarker* delivery_marker(std::string_view name, bool snow_map);

// A world point beside a spot, on the ground (nothing when the spot is unknown, at the origin).
engine::Vec3 spot_point(std::string_view road_place, const SpotOffset& offset, float lift = 0);

// A cargo base: its zone and loading bay beside its bay spot (bay_spot), and the categories it offers.
struct BaseSite {
  int code;
  SpotOffset zone;
  float zone_heading;
  SpotOffset bay;
  float bay_heading;
  unsigned categories;  // bit c-1 set: category c is offered (1..10)
};
std::span<const BaseSite> base_sites();
const BaseSite* base_site(int code);

}  // namespace kovr::cargo
