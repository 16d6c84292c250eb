// The driving camera in "CARRER": the four views and their set-up, the view-change request, follow distances by
// body, frost and heat haze, the wash bay, the police light and the map switch's puzzle view.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "platform/camera_effects.h"
#include "platform/engine.h"
#include "platform/orbit_camera.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "services_garage/wash_cam_trigger.h"
#include "tests/cab_fixture.h"
#include "truck_world/map_changer.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

// Every test here runs in the loaded driving scene that the cab fixture provides and drives the
// camera through its public flags, then reads the result from the scene. The camera is looked up
// by path on each call, so no reference is kept between steps.
class VtxCameraTest : public CabFixture {
 protected:
  engine::Camera& camera() { return require<engine::Camera>("/Main Camera"); }
};

TEST_F(VtxCameraTest, ViewButtonStepsThroughTheFourViewsAndBack) {
  struct Expect {
    int mode;
    float fov;
    bool cab;
    float tint;
    const char* marker;  // where the camera sits, or none for the outside view
  };
  // Each row is the state after one more press, starting from mode 0, so the rows depend on each
  // other and must keep this order. The fourth press has to land on 0 again for the round to
  // close.
  const Expect round[] = {
      {1, 66, true, 0.65f, "/KOVR_MAIN/CAB/HOOD_CAM"},
      {2, 60, false, 0.65f, "/KOVR_MAIN/WHEEL_CAM"},
      {3, 60, false, 0.65f, "/KOVR_MAIN/CAPOT_CAM"},
      {0, 42, false, 0.95f, nullptr},
  };
  EXPECT_EQ(rig->cameraMode, 0);
  for (const Expect& e : round) {
    SCOPED_TRACE(e.mode);
    click("/UI/CANVAS/GAME_UI/UI_CANVAS2/VIEW");
    EXPECT_EQ(rig->cameraMode, e.mode);
    // This flag says only whether the view is the cab one. It is not the mode number: modes 2 and
    // 3 both read 0.
    EXPECT_EQ(VTX_Camera::camera_mod, e.cab ? 1 : 0);
    EXPECT_FLOAT_EQ(camera().field_of_view, e.fov);
    EXPECT_FLOAT_EQ(camera().near_clip, e.cab ? 0.15f : 0.35f);
    for (const char* p : {"/KOVR_MAIN/CAB/INTERIER", "/KOVR_MAIN/CAB/INTERIER1", "/KOVR_MAIN/CAB/MIRROR",
                          "/KOVR_MAIN/CAB/BACK_VIEW_CAMERA", "/UI/CANVAS/GAME_UI/UI_PLAYER/FLUID",
                          "/KOVR_MAIN/CAB/FLUID"})
      EXPECT_EQ(visible(p), e.cab) << p;
    // In the bonnet view the driver and the indicators are left unchecked. In the other three
    // views they are shown exactly when the cab interior is hidden.
    if (e.mode != 3) {
      EXPECT_EQ(visible("/KOVR_MAIN/CAB/DRIVER"), !e.cab);
      EXPECT_EQ(visible("/KOVR_MAIN/INDICATORS"), !e.cab);
    }
    EXPECT_EQ(require<engine::Renderer>("/KOVR_MAIN/CAB/SALON").shared_material()->name, e.cab ? "SALON_OFF" : "SALON_ON");
    EXPECT_FLOAT_EQ(require<engine::Image>("/UI/CANVAS/GAME_UI/UI_CANVAS2/VIEW").color.r, e.tint);
    if (e.marker) {
      EXPECT_LT(engine::distance(camera().transform().position(), engine::find_any(e.marker)->transform().position()),
                1e-3f);
    }
  }
  // Outside again: behind the truck, looking at it.
  frames(30);
  // The dot product with the truck's forward axis gives how far the truck lies ahead of the camera
  // along its own heading. A camera 11 units straight behind gives 11, while one in front of the
  // truck gives a negative number and fails.
  const engine::Vec3 to_truck = car->transform().position() - camera().transform().position();
  EXPECT_GT(engine::dot(to_truck, car->transform().forward()), 5.0f);
}

TEST_F(VtxCameraTest, RequestLeavesInsideViewsAndIsDroppedOutside) {
  // From the view on the left the request ends in the view on the right.
  const int cases[][2] = {{0, 0}, {1, 3}, {2, 0}, {3, 0}};
  // The cab does not follow the button's order here: a request moves it from 1 to 3, while the
  // button would go from 1 to 2. Views 2 and 3 return to the outside view, and the outside view
  // stays as it is.
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    view(c[0]);
    VTX_Camera::CHANGE_CAM = 1;
    frames(1);
    EXPECT_EQ(rig->cameraMode, c[1]);
    EXPECT_EQ(VTX_Camera::CHANGE_CAM, 0) << "consumed";
    // The extra frames catch a request that keeps acting. From the cab it would go to 3 in the
    // first frame and then on to 0.
    frames(3);
    EXPECT_EQ(rig->cameraMode, c[1]) << "once";
  }
}

TEST_F(VtxCameraTest, MissingMarkerAndParkingSkipViews) {
  // The button normally goes from 0 to the cab view at this marker, so without the marker the same
  // press must pass over both mode 1 and mode 2.
  engine::destroy(engine::find_any("/KOVR_MAIN/CAB/HOOD_CAM"));
  frames(1);
  click("/UI/CANVAS/GAME_UI/UI_CANVAS2/VIEW");
  EXPECT_EQ(rig->cameraMode, 3) << "no cab marker: on to the bonnet";
  click("/UI/CANVAS/GAME_UI/UI_CANVAS2/VIEW");
  EXPECT_EQ(rig->cameraMode, 0);
  rig->PARKING = true;
  click("/UI/CANVAS/GAME_UI/UI_CANVAS2/VIEW");
  EXPECT_EQ(rig->cameraMode, 2) << "parking goes straight to the wheel view";
  // The angle is local, so it is measured against the camera and holds whatever way the wheel view
  // is turned.
  EXPECT_NEAR(engine::find_any("/Main Camera/HEAVYRAIN")->transform().local_euler_angles().x, 270, 1e-3f);
}

