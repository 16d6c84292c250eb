// The cargo places of both maps and the summer distance table.
#include <array>

#include "cargo_career/cargo_places.h"

namespace kovr::cargo {
namespace {

// Holds the constant place tables of both maps and answers lookups by code or by index. A summer
// code is turned straight into a row of kSummer, so those rows must stay in code order without
// gaps. An origin code is searched for in kOrigins instead, because the bases skip codes and the
// snow base is 99. Bays and delivery spots are kept as names and resolved to road places when
// asked for. A code without a row gives a null pointer, an empty optional or 0, and the caller has
// to test for it.
constexpr auto kSummer = std::to_array<CargoPlace>({
    {1, "с.Нижнегорское", "v. Nizhnegorskoye", true, "NIZHNEGORSKOYE", "DROP_NIZHNEGORSKOYE"},
    {2, "г. Южный", "South city", true, "SOUTH_CITY", "DROP_SOUTH_CITY"},
    {3, "г. Озерск", "Ozersk city", true, "OZERSK", "DROP_OZERSK"},
    {4, "Месторождение \"Северное\"", "North oilfield", true, "NORTH_OILFIELD", "DROP_NORTH_OILFIELD"},
    {5, "Морской порт", "Sea port", true, "SEA_PORT", "DROP_SEA_PORT"},
    {6, "Медвежья гора", "Bear mountain", true, "BEAR_MOUNTAIN", "DROP_BEAR_MOUNTAIN"},
    {7, "Военная база \"Заря\"", "Military base", false, "MILITARY_BASE", "DROP_MILITARY_BASE"},
    {8, "д. Лесная роща", "v. Forest grove", false, "FOREST_GROVE", "DROP_FOREST_GROVE"},
    {9, "Карьер \"Дружба\"", "Career", true, "QUARRY", "DROP_QUARRY"},
    {10, "с. Каменное", "v. Stone", true, "STONE", "DROP_STONE"},
    {11, "Леспромхоз \"Южный\"", "South Sawmill", false, "SOUTH_SAWMILL", "DROP_SOUTH_SAWMILL"},
    {12, "Леспромхоз \"Восточный\"", "East Sawmill", false, "EAST_SAWMILL", "DROP_EAST_SAWMILL"},
});

// The row number is the snow index. snow_km singles out row 2, so moving a row means changing that
// test too.
constexpr auto kSnow = std::to_array<SnowDestination>({
    {"с. Приморское", "Seaside village", 12, "SEASIDE_VILLAGE", "DROP_SEASIDE_VILLAGE"},
    {"Морской порт", "Seaport", 14, "SNOW_SEA_PORT", "DROP_SNOW_SEA_PORT"},
    {"с. Северное", "Northern village", 11, "NORTHERN_VILLAGE", "DROP_NORTHERN_VILLAGE"},
    {"Месторождение \"Русское\"", "OilField \" Russian\"", 9, "RUSSIAN_OILFIELD", "DROP_RUSSIAN_OILFIELD"},
    {"Метеостанция", "Weather station", 11, "WEATHER_STATION", "DROP_WEATHER_STATION"},
    {"Фабрика", "Factory", 8, "FACTORY", "DROP_FACTORY"},
});

struct Origin {
  int code;
  const char* ru;
  const char* en;
  const char* road_place;
  const char* bay;
  // The column is the destination code minus 1.
  std::array<int, 12> km;  // to codes 1..12; 0 = the same place
};

// Each row reads from its origin to the columns: 1 to 3 is 8 km, but 3 to 1 is 9. The snow base's
// row is all zeros, so summer_km gives nothing from there.
constexpr auto kOrigins = std::to_array<Origin>({
    {1, "с.Нижнегорское", "v. Nizhnegorskoye", "NIZHNEGORSKOYE", "BAY_NIZHNEGORSKOYE", {0, 18, 8, 14, 16, 7, 20, 8, 7, 12, 12, 10}},
    {2, "г. Южный", "South city", "SOUTH_CITY", "BAY_SOUTH_CITY", {18, 0, 10, 13, 25, 22, 14, 16, 9, 14, 9, 11}},
    {3, "г. Озерск", "Ozersk city", "OZERSK", "BAY_OZERSK", {9, 9, 0, 10, 18, 13, 15, 10, 14, 10, 6, 6}},
    {4, "Месторождение Северное", "North oilfield", "NORTH_OILFIELD", "BAY_NORTH_OILFIELD", {14, 12, 10, 0, 28, 14, 6, 7, 20, 20, 4, 16}},
    {5, "Морской порт", "Sea port", "SEA_PORT", "BAY_SEA_PORT", {16, 25, 19, 28, 0, 21, 34, 24, 24, 11, 14, 24}},
    {6, "Медвежья гора", "Bear mountain", "BEAR_MOUNTAIN", "BAY_BEAR_MOUNTAIN", {6, 22, 13, 14, 21, 0, 20, 7, 27, 19, 14, 16}},
    {9, "Карьер \"Дружба\"", "Career", "QUARRY", "BAY_QUARRY", {21, 8, 14, 20, 24, 27, 22, 23, 0, 13, 16, 12}},
    {10, "с. Каменное", "v. Stone", "STONE", "BAY_STONE", {12, 15, 10, 20, 11, 19, 25, 18, 13, 0, 16, 4}},
    {kSnowBase, "г. Ноябрьск", "с. Noyabrsk", "NOYABRSK", "BAY_NOYABRSK", {}},
});

// Repeats the codes of kOrigins. A base added to only one of the two would either be listed
// without a row or have a row and not be listed.
constexpr auto kBaseCodes = std::to_array<int>({1, 2, 3, 4, 5, 6, 9, 10, kSnowBase});

const Origin* origin(int code) {
  for (const Origin& o : kOrigins)
    if (o.code == code) return &o;
  return nullptr;
}

}  // namespace

std::span<const CargoPlace> summer_places() { return kSummer; }

const CargoPlace* summer_place(int code) {
  // The range is tested before the cast, since code 0 would otherwise wrap to a huge index.
  if (code < 1 || code > static_cast<int>(kSummer.size())) return nullptr;
  return &kSummer[static_cast<std::size_t>(code - 1)];
}

std::span<const SnowDestination> snow_destinations() { return kSnow; }
std::span<const int> cargo_base_codes() { return kBaseCodes; }

const char* cargo_base_road_place(int code) {
  const Origin* o = origin(code);
  return o ? o->road_place : nullptr;
}

// Goes by the origin rows, so code 7, a place without a base, has no bay although delivery_spot
// knows it.
const RoadPlace* bay_spot(int code) {
  const Origin* o = origin(code);
  return o ? road_place(o->bay) : nullptr;
}

const RoadPlace* delivery_spot(int code) {
  const CargoPlace* p = summer_place(code);
  return p ? road_place(p->delivery) : nullptr;
}

const RoadPlace* snow_delivery_spot(int index) {
  if (index < 0 || index >= static_cast<int>(kSnow.size())) return nullptr;
  return road_place(kSnow[static_cast<std::size_t>(index)].delivery);
}

const char* origin_name(int code, bool russian) {
  const Origin* o = origin(code);
  if (!o) return nullptr;
  return russian ? o->ru : o->en;
}

// From 1 to 2 reads column 1 of the first row and gives 18.
std::optional<int> summer_km(int from, int to) {
  const Origin* o = origin(from);
  if (!o || to < 1 || to > 12) return std::nullopt;
  const int km = o->km[static_cast<std::size_t>(to - 1)];
  // Zero marks the origin itself and is turned into nothing, so it can't pass for a real distance.
  if (km == 0) return std::nullopt;
  return km;
}

int snow_km(int index, int category) {
  if (index < 0 || index >= static_cast<int>(kSnow.size())) return 0;
  // For category 10 the 11 km of row 2 become 10; other categories read the table.
  if (index == 2 && category == 10) return 10;
  return kSnow[static_cast<std::size_t>(index)].km;
}

}  // namespace kovr::cargo
