// The destination's markers through the driving scene: on-screen and edge placement against the camera's projection, both off-screen styles, the cadence of the texts and the modal panel.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "platform/orbit_camera.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/waypoints.h"
#include "tests/support/game_fixture.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/waypoint_widgets.h"

namespace kovr {
namespace {

// The tests place the camera and the target themselves, run a frame, and compare the marker
// widgets with the camera's own projection. Widget positions are fractions of the screen from 0 to
// 1, so pixel sizes are converted before they are compared.
class WaypointWidgetsTest : public GameFixture {
 protected:
  // The order matters: the base set-up and the stored first-launch key come before the scene load,
  // the camera drivers are switched off once the scene exists, and the destination is created
  // last, followed by a frame for its widgets to appear.
  void SetUp() override {
    GameFixture::SetUp();
    engine::stored_settings().set_int("FIRST_LAUNCH", 1);
    engine::load_scene("CARRER");
    frames(3);
    // The tests pose the camera themselves.
    require<engine::OrbitCamera>("/Main Camera").set_enabled(false);
    // Both drivers have to be off, or the frame run inside pose() could move the camera away from
    // where the test put it.
    require<VTX_Camera>("/Main Camera").set_enabled(false);
    engine::instantiate("POINT_FINISH", {0, 0, 0});
    frames(1);
  }
  static engine::Camera& camera() { return require<engine::Camera>("/Main Camera"); }
  static engine::WaypointSettings& settings() { return require<engine::WaypointSettings>("/WAYPOINT_SETTINGS"); }
  // This takes the first object with the tag and needs at least one to exist, so it must not be
  // called after the destination is destroyed.
  static engine::GameObject& point() { return *engine::find_all_with_tag("POINT_FINISH").front(); }
  static engine::Vec3 on_at() { return require("/WAYPOINT_UI/POINT_ON_SCREEN").transform().local_position(); }
  static engine::Vec3 off_at() { return require("/WAYPOINT_UI/POINT_OFF_SCREEN").transform().local_position(); }
  static bool on_shown() { return visible("/WAYPOINT_UI/POINT_ON_SCREEN/ICON"); }
  static bool off_shown() { return visible("/WAYPOINT_UI/POINT_OFF_SCREEN/ARROW"); }
  // The camera at a pose, the target at an offset in the camera's own axes.
  void pose(const engine::Vec3& eye, float yaw, float pitch, const engine::Vec3& offset) {
    engine::GameObject& cam = require("/Main Camera");
    cam.transform().set_position_and_rotation(eye, engine::Quat::euler(pitch, yaw, 0));
    const engine::Transform& t = cam.transform();
    // The offset is laid along the camera's right, up and forward axes after it has been turned. A
    // negative z therefore puts the target behind the camera at any yaw or pitch.
    point().transform().set_position(eye + t.right() * offset.x + t.up() * offset.y + t.forward() * offset.z);
    frames(1);
  }
  static engine::Vec3 projected(const engine::Vec3& world) {
    const engine::Vec3 s = camera().world_to_screen_point(world);
    // Pixels become fractions of the screen, which is what the widgets use. The depth in z is
    // passed on undivided.
    return {s.x / static_cast<float>(camera().pixel_width()), s.y / static_cast<float>(camera().pixel_height()), s.z};
  }
  // The widgets are compared with this marker's position, not with the root that pose() moves.
  static engine::Vec3 target() { return require("/POINT/POINT_POS").transform().position(); }
};

TEST_F(WaypointWidgetsTest, InViewTheMarkerFollowsTheProjectionAndTheEdgeArrowHides) {
  const struct {
    engine::Vec3 eye;
    float yaw, pitch;
    engine::Vec3 offset;
  } poses[] = {
      {{1500, 40, 1500}, 0, 0, {0, 0, 100}},
      {{1700, 60, 1200}, 135, 20, {30, -10, 200}},
      {{2000, 30, 900}, 270, -10, {-40, 20, 300}},
  };
  // The poses mix yaw, pitch and sideways offsets, so a marker that ignored the camera's rotation
  // could match at most the first one.
  for (const auto& c : poses) {
    SCOPED_TRACE("yaw " + std::to_string(c.yaw));
    pose(c.eye, c.yaw, c.pitch, c.offset);
    const engine::Vec3 want = projected(target());
    EXPECT_NEAR(on_at().x, want.x, 1e-4f);
    EXPECT_NEAR(on_at().y, want.y, 1e-4f);
    EXPECT_TRUE(on_shown());
    EXPECT_FALSE(off_shown());
  }
}

TEST_F(WaypointWidgetsTest, ClampHoldsTheArrowAtTheEdgeAndMirrorsTargetsBehind) {
  settings().off_screen_style = engine::OffScreenStyle::Clamp;
  // The margin is set in pixels. A margin of 50 on a screen 1000 wide would give 0.05, so the
  // marker's x would stay between 0.05 and 0.95.
  const float mx = settings().safe_margin / static_cast<float>(camera().pixel_width());
  // Far to the right in front: at the right edge, level with the projection, the arrow turned right.
  pose({1500, 40, 1500}, 30, 0, {500, 0, 100});
  EXPECT_FALSE(on_shown());
  EXPECT_TRUE(off_shown());
  EXPECT_NEAR(off_at().x, 1 - mx, 1e-4f);
  EXPECT_NEAR(off_at().y, projected(target()).y, 1e-4f);
  EXPECT_NEAR(require<RotatableGUITexture>("/WAYPOINT_UI/POINT_OFF_SCREEN/ARROW").m_Rotation, 90, 1e-2f);

  // Behind and to the right: the projection lands on the left, the marker on the right.
  pose({1500, 40, 1500}, 30, 0, {60, 0, -100});
  // The check below means something only if the raw projection falls on the wrong side, so the
  // test stops here if it does not.
  ASSERT_LT(projected(target()).x, 0.5f) << "the camera's projection of a point behind is mirrored";
  EXPECT_FALSE(on_shown());
  EXPECT_TRUE(off_shown());
  EXPECT_GT(off_at().x, 0.5f);
  // The projected x is clamped and then mirrored. A projection of 0.2 puts the marker at 0.8, and
  // one far off the left edge ends at the right margin.
  EXPECT_NEAR(off_at().x, 1 - std::clamp(projected(target()).x, mx, 1 - mx), 1e-4f);

  // Straight behind: the middle, mirrored onto itself.
  pose({1500, 40, 1500}, 30, 0, {0, 0, -100});
  EXPECT_FALSE(on_shown());
  EXPECT_TRUE(off_shown());
  // The projection of this point is the middle of the screen, where 1 - 0.5 is 0.5 again. Its x
  // alone looks on screen, so only its depth can tell that the edge arrow is needed.
  EXPECT_NEAR(off_at().x, 0.5f, 1e-3f);
}

TEST_F(WaypointWidgetsTest, CompassKeepsItsRingRoundInPixels) {
  settings().off_screen_style = engine::OffScreenStyle::Compass;
  const float r = settings().compass_size;
  // On a square screen a ring measured in fractions would pass as well. With 1500 by 1000 pixels,
  // a radius of 150 is 0.1 across but 0.15 up, so the two axes have to be scaled separately.
  ASSERT_GT(camera().aspect(), 1.5f) << "the test screen is wider than high";
  // The target is 400 to the side and only 1 ahead, which keeps it in front of the camera but far
  // out of view.
  pose({1500, 40, 1500}, 0, 0, {400, 0, 1});  // right
  EXPECT_NEAR((off_at().x - 0.5f) * static_cast<float>(camera().pixel_width()), r, 0.5f);
  EXPECT_NEAR(off_at().y, 0.5f, 1e-3f);
  pose({1500, 40, 1500}, 0, 0, {0, 400, 1});  // above
  EXPECT_NEAR((off_at().y - 0.5f) * static_cast<float>(camera().pixel_height()), r, 0.5f);
  EXPECT_NEAR(off_at().x, 0.5f, 1e-3f);
}

TEST_F(WaypointWidgetsTest, TextsRefreshOnTheCadenceAndReadInKilometres) {
  EXPECT_EQ(distance_text(0), "0 km");
  // Metres are rounded to the nearest kilometre: 1499 is just short of the half and gives 1, while
  // further down 2600 reads as 3 km and 900 as 1 km.
  EXPECT_EQ(distance_text(1499), "1 km");
  EXPECT_EQ(distance_text(123456), "123 km");
  // This many metres is beyond a signed 32-bit integer, so the conversion must not pass through
  // one before dividing. The float holds 2345678080, which still rounds to the same kilometre.
  EXPECT_EQ(distance_text(2'345'678'000.0f), "2,345,678 km");

  const engine::Vec3 truck = require("/KOVR_MAIN").transform().position();
  point().transform().set_position(truck + engine::Vec3{0, 0, 2600});
  run_until([] { return require<engine::Text>("/WAYPOINT_UI/POINT_ON_SCREEN/DISTANCE").text == "3 km"; }, 10,
            "the distance text within the fast cadence");
  EXPECT_EQ(require<engine::Text>("/WAYPOINT_UI/POINT_ON_SCREEN/LABEL").text, "Destination");
  frames(120);  // past the first second: every 100th frame
  point().transform().set_position(truck + engine::Vec3{0, 0, 900});
  // The counter goes up each time the condition is tested. A count above 1 proves that the old
  // text was still there at the first test.
  int frames_to_refresh = 0;
  run_until([&] {
    ++frames_to_refresh;
    return require<engine::Text>("/WAYPOINT_UI/POINT_ON_SCREEN/DISTANCE").text == "1 km";
  }, 110, "the slow refresh");
  EXPECT_GT(frames_to_refresh, 1) << "the text waits for the slow cadence";
}

TEST_F(WaypointWidgetsTest, AModalPanelHidesTheArrowAndTheWidgetsGoWithTheirPoint) {
  // The target is behind the camera, so the arrow is on to begin with and its hiding can be put
  // down to the panel.
  pose({1500, 40, 1500}, 0, 0, {0, 0, -100});
  auto& arrow = require<RotatableGUITexture>("/WAYPOINT_UI/POINT_OFF_SCREEN/ARROW");
  EXPECT_TRUE(arrow.enabled());
  GAME::BLUR_UI = true;
  frames(1);
  EXPECT_FALSE(arrow.enabled());
  // The panel is closed before the destination goes, so the widgets' removal is tested on its own.
  // The arrow reference must not be used after that.
  GAME::BLUR_UI = false;
  engine::destroy(&point());
  frames(2);
  // The lookup is by path and accepts nothing found, because the widget objects themselves must be
  // gone and not merely hidden.
  EXPECT_EQ(engine::find_path("/WAYPOINT_UI/POINT_ON_SCREEN"), nullptr);
  EXPECT_EQ(engine::find_path("/WAYPOINT_UI/POINT_OFF_SCREEN"), nullptr);
}

}  // namespace
}  // namespace kovr
