// Where the cargo jobs meet the world: the bases' zones and loading bays and the destinations' delivery markers, each beside its spot on the road network.
#include <array>
#include <string>

#include "cargo_career/cargo_markers.h"
#include "cargo_career/cargo_places.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/road_network.h"

namespace kovr::cargo {
namespace {

// Holds two constant tables, the cargo bases and the delivery destinations, and the lookups over
// them. Positions are stored as offsets from named spots of the road network, and spot_point turns
// a spot and an offset into a world point when asked, so moving a spot moves all that stands
// beside it. Bases are found by code, destinations by their displayed name together with the map.
// A failed lookup gives a null pointer, an unknown spot the origin, and callers have to allow for
// both.
constexpr unsigned cats(std::initializer_list<int> categories) {
  unsigned b = 0;
  // Category c takes bit c-1, so {1, 2, 3, 8} gives 1 + 2 + 4 + 128 = 135. Categories start at 1:
  // a 0 would shift by -1, which the compiler rejects in the constexpr table.
  for (int c : categories) b |= 1u << (c - 1);
  return b;
}

// Zones lie off the road beside the spot; the bay is where the loaded truck
// stands ready to leave, its heading along the base's yard.
constexpr auto kBases = std::to_array<BaseSite>({
    {1, {24, 10}, 0, {34, 22}, 180, cats({1, 2, 3, 8})},
    {2, {-22, 12}, 90, {-34, 24}, -90, cats({2, 5, 6, 7, 9})},
    {3, {-10, 14}, 0, {-24, 20}, 135, cats({1, 2, 5, 6, 7, 9, 10})},
    {4, {-24, 14}, 90, {-36, 26}, -90, cats({1, 4, 5, 9})},
    {5, {-20, 24}, 0, {-30, 36}, -180, cats({2, 4, 5, 6, 7, 10})},
    {6, {22, -20}, 0, {30, -34}, -4, cats({1, 3, 8, 9})},
    {9, {-24, -16}, 30, {-36, -26}, -212, cats({1, 3, 4, 9})},
    {10, {20, 22}, 90, {32, 30}, 95, cats({1, 2, 3, 8, 10})},
    {kSnowBase, {24, 18}, 0, {36, 26}, 449.427f, cats({1, 2, 3, 4, 5, 6, 7, 9})},
});

using P = MarkerPoint;

// Ground height used for each spot that is not on the summer map, in place of a terrain query.
constexpr float kSnowGround = 10.0f;

// The names double as lookup keys, so they have to match the contract's destination text exactly,
// down to quotes and spaces inside them. One Russian name, the sea port's, occurs on both maps,
// and only the snow flag tells those rows apart. Snow rows leave the mafia point and the car at
// their defaults, since a mafia marker is placed on the summer map only. In a MarkerPoint the
// offset comes first, then the two angles: {{-26, -14}, 0, 12} lies 26 m west and 14 m south of
// the spot.
constexpr auto kMarkers = std::to_array<DeliveryMarker>({
    {.snow = false, .ru = "с.Нижнегорское", .en = "v. Nizhnegorskoye", .road_place = "DROP_NIZHNEGORSKOYE",
     .regular = P{{-26, -14}, 0, 12}, .mafia = P{{-40, 30}, 90, 0}, .car = {-44, 34}, .car_turned = false},
    {.snow = false, .ru = "г. Южный", .en = "South city", .road_place = "DROP_SOUTH_CITY",
     .regular = P{{26, -16}, 0, -88}, .tanker_alternative = true, .tanker = P{{34, 28}, 0, -86},
     .mafia = P{{-38, -32}, 90, 80}, .car = {-42, -28}, .car_heading = -100},
    {.snow = false, .ru = "г. Озерск", .en = "Ozersk city", .road_place = "DROP_OZERSK",
     .regular = P{{-26, -20}, 0, -91.7f}, .two_points = true, .regular2 = P{{22, -24}, 0, -1.8f},
     .tanker_alternative = true, .tanker = P{{34, -8}, 0, -86.4f}, .mafia = P{{-10, -44}, 90, 89.2f},
     .car = {-6, -48}, .car_heading = -170.6f},
    {.snow = false, .ru = "Месторождение \"Северное\"", .en = "North oilfield", .road_place = "DROP_NORTH_OILFIELD",
     .regular = P{{28, 14}, 90, -2.31f}, .mafia = P{{-34, -30}, 180, 173.3f}, .car = {-34, -25}, .car_heading = 13.6f},
    {.snow = false, .ru = "Морской порт", .en = "Sea port", .road_place = "DROP_SEA_PORT",
     .regular = P{{-28, 20}, 0, 180}, .mafia = P{{30, 34}, 90, 0}, .car = {34, 38}, .car_heading = 90},
    {.snow = false, .ru = "Медвежья гора", .en = "Bear mountain", .road_place = "DROP_BEAR_MOUNTAIN",
     .regular = P{{26, 18}, 0, -4}, .tanker_alternative = true, .tanker = P{{-30, 24}, 0, 86},
     .mafia = P{{-36, -34}, 90, 0}, .car = {-40, -30}, .car_heading = 45},
    {.snow = false, .ru = "Военная база \"Заря\"", .en = "Military base", .road_place = "DROP_MILITARY_BASE",
     .regular = P{{-24, -22}, 0, 90}, .mafia = P{{36, 36}, 90, 0}, .car = {40, 40}, .car_heading = -135},
    {.snow = false, .ru = "д. Лесная роща", .en = "v. Forest grove", .road_place = "DROP_FOREST_GROVE",
     .regular = P{{24, -20}, 0, 0}, .tanker_alternative = true, .tanker = P{{-28, 22}, 0, 90},
     .mafia = P{{-38, -32}, 90, 0}, .car = {-42, -28}, .car_heading = 30},
    {.snow = false, .ru = "Карьер \"Дружба\"", .en = "Career", .road_place = "DROP_QUARRY",
     .regular = P{{-26, 18}, 0, -212}, .tanker_alternative = true, .tanker = P{{28, 26}, 0, 60},
     .mafia = P{{36, -34}, 90, 0}, .car = {40, -30}, .car_heading = 150},
    {.snow = false, .ru = "с. Каменное", .en = "v. Stone", .road_place = "DROP_STONE",
     .regular = P{{-22, -24}, 0, 95}, .mafia = P{{36, -30}, 90, 0}, .car = {40, -26}, .car_heading = -60},
    {.snow = false, .ru = "Леспромхоз \"Южный\"", .en = "South Sawmill", .road_place = "DROP_SOUTH_SAWMILL",
     .regular = P{{24, 22}, 0, 10}, .mafia = P{{-36, 32}, 90, 0}, .car = {-40, 36}, .car_heading = 0},
    {.snow = false, .ru = "Леспромхоз \"Восточный\"", .en = "East Sawmill", .road_place = "DROP_EAST_SAWMILL",
     .regular = P{{-24, 22}, 0, -30}, .mafia = P{{34, -34}, 90, 0}, .car = {38, -30}, .car_heading = 120},
    {.snow = true, .ru = "с. Приморское", .en = "Seaside village", .road_place = "DROP_SEASIDE_VILLAGE",
     .regular = P{{24, 18}, 0, 0}},
    {.snow = true, .ru = "Морской порт", .en = "Seaport", .road_place = "DROP_SNOW_SEA_PORT", .regular = P{{-26, 20}, 0, 90}},
    {.snow = true, .ru = "с. Северное", .en = "Northern village", .road_place = "DROP_NORTHERN_VILLAGE",
     .regular = P{{22, -20}, 0, 180}},
    {.snow = true, .ru = "Месторождение \"Русское\"", .en = "OilField \" Russian\"", .road_place = "DROP_RUSSIAN_OILFIELD",
     .regular = P{{-24, -22}, 0, -90}},
    {.snow = true, .ru = "Метеостанция", .en = "Weather station", .road_place = "DROP_WEATHER_STATION",
     .regular = P{{26, 20}, 0, 45}},
    {.snow = true, .ru = "Фабрика", .en = "Factory", .road_place = "DROP_FACTORY", .regular = P{{-22, 24}, 180, 86.27f}},
});

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it or
// pointers into it and free nothing.
std::span<const DeliveryMarker> delivery_markers() { return kMarkers; }

// Either language matches whatever language is now set, so a contract taken before a language
// switch still finds its row.
const DeliveryMarker* delivery_marker(std::string_view name, bool snow_map) {
  for (const DeliveryMarker& m : kMarkers)
    if (m.snow == snow_map && (name == m.ru || name == m.en)) return &m;
  return nullptr;
}

engine::Vec3 spot_point(std::string_view road_place_name, const SpotOffset& offset, float lift) {
  const RoadPlace* p = road_place(road_place_name);
  // The zero vector is also a valid position, so a caller can't tell a misspelt spot from a point
  // at the origin by the result alone.
  if (!p) return {};
  // The offset is added along the world axes and never rotated with the road: a spot at x 100, z
  // 200 with offset {24, -20} gives x 124, z 180.
  const float x = p->x + offset.dx, z = p->z + offset.dz;
  // The snow island's ground is flat at its top, and its scene may not be in yet.
  const float ground = p->map == WorldMap::Summer ? carrer_ground_at(x, z) : kSnowGround;
  // The lift comes on top of the ground height; the mafia car, for one, is placed 0.5 above it.
  return {x, ground + lift, z};
}

std::span<const BaseSite> base_sites() { return kBases; }

// Searches by code because codes are not row numbers: after 6 comes 9, so the row at index 6 holds
// base 9.
const BaseSite* base_site(int code) {
  for (const BaseSite& b : kBases)
    if (b.code == code) return &b;
  return nullptr;
}

}  // namespace kovr::cargo
