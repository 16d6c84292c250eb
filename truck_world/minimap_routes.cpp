// The place-name and route-overlay tables of the minimap.
#include "truck_world/minimap_routes.h"

#include <array>

namespace kovr {
namespace {

using P = Place;

// Turns the two written place names of a cargo job into the number of one overlay. route_overlay
// goes through the routes in table order and asks names_place whether each name fits an end of the
// row, and names_place compares the text with the spellings listed here. A name is never turned
// into a single Place first, so one spelling may stand for two places and the other end of the
// route settles which is meant. Both tables are constant, so the answer depends on the two names
// alone.
struct PlaceNames {
  Place place;
  std::array<std::string_view, 3> names;  // empty slots unused
};

// The boards write names in the language of the moment; "Морской порт" names
// both ports, while the English names of the two ports differ.
constexpr auto kPlaceNames = std::to_array<PlaceNames>({
    {P::Ozersk, {"г. Озерск", "Ozersk city"}},
    {P::Nizhnegorskoye, {"с.Нижнегорское", "v. Nizhnegorskoye"}},
    {P::SouthCity, {"г. Южный", "South city"}},
    {P::NorthOilfield, {"Месторождение Северное", "Месторождение \"Северное\"", "North oilfield"}},
    {P::SeaPort, {"Морской порт", "Sea port"}},
    {P::BearMountain, {"Медвежья гора", "Bear mountain"}},
    {P::MilitaryBase, {"Военная база \"Заря\"", "Military base"}},
    {P::ForestGrove, {"д. Лесная роща", "v. Forest grove"}},
    {P::Quarry, {"Карьер \"Дружба\"", "Career"}},
    {P::Stone, {"с. Каменное", "v. Stone"}},
    {P::SouthSawmill, {"Леспромхоз \"Южный\"", "South Sawmill"}},
    {P::EastSawmill, {"Леспромхоз \"Восточный\"", "East Sawmill"}},
    {P::Noyabrsk, {"г. Ноябрьск", "с. Noyabrsk"}},
    {P::NorthernVillage, {"с. Северное", "Northern village"}},
    {P::Factory, {"Фабрика", "Factory"}},
    {P::WeatherStation, {"Метеостанция", "Weather station"}},
    {P::RussianOilfield, {"Месторождение \"Русское\"", "OilField \" Russian\""}},
    {P::SnowSeaPort, {"Морской порт", "Seaport"}},
    {P::SeasideVillage, {"с. Приморское", "Seaside village"}},
});

// The overlay number is also the position in the WAYPOINTS_ list that the scene data fills, so
// renumbering a row lights a different drawing. Row 3 serves jobs from Ozersk to the sea port and
// back, while row 5 serves only the way out to the military base.
struct Route {
  int overlay;
  Place a, b;
  bool both_ways;  // false: lit only for a job from a to b
};

// Nizhnegorskoye - Stone (18) is the one pair of two towns that lights for
// one direction only: a job from Stone to Nizhnegorskoye gets no overlay.
constexpr auto kRoutes = std::to_array<Route>({
    {0, P::Ozersk, P::Nizhnegorskoye, true},
    {1, P::Ozersk, P::SouthCity, true},
    {2, P::Ozersk, P::NorthOilfield, true},
    {3, P::Ozersk, P::SeaPort, true},
    {4, P::Ozersk, P::BearMountain, true},
    {5, P::Ozersk, P::MilitaryBase, false},
    {6, P::Ozersk, P::ForestGrove, false},
    {7, P::Ozersk, P::Quarry, true},
    {8, P::Ozersk, P::Stone, true},
    {9, P::Ozersk, P::SouthSawmill, false},
    {10, P::Ozersk, P::EastSawmill, false},
    {11, P::Nizhnegorskoye, P::SouthCity, true},
    {12, P::Nizhnegorskoye, P::NorthOilfield, true},
    {13, P::Nizhnegorskoye, P::SeaPort, true},
    {14, P::Nizhnegorskoye, P::BearMountain, true},
    {15, P::Nizhnegorskoye, P::MilitaryBase, false},
    {16, P::Nizhnegorskoye, P::ForestGrove, false},
    {17, P::Nizhnegorskoye, P::Quarry, true},
    {18, P::Nizhnegorskoye, P::Stone, false},
    {19, P::Nizhnegorskoye, P::SouthSawmill, false},
    {20, P::Nizhnegorskoye, P::EastSawmill, false},
    {21, P::SouthCity, P::NorthOilfield, true},
    {22, P::SouthCity, P::SeaPort, true},
    {23, P::SouthCity, P::BearMountain, true},
    {24, P::SouthCity, P::MilitaryBase, false},
    {25, P::SouthCity, P::ForestGrove, false},
    {26, P::SouthCity, P::Quarry, true},
    {27, P::SouthCity, P::Stone, true},
    {28, P::SouthCity, P::SouthSawmill, false},
    {29, P::SouthCity, P::EastSawmill, false},
    {30, P::NorthOilfield, P::SeaPort, true},
    {31, P::NorthOilfield, P::BearMountain, true},
    {32, P::NorthOilfield, P::MilitaryBase, false},
    {33, P::NorthOilfield, P::ForestGrove, false},
    {34, P::NorthOilfield, P::Quarry, true},
    {35, P::NorthOilfield, P::Stone, true},
    {36, P::NorthOilfield, P::SouthSawmill, false},
    {37, P::NorthOilfield, P::EastSawmill, false},
    {38, P::SeaPort, P::BearMountain, true},
    {39, P::SeaPort, P::MilitaryBase, false},
    {40, P::SeaPort, P::ForestGrove, false},
    {41, P::SeaPort, P::Quarry, true},
    {42, P::SeaPort, P::Stone, true},
    {43, P::SeaPort, P::SouthSawmill, false},
    {44, P::SeaPort, P::EastSawmill, false},
    {45, P::BearMountain, P::MilitaryBase, false},
    {46, P::BearMountain, P::ForestGrove, false},
    {47, P::BearMountain, P::Quarry, true},
    {48, P::BearMountain, P::Stone, true},
    {49, P::BearMountain, P::SouthSawmill, false},
    {50, P::BearMountain, P::EastSawmill, false},
    {51, P::Stone, P::MilitaryBase, false},
    {52, P::Stone, P::ForestGrove, false},
    {53, P::Stone, P::Quarry, true},
    {54, P::Stone, P::SouthSawmill, false},
    {55, P::Stone, P::EastSawmill, false},
    {56, P::Quarry, P::MilitaryBase, false},
    {57, P::Quarry, P::ForestGrove, false},
    {58, P::Quarry, P::SouthSawmill, false},
    {59, P::Quarry, P::EastSawmill, false},
    {60, P::Noyabrsk, P::NorthernVillage, false},
    {61, P::Noyabrsk, P::Factory, false},
    {62, P::Noyabrsk, P::WeatherStation, false},
    {63, P::Noyabrsk, P::RussianOilfield, false},
    {64, P::Noyabrsk, P::SnowSeaPort, false},
    {65, P::Noyabrsk, P::SeasideVillage, false},
});

// The scene data creates kRouteOverlayCount overlay objects, so adding a row without raising the
// count stops the build. This compares only the number of rows; unique overlay numbers from 0 to
// 65 are up to whoever edits the table.
static_assert(kRoutes.size() == kRouteOverlayCount);

}  // namespace

// Scans the table for the place's row and compares each filled spelling. A place without a row
// would match no name.
bool names_place(std::string_view name, Place place) {
  for (const PlaceNames& p : kPlaceNames) {
    if (p.place != place) continue;
    // Slots left out of a row are empty views. Skipping them keeps an empty name, as when no job
    // is set, from matching every place with a spare slot.
    for (std::string_view n : p.names)
      if (!n.empty() && n == name) return true;
  }
  return false;
}

// The first fitting row wins. "г. Ноябрьск" to "Морской порт" passes row 3, because its origin is
// not Ozersk, and stops at row 64; from "г. Озерск" the same destination gives 3.
int route_overlay(std::string_view origin, std::string_view destination) {
  for (const Route& r : kRoutes) {
    if (names_place(origin, r.a) && names_place(destination, r.b)) return r.overlay;
    // The reverse test swaps the ends: "South city" to "Ozersk city" fails row 1 forwards, fits it
    // backwards and returns 1. "Military base" to "Ozersk city" fits row 5 only backwards, which
    // that row does not allow, so it ends at -1.
    if (r.both_ways && names_place(origin, r.b) && names_place(destination, r.a)) return r.overlay;
  }
  // Also reached when either name is empty or both name the same place, since no row joins a place
  // to itself. The caller must test for -1 before using the result as an index.
  return -1;
}

}  // namespace kovr
