// The ground of both maps as "CARRER" builds it: paved roads through every place, grass and dirt beside them,
// walls at the edges, and the floor that catches what falls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_network.h"
#include "truck_world/truck_placement_data.h"
#include "truck_world/world_edge.h"

namespace kovr {
namespace {

// Loads the "CARRER" scene from stored keys, then asks the built ground which texture layer is
// strongest at chosen points, or puts bodies far below it to see what the floor does with them.
// The keys are written before the scene is loaded, so each test begins with load() and its map
// number: 0 for the summer map, 1 for the snow island. Ground samples and positions are read only
// after that.
class WorldGroundTest : public GameFixture {
 protected:
  void load(int map) {
    auto& keys = engine::stored_settings();
    keys.set_int("ZADANIE_0", 1);
    keys.set_int("START_POSITION", 1);
    keys.set_int("CURRENT_MAP", map);
    keys.set_float("POS_X", 4800);
    keys.set_float("POS_Y", 12);
    keys.set_float("POS_Z", 1750);
    // A failed ASSERT returns from load() only; the calling test goes on.
    ASSERT_TRUE(session().load("CARRER").ok);
    frames(map == 1 ? 120 : 2);
  }
  // The layer of the built ground under (x, z): the one with the most weight.
  static int layer_at(float x, float z) {
    // -1 stays when no layer has any weight here, and it matches no texture. The comparison is
    // strict, so a tie keeps the lower index: weights 0.2, 0.5 and 0.5 give 1.
    int best = -1;
    float most = 0;
    for (int t = 0; t < kGroundTextures; ++t) {
      const float w = engine::physics::terrain_texture_weight(t, x, z);
      if (w > most) most = w, best = t;
    }
    return best;
  }
};

TEST_F(WorldGroundTest, EveryPlaceAndTheHomePoseArePavedWithGrassAndDirtBeside) {
  load(0);
  for (const RoadPlace& p : road_places()) {
    if (p.map != WorldMap::Summer) continue;
    SCOPED_TRACE(p.name);
    EXPECT_EQ(layer_at(p.x, p.z), kTextureRoad);
  }
  EXPECT_EQ(layer_at(kHomePose.x, kHomePose.z), kTextureRoad);
  for (const TruckPose& p : kSpawnPoints) EXPECT_EQ(layer_at(p.x, p.z), kTextureRoad) << p.x << ", " << p.z;
  EXPECT_EQ(layer_at(kHomePose.x, kHomePose.z - 40), kTextureGrass) << "off the road south of home";
  const RoadPlace* quarry = road_place("QUARRY");
  ASSERT_NE(quarry, nullptr);
  EXPECT_EQ(layer_at(quarry->x + 50, quarry->z + 50), kTextureDirt) << "the quarry's yard";
  // Halfway along a road it is still paved.
  const RoadPlace* a = road_place("OZERSK");
  const RoadPlace* b = road_place("SOUTH_CITY");
  // The point is the mean of the two places' coordinates, so the check relies on the road between
  // them passing through it.
  EXPECT_EQ(layer_at((a->x + b->x) / 2, (a->z + b->z) / 2), kTextureRoad);
}

TEST_F(WorldGroundTest, TheSnowIslandHasItsOwnRoadsSnowAndDirt) {
  load(1);
  // The flag and the separately loaded scene are checked first, since the ground samples below
  // mean nothing on the wrong map.
  ASSERT_TRUE(MAP_CHANGER::CURRENT_MAP_SNOW);
  ASSERT_TRUE(engine::is_scene_loaded("SNOW_ISLAND"));
  for (const RoadPlace& p : road_places()) {
    if (p.map != WorldMap::Snow) continue;
    SCOPED_TRACE(p.name);
    EXPECT_EQ(layer_at(p.x, p.z), kTextureRoad);
  }
  EXPECT_EQ(layer_at(5000, 1300), kTextureSnow);
  const RoadPlace* factory = road_place("FACTORY");
  EXPECT_EQ(layer_at(factory->x + 40, factory->z + 40), kTextureDirt);
  EXPECT_NE(engine::find_any("/SNOW_GROUND/EDGE_NORTH"), nullptr);
}

TEST_F(WorldGroundTest, TheFloorPutsAFallenTruckOnTheNearestRoadAndRemovesOtherBodies) {
  load(0);
  engine::GameObject* truck = engine::find_any("/KOVR_MAIN");
  ASSERT_NE(truck, nullptr);
  // Emptied so that the message looked for below must come from this fall and not from loading.
  engine::clear_log();
  ASSERT_TRUE(session().teleport(2400, -400, 1300, 0).ok);
  // The test steps no frames of its own before this read: the truck has to be back up by the time
  // teleport returns.
  const engine::Vec3 at = truck->transform().position();
  EXPECT_GT(at.y, -60);
  EXPECT_LT(road_distance(WorldMap::Summer, at.x, at.z), 1.0f);
  EXPECT_TRUE(engine::log_contains("[WORLD_EDGE] KOVR_MAIN fell below the floor"));
  frames(120);
  EXPECT_GT(truck->transform().position().y, -60) << "it stays up";

  auto& crate = engine::create_object("CRATE");
  crate.transform().set_position({1500, -300, 1500});
  crate.add_component<engine::Rigidbody>();
  crate.add_component<engine::BoxCollider>(engine::Vec3{1, 1, 1});
  // A Ref turns false once its object is gone, so it can still be asked after the frames below,
  // when the plain reference may no longer be used.
  engine::Ref<engine::GameObject> ref = crate.ref();
  // A kinematic body is placed by its owner and stays; a hidden body is still caught.
  auto& lift = engine::create_object("LIFT");
  lift.transform().set_position({1510, -300, 1500});
  lift.add_component<engine::Rigidbody>().set_kinematic(true);
  auto& stowed = engine::create_object("STOWED");
  stowed.transform().set_position({1520, -300, 1500});
  stowed.add_component<engine::Rigidbody>();
  stowed.set_active(false);
  engine::Ref<engine::GameObject> lift_ref = lift.ref(), stowed_ref = stowed.ref();
  frames(31);
  EXPECT_FALSE(ref) << "removed, not left to fall";
  EXPECT_TRUE(engine::log_contains("[WORLD_EDGE] CRATE fell below the floor"));
  EXPECT_TRUE(lift_ref);
  EXPECT_FALSE(stowed_ref);
}

}  // namespace
}  // namespace kovr
