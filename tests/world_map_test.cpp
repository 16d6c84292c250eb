// The full-screen world map through the driving scene: open and close, the pan area, the step buttons, finding the truck, the destination point and the map's picture.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/time_scales.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/orbit_camera.h"
#include "platform/rendering.h"
#include "platform/screen_capture.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "tests/support/game_fixture.h"
#include "truck_world/global_map.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

// Drives the full-screen map as a player would, by clicks, stick and pointer input, and checks
// what a frame or more later shows. SetUp loads the driving scene afresh for each test; open()
// then waits out the map's delay, while close() is just a click. Most checks read the state those
// actions share: the camera rig's position, the static MAPVIEW and POINT_MODE values and the
// engine's time scale. Tests that change static flags by hand set them back at the end.
class WorldMapTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::stored_settings().set_int("FIRST_LAUNCH", 1);
    engine::load_scene("CARRER");
    frames(3);
  }
  static GLOBAL_MAP& map() { return require<GLOBAL_MAP>("/GLOBAL_MAP"); }
  static engine::GameObject& rig() { return require("/Main Camera"); }
  static engine::Camera& camera() { return require<engine::Camera>("/Main Camera"); }
  static engine::Vec3 rig_at() { return rig().transform().position(); }
  // Keeps the rig at map height, so a test moves it only across the ground.
  static void put_rig(float x, float z) { rig().transform().set_position({x, kMapRigHeight, z}); }
  // Waits for MAPVIEW rather than a fixed number of frames, then lets one more frame run, so
  // callers start with the map already updated once while open.
  void open() {
    click("/UI/CANVAS/OPEN_MAP_");
    run_until([] { return GLOBAL_MAP::MAPVIEW; }, 60, "the map to open");
    frames(1);
  }
  void close() { click("/MAP_UI/CLOSE_MAP_"); }
};

TEST_F(WorldMapTest, OpensAfterTheWaitAndClosesBackToDriving) {
  // Clicked directly instead of through open(), which would skip past the waiting state that the
  // next three checks look at.
  click("/UI/CANVAS/OPEN_MAP_");
  EXPECT_TRUE(visible("/MAP_UI/WAT_MAP"));
  EXPECT_FALSE(GLOBAL_MAP::MAPVIEW) << "the map is not open during the real-time wait";
  EXPECT_EQ(engine::time_scale(), kDrivingTimeScale);
  run_until([] { return GLOBAL_MAP::MAPVIEW; }, 60, "the map to open");
  EXPECT_EQ(engine::time_scale(), kFullMapTimeScale);
  EXPECT_FLOAT_EQ(camera().far_clip, kMapFarClip);
  EXPECT_FLOAT_EQ(camera().field_of_view, kMapFieldOfView);
  EXPECT_FLOAT_EQ(rig_at().y, kMapRigHeight);
  // The dot product of two unit vectors reaches 1 only when they point the same way, so this one
  // number checks the whole direction.
  EXPECT_NEAR(engine::dot(rig().transform().forward(), engine::Vec3{0, -1, 0}), 1.0f, 1e-4f) << "straight down";
  EXPECT_FALSE(require<engine::OrbitCamera>("/Main Camera").enabled());
  EXPECT_FLOAT_EQ(engine::terrain_base_map_distance(), 0);
  for (const char* shown : {"/MAP_UI/MAP_NAV", "/MAP_UI/CLOSE_MAP_", "/GLOBAL_MAP/GLOBALMAP_OBJ", "/GLOBAL_MAP/FOG"})
    EXPECT_TRUE(visible(shown)) << shown;
  for (const char* hidden : {"/UI/CANVAS/GAME_UI", "/UI/CANVAS/OPEN_MAP_", "/GLOBAL_MAP/GLOBALMAP_SNOW_OBJ"})
    EXPECT_FALSE(visible(hidden)) << hidden;

  frames(30);
  EXPECT_TRUE(GLOBAL_MAP::MAPVIEW) << "the pause key and the world stand still while the map is open";
  close();
  EXPECT_FALSE(GLOBAL_MAP::MAPVIEW);
  EXPECT_EQ(engine::time_scale(), kDrivingTimeScale);
  EXPECT_TRUE(visible("/UI/CANVAS/OPEN_MAP_"));
  EXPECT_FALSE(visible("/MAP_UI/MAP_NAV"));
  EXPECT_TRUE(require<engine::OrbitCamera>("/Main Camera").enabled());
  EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI")) << "the engine is off: the ignition panel comes back instead";
  EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
}

