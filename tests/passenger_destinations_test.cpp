// The passenger job's drop-offs stand on a road at the places their names say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "cargo_career/passenger_service.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

constexpr float kNearPlace = 150;   // metres from the named place
constexpr float kNearRoad = 4;      // from the road's middle line: on the paving
constexpr float kOnGround = 0.5f;

// Every destination of both maps, by its names, and the place of the road
// table they name. The beaches have no place of their own: the south beach
// lies by the north oilfield's shore, the east beach by the sea port.
struct Case {
  bool snow;
  int row;
  const char* russian;
  const char* english;
  const char* place;
};
constexpr Case kCases[] = {
    {false, 1, "с.Нижнегорское", "v.Nizhnegorskoye", "NIZHNEGORSKOYE"},
    {false, 2, "г. Южный", "South City", "SOUTH_CITY"},
    {false, 3, "г. Озерск", "Ozyorsk City", "OZERSK"},
    {false, 4, "Месторождение \"Северное\"", "North oilfield", "NORTH_OILFIELD"},
    {false, 5, "Морской порт", "Sea port", "SEA_PORT"},
    {false, 6, "Медвежья гора", "Bear mountain", "BEAR_MOUNTAIN"},
    {false, 7, "Военная база \"Заря\"", "Military base", "MILITARY_BASE"},
    {false, 8, "д. Лесная роща", "v. Forest grove", "FOREST_GROVE"},
    {false, 9, "Карьер \"Дружба\"", "Career", "QUARRY"},
    {false, 10, "с. Каменное", "v. Stone", "STONE"},
    {false, 11, "Южный пляж", "South beach", "NORTH_OILFIELD"},
    {false, 12, "Восточный пляж", "East beach", "SEA_PORT"},
    {false, 13, "Южный Леспромхоз", "South Sawmill", "SOUTH_SAWMILL"},
    {false, 14, "Восточный Леспромхоз", "East Sawmill", "EAST_SAWMILL"},
    {true, 0, "с. Приморское", "Seaside village", "SEASIDE_VILLAGE"},
    {true, 1, "Морской порт", "Seaport", "SNOW_SEA_PORT"},
    {true, 2, "с. Северное", "Northern village", "NORTHERN_VILLAGE"},
    {true, 3, "Месторождение \"Русское\"", "OilField \" Russian\"", "RUSSIAN_OILFIELD"},
    {true, 4, "Метеостанция", "Weather station", "WEATHER_STATION"},
    {true, 5, "Фабрика", "Factory", "FACTORY"},
};

class PassengerDestinations : public GameFixture {};

// The marker as the offer builds it: the template made, its "PAS_POS" placed
// for the row; both maps' ground stands, so each lands on its own.
TEST_F(PassengerDestinations, EachDropOffStandsOnTheRoadAtItsNamedPlace) {
  engine::stored_settings().set_int("START_POSITION", 1);
  ASSERT_TRUE(session().load("CARRER").ok);
  frames(2);
  engine::load_scene_additive("SNOW_ISLAND");
  ASSERT_TRUE(run_until([] { return engine::is_scene_loaded("SNOW_ISLAND"); }, 600, "the snow island"));
  ASSERT_TRUE(engine::has_template("FINISH_PASSENGER"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.english);
    const PassengerDestination* d = passenger_destination(c.snow, c.row);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->russian, c.russian);
    EXPECT_EQ(d->english, c.english);
    const RoadPlace* place = road_place(c.place);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->map, c.snow ? WorldMap::Snow : WorldMap::Summer);
    EXPECT_FALSE(is_yard_spot(*place));

    engine::GameObject& marker = engine::instantiate("FINISH_PASSENGER");
    engine::GameObject* pos = marker.find_child("AREA") ? marker.find_child("AREA")->find_child("PAS_POS") : nullptr;
    ASSERT_NE(pos, nullptr);
    place_drop_off(*pos, *d);
    const engine::Vec3 at = pos->transform().position();
    const float from_place = std::hypot(at.x - place->x, at.z - place->z);
    const float from_road = road_distance(place->map, at.x, at.z);
    std::printf("%-28s %-16s %6.1f m from the place, %4.1f m from the road's middle\n", c.english, c.place, from_place,
                from_road);
    EXPECT_LE(from_place, kNearPlace) << at.x << ", " << at.z;
    EXPECT_LE(from_road, kNearRoad) << at.x << ", " << at.z;
    EXPECT_NEAR(at.y, engine::physics::terrain_height(at.x, at.z), kOnGround);
    // Clear of the place's junction.
    EXPECT_GE(from_place, kRoadWidth * 2);
    // Room for the truck to stop there, along the road.
    float heading = 0;
    drop_off_point(*d, &heading);
    for (engine::Collider* o : engine::physics::overlap_box(at + engine::Vec3{0, 1.5f, 0}, {2.5f, 1.2f, 4.5f},
                                                            engine::Quat::euler(0, heading, 0),
                                                            engine::physics::kAllLayers, false)) {
      if (o->kind() == engine::ColliderKind::Terrain || o->game_object().path().rfind("/KOVR_MAIN", 0) == 0) continue;
      ADD_FAILURE() << o->game_object().path() << " stands at the drop-off";
    }
    engine::destroy(&marker);
    frames(1);
  }
}

}  // namespace
}  // namespace kovr