TEST_F(VtxCameraTest, RunningOrbitCameraTakesTheViewOutOfTheCab) {
  view(1);
  // The orbit camera is switched on while the cab view is active, and a single frame must be
  // enough to move the view to the wheel.
  rig->game_object().get_component<engine::OrbitCamera>()->set_enabled(true);
  frames(1);
  EXPECT_EQ(rig->cameraMode, 2);
}

TEST_F(VtxCameraTest, FollowDistanceAndHeightByBody) {
  struct Case {
    int kuzov;
    float distance, height;
  };
  // Body 7 expects the same 20 and 2 as body 102. Bodies 0 and 1 share a distance and differ only
  // in height, so both values need checking.
  const Case cases[] = {{0, 11, 3},     {1, 11, 3.5f},   {2, 18, 5},    {3, 19, 5},   {4, 19, 5},
                        {99, 16, 7},    {100, 32, 14},   {101, 32, 35}, {102, 20, 2}, {7, 20, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kuzov);
    // The static copy trails the rig by one frame. Going from body 1 to body 2, the rig's distance
    // jumps from 11 to 18 while the copy still reads 11.
    const float before = rig->distance;
    GAME::KUZOV_SELECT = c.kuzov;
    frames(1);
    EXPECT_FLOAT_EQ(rig->distance, c.distance);
    EXPECT_FLOAT_EQ(rig->height, c.height);
    EXPECT_FLOAT_EQ(VTX_Camera::distance_, before) << "last frame's distance";
  }
  // The body changes in the same step as the panel opens, with no frame between them. The rig must
  // therefore stay at the 20 left by the last row, and reach the 18 of body 2 only after the panel
  // closes.
  GAME::KUZOV_SELECT = 2;
  GAME::BLUR_UI = true;
  const float kept = VTX_Camera::distance_;
  frames(2);
  EXPECT_FLOAT_EQ(rig->distance, 20) << "a modal panel keeps the last values";
  EXPECT_FLOAT_EQ(VTX_Camera::distance_, kept);
  GAME::BLUR_UI = false;
  frames(1);
  EXPECT_FLOAT_EQ(rig->distance, 18);
}

TEST_F(VtxCameraTest, FrostAndHeatHazeThresholds) {
  struct Case {
    bool snow;
    int temperature;
    int view;
    bool frost;
    bool haze;
  };
  // The rows sit on both sides of each limit: frost starts at -32 and not at -31, haze at 27 and
  // not at 26. Frost also needs the snow map and a view outside the cab, so -40 in the cab and -35
  // in summer show none.
  const Case cases[] = {
      {true, -32, 0, true, false},  {true, -31, 0, false, false}, {true, -40, 1, false, false},
      {false, 27, 0, false, true},  {false, 26, 0, false, false}, {false, -35, 0, false, false},
  };
  GAME::WEATHER_EFFECTS = 1;
  auto* frost = &require<engine::FrostEffect>("/Main Camera");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.temperature) + (c.snow ? " snow" : " summer") + " view " + std::to_string(c.view));
    view(c.view);
    MAP_CHANGER::CURRENT_MAP_SNOW = c.snow;
    WEATHER_CONTROL::CURRENT_TEMPERATURE = c.temperature;
    frames(1);
    EXPECT_EQ(frost->enabled(), c.frost);
    if (c.frost) {
      // The strength grows with the cold: -32 degrees gives 0.32.
      EXPECT_FLOAT_EQ(frost->amount, -c.temperature / 100.0f);
    }
    EXPECT_EQ(visible("/Main Camera/WAVES"), c.haze);
  }
}

TEST_F(VtxCameraTest, WashBayTurnsToTheCabAndPoliceLightFollowsItsFlag) {
  WASH_CAM_TRIGGER::CAM_WASH = true;
  frames(1);
  EXPECT_EQ(rig->cameraMode, 1);
  // The wash flag is still set during these frames, so a trigger that stepped the view each frame
  // would leave the cab here.
  frames(3);
  EXPECT_EQ(rig->cameraMode, 1) << "and stays there";
  WASH_CAM_TRIGGER::CAM_WASH = false;
  EXPECT_FALSE(visible("/Main Camera/POLICE_LIGHT"));
  VTX_Camera::POLICE_SIREN = true;
  frames(1);
  EXPECT_TRUE(visible("/Main Camera/POLICE_LIGHT"));
  VTX_Camera::POLICE_SIREN = false;
  frames(1);
  EXPECT_FALSE(visible("/Main Camera/POLICE_LIGHT"));
}

TEST_F(VtxCameraTest, PuzzleViewStepsOutOfTheCabBeforeTheCameraGoes) {
  const int cases[][2] = {{1, 3}, {2, 3}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    view(c[0]);
    MAP_CHANGER::PUZZLE_FOUND = true;
    frames(1);
    EXPECT_EQ(rig->cameraMode, c[1]);
    // The view changes within one frame, but the camera's switch-off is checked only after this
    // wait. The mode is therefore read first, while the camera may still be running.
    seconds(0.4);
    EXPECT_FALSE(camera().enabled());
    // Closing the puzzle must bring the camera back within a frame, and the next row needs it
    // running to set its own starting view.
    engine::find_component<MAP_CHANGER>()->CLOSE_PUZZLE();
    frames(1);
    EXPECT_TRUE(camera().enabled());
  }
}

}  // namespace
}  // namespace kovr