// The view distance after a map visit is the one the scene started with, and
// the terrain detail follows it rather than the map's far clip.
TEST_F(WorldMapTest, ClosingRestoresTheViewDistanceTheSceneStartedWith) {
  for (int view : {0, 3}) {
    SCOPED_TRACE("view distance " + std::to_string(view));
    // Has to be stored before the scene loads, because the clip distance read below is meant to be
    // the one the scene started with for this setting.
    engine::stored_settings().set_int("VIEW_DISTANCE", view);
    engine::load_scene("CARRER");
    frames(3);
    // Read before open(), which replaces the far clip with kMapFarClip.
    const float start_clip = camera().far_clip;
    open();
    close();
    EXPECT_FLOAT_EQ(camera().far_clip, start_clip);
    // Opening sets this distance to 0, so a match proves that closing wrote it again. A start clip
    // of 500 would give 540.
    EXPECT_FLOAT_EQ(engine::terrain_base_map_distance(), start_clip + 40);
  }
}

TEST_F(WorldMapTest, OpeningClampsTheRigIntoTheMapArea) {
  // The rig follows the truck on the summer ground, west and south of the snow map's area.
  MAP_CHANGER::CURRENT_MAP_SNOW = true;
  // The snow flag must already be set here, since the clamp happens as the map opens. With both
  // coordinates below the area's lower bounds, the rig lands exactly on its x_from and z_from
  // corner.
  open();
  EXPECT_FLOAT_EQ(rig_at().x, kSnowMapArea.x_from);
  EXPECT_FLOAT_EQ(rig_at().z, kSnowMapArea.z_from);
  EXPECT_TRUE(visible("/GLOBAL_MAP/GLOBALMAP_SNOW_OBJ"));
  EXPECT_FALSE(visible("/GLOBAL_MAP/GLOBALMAP_OBJ"));
  // A failed EXPECT does not end the test, so the static flag is still put back to summer after
  // one.
  MAP_CHANGER::CURRENT_MAP_SNOW = false;
}

TEST_F(WorldMapTest, PushBackAndStepButtonsKeepTheRigNearTheArea) {
  open();
  struct Case {
    bool snow;
    float x, z;
    const char* button;  // empty: one frame of push-back alone
    float want_x, want_z;
  };
  // Push-back moves 15 units a frame: 2415 becomes 2400, and 700, -15 becomes 715, 0 as both axes
  // are corrected at once. A step button moves 200, but at or past the bound it would cross, the
  // step goes the other way: RIGHT_ takes 7000 to 7200, yet 7300 to 7100.
  const Case cases[] = {
      {false, 2410, 1000, "", 2410, 1000},  // the summer map lets the rig rest past its upper x bound
      {false, 2415, 1000, "", 2400, 1000},
      {false, 700, -15, "", 715, 0},
      {false, 1000, 2500, "", 1000, 2485},
      {true, 7000, 2000, "RIGHT_", 7200, 2000},
      {true, 7300, 2000, "RIGHT_", 7100, 2000},
      {true, 5600, 2000, "LEFT_", 5800, 2000},
      {true, 6000, 1600, "DOWN_", 6000, 1800},
      {false, 1000, 2500, "UP_", 1000, 2300},
      {false, 2400, 1000, "RIGHT_", 2200, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.snow ? "snow " : "summer ") + c.button + " at " + std::to_string(c.x) + ", " +
                 std::to_string(c.z));
    MAP_CHANGER::CURRENT_MAP_SNOW = c.snow;
    // Each case places the rig anew, so no case depends on where the one before left it.
    put_rig(c.x, c.z);
    if (*c.button)
      click(std::string("/MAP_UI/MAP_NAV/") + c.button);
    else
      frames(1);
    EXPECT_FLOAT_EQ(rig_at().x, c.want_x);
    EXPECT_FLOAT_EQ(rig_at().z, c.want_z);
  }
  MAP_CHANGER::CURRENT_MAP_SNOW = false;
}

