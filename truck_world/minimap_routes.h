// The places of the cargo jobs, every written form of their names, and the pre-drawn route overlay joining two of them.
#pragma once

#include <string_view>

namespace kovr {

enum class Place {
  Ozersk,
  Nizhnegorskoye,
  SouthCity,
  NorthOilfield,
  SeaPort,
  BearMountain,
  MilitaryBase,
  ForestGrove,
  Quarry,
  Stone,
  SouthSawmill,
  EastSawmill,
  Noyabrsk,
  NorthernVillage,
  Factory,
  WeatherStation,
  RussianOilfield,
  SnowSeaPort,
  SeasideVillage,
};

inline constexpr int kRouteOverlayCount = 66;

// Whether `name` is one of the names the cargo board or a base writes for the
// place, in either language; exact and case-sensitive.
bool names_place(std::string_view name, Place place);

// The overlay that joins a job's origin and destination, or -1 when none does.
int route_overlay(std::string_view origin, std::string_view destination);

}  // namespace kovr