TEST_F(WorldMapTest, TheJoystickPansAndFindMeReturnsToTheTruck) {
  open();
  put_rig(1500, 1500);
  const engine::Vec3 start = rig_at();
  engine::set_joystick("JOYSTICK_", {1, -0.5f});
  frames(10);
  engine::set_joystick("JOYSTICK_", {0, 0});
  // A frame with the stick centred must add nothing to the distance measured below.
  frames(1);
  // Full deflection over ten frames gives 10 * 15 = 150, and half deflection the other way gives
  // -75. The tolerance covers rounding over ten additions.
  EXPECT_NEAR(rig_at().x - start.x, 150, 1e-2f) << "15 units a frame whatever the frame time";
  EXPECT_NEAR(rig_at().z - start.z, -75, 1e-2f);
  // Inside the area, so the click's frame of push-back leaves the rig over the truck.
  require("/KOVR_MAIN").transform().set_position({1729.25f, 20, 1536.45f});
  frames(1);
  click("/MAP_UI/MAP_NAV/FIND_ME");
  const engine::Vec3 truck = require("/KOVR_MAIN").transform().position();
  EXPECT_FLOAT_EQ(rig_at().x, truck.x);
  EXPECT_FLOAT_EQ(rig_at().z, truck.z);
  EXPECT_FLOAT_EQ(rig_at().y, kMapRigHeight);
}

TEST_F(WorldMapTest, AGamepadStickClicksTheStepButtons) {
  GAME::JOYSTICK_ENABLE = 1;
  open();
  put_rig(1500, 1500);
  engine::set_axis("Horizontal_JOYSTICK", 1);
  // One frame of full stick must give exactly one 200 unit step, 1500 to 1700, as a click on
  // RIGHT_ would.
  frames(1);
  engine::set_axis("Horizontal_JOYSTICK", 0);
  EXPECT_FLOAT_EQ(rig_at().x, 1700);
  engine::set_axis("Vertical_JOYSTICK", -1);
  // The wait ends on the first change in z and the axis is released at once, so exactly one step
  // is expected, 1500 to 1300.
  run_until([] { return rig_at().z < 1500; }, 300, "the next step after the stick's delay");
  engine::set_axis("Vertical_JOYSTICK", 0);
  EXPECT_FLOAT_EQ(rig_at().z, 1300);
  GAME::JOYSTICK_ENABLE = 0;
}

TEST_F(WorldMapTest, ADestinationIsPlacedByATapAfterTheGuardAndRemovedWhenTheTruckArrives) {
  open();
  EXPECT_TRUE(require<engine::Button>("/MAP_UI/MAP_NAV/MAKE_POINT").interactable);
  click("/MAP_UI/MAP_NAV/MAKE_POINT");
  // POINT_MODE runs from 0, no point, through 1, waiting for a tap, to 2, point placed.
  EXPECT_EQ(GLOBAL_MAP::POINT_MODE, 1);
  const engine::Vec2 middle{engine::screen_width() / 2.0f, engine::screen_height() / 2.0f};
  engine::set_pointer(middle);
  // The pointer stays held through the guard and until the point appears; it is released only
  // afterwards.
  engine::set_held("Mouse0", true);
  frames(10);
  EXPECT_EQ(GLOBAL_MAP::POINT_MODE, 1) << "the guard keeps the button's own tap from placing";
  run_until([] { return GLOBAL_MAP::POINT_MODE == 2; }, 200, "the point to be placed");
  engine::set_held("Mouse0", false);
  frames(1);
  // Exactly one point, although the pointer was held for many frames. ASSERT stops here otherwise,
  // as the position checks below would mean nothing.
  ASSERT_EQ(engine::find_all_with_tag("POINT_FINISH").size(), 1u);
  const engine::Vec3 point = map().vect3;
  // The camera looks straight down, so the ray through the middle of the screen meets the ground
  // below the rig.
  EXPECT_NEAR(point.x, rig_at().x, 2.0f) << "under the middle of the screen";
  EXPECT_NEAR(point.z, rig_at().z, 2.0f);
  EXPECT_FALSE(require<engine::Button>("/MAP_UI/MAP_NAV/MAKE_POINT").interactable);
  EXPECT_TRUE(require<engine::Button>("/MAP_UI/MAP_NAV/DEL_POINT").interactable);

  close();
  EXPECT_EQ(GLOBAL_MAP::POINT_MODE, 2) << "a placed point outlives the map";
  require("/KOVR_MAIN").transform().set_position(point + engine::Vec3{0, 2, 0});
  run_until([] { return engine::find_all_with_tag("POINT_FINISH").empty(); }, 120, "the truck to reach the point");
  EXPECT_EQ(GLOBAL_MAP::POINT_MODE, 0);
}

TEST_F(WorldMapTest, ClosingWhilePlacingCancelsAndDeleteRemovesEveryPoint) {
  open();
  click("/MAP_UI/MAP_NAV/MAKE_POINT");
  close();
  EXPECT_EQ(GLOBAL_MAP::POINT_MODE, 0);
  open();
  EXPECT_TRUE(require<engine::Button>("/MAP_UI/MAP_NAV/MAKE_POINT").interactable);
  // Two points are made directly, as a tap places just one, and POINT_MODE is then set to 2 by
  // hand to match them.
  engine::instantiate("POINT_FINISH", {1500, 10, 1500});
  engine::instantiate("POINT_FINISH", {1600, 10, 1500});
  GLOBAL_MAP::POINT_MODE = 2;
  frames(1);
  click("/MAP_UI/MAP_NAV/DEL_POINT");
  // Gives the removal a frame to finish before the points are counted.
  frames(1);
  EXPECT_TRUE(engine::find_all_with_tag("POINT_FINISH").empty());
  EXPECT_EQ(GLOBAL_MAP::POINT_MODE, 0);
}

TEST_F(WorldMapTest, ThePictureOfTheOpenMapShowsRoadsPlacesAndTheTruck) {
  open();
  const engine::RgbImage shot = engine::capture_screen();
  const engine::Camera& cam = camera();
  int x = 0, y = 0;
  const engine::Vec3 truck = require("/KOVR_MAIN").transform().position();
  // x and y are usable only when the projection succeeds, hence ASSERT.
  ASSERT_TRUE(engine::screen_pixel_of(cam, {truck.x, 0, truck.z}, x, y));
  EXPECT_EQ(shot.at(x, y), engine::capture_colors::kTruck);
  int places = 0;
  // This loop has to finish before the map closes: cam refers to the live camera, and the pixels
  // must be worked out with the view the picture was taken from.
  for (const RoadPlace& p : road_places()) {
    if (p.map != WorldMap::Summer || !engine::screen_pixel_of(cam, {p.x, 0, p.z}, x, y)) continue;
    ++places;
    // Compares with a pixel 60 to the side and 60 along, so no marker colour has to be assumed.
    EXPECT_NE(shot.at(x, y), shot.at(x + 60, y + 60)) << p.name << " is marked";
  }
  // Without this the loop would pass even if it had skipped each place as off screen.
  EXPECT_GE(places, 3);
  const engine::RgbImage driving = [&] {
    close();
    return engine::capture_screen();
  }();
  EXPECT_NE(driving.pixels(), shot.pixels());
}

}  // namespace
}  // namespace kovr
