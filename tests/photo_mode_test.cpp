// Photo mode from the pause panel, the shot into the gallery, and the rendered screen the shot is made of.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/game.h"
#include "core/time_scales.h"
#include "platform/camera_effects.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gallery.h"
#include "platform/image.h"
#include "platform/orbit_camera.h"
#include "platform/platform_settings.h"
#include "platform/rendering.h"
#include "platform/screen_capture.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "platform/wall_clock.h"
#include "services_garage/wash_cam_trigger.h"
#include "tests/support/game_fixture.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/truck_placement_data.h"

namespace kovr {
namespace {

// Whether a rendered pixel is a shaded and hazed copy of `base`: the channels keep their proportions.
bool looks_like(engine::Rgb p, engine::Rgb base) {
  // Dividing by the brightest channel cancels shade, and the added 1 keeps a black pixel from
  // dividing by 0. With base 200, 100, 50 and pixel 100, 50, 25, red gives 100/101 against 200/201
  // and green 50/101 against 100/201, so both agree well within 0.12.
  const float top = std::max({p.r, p.g, p.b}) + 1.0f, base_top = std::max({base.r, base.g, base.b}) + 1.0f;
  auto near = [&](std::uint8_t a, std::uint8_t b) { return std::fabs(a / top - b / base_top) < 0.12f; };
  return near(p.r, base.r) && near(p.g, base.g) && near(p.b, base.b);
}

// Each test starts in the driving scene with the pause page already open. The helpers look their
// component up by path on every call, so nothing but the game pointer is kept between steps.
class PhotoModeTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    boot("CARRER");
    seconds(1);
    game = at<GAME>("/GAME_MANAGMENT");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use game
    // without checking it again.
    ASSERT_NE(game, nullptr);
    click("/UI/CANVAS/PAUSE_BUTTON");
    ASSERT_TRUE(visible("/PAUSE_UI/PAUSE_MAIN"));
  }

  engine::HueSaturationEffect* hsv() { return at<engine::HueSaturationEffect>("/Main Camera"); }
  engine::OrbitCamera* orbit() { return at<engine::OrbitCamera>("/Main Camera"); }
  engine::Light* light(const char* name) { return at<engine::Light>(std::string("/KOVR_MAIN/") + name); }

  GAME* game = nullptr;
};

TEST_F(PhotoModeTest, EnteringSwapsThePausePageForThePhotoControlsAndFreesTheCamera) {
  auto* car = at<engine::VehicleController>("/KOVR_MAIN");
  ASSERT_NE(car, nullptr);
  for (bool beams : {false, true}) {
    SCOPED_TRACE(beams);
    car->lowBeamHeadLightsOn = beams;
    // Switched off beforehand, so in the pass with beams on, a lit lamp can only come from
    // entering photo mode.
    light("LIGHT1")->set_enabled(false);
    click("/PAUSE_UI/PAUSE_MAIN/PHOTO");
    EXPECT_FALSE(visible("/PAUSE_UI/PAUSE_MAIN"));
    EXPECT_TRUE(visible("/PAUSE_UI/PHOTO_MODE1/EXIT"));
    EXPECT_TRUE(visible("/PAUSE_UI/PHOTO_MODE2/SHOT"));
    EXPECT_TRUE(orbit()->enabled());
    EXPECT_FALSE(at<engine::BlurEffect>("/Main Camera")->enabled());
    EXPECT_TRUE(hsv()->enabled());
    EXPECT_EQ(hsv()->saturation, 0);
    EXPECT_FLOAT_EQ(engine::time_scale(), kPausedTimeScale) << "the world stays paused";
    EXPECT_EQ(light("LIGHT1")->enabled(), beams) << "the headlight shines only when a beam is on";
    EXPECT_EQ(light("LIGHT2")->flare, game->FLARE);
    // The lamp is moved along its local z for the photo; leaving puts it back at 1.93, which the
    // slider test checks.
    EXPECT_FLOAT_EQ(light("LIGHT1")->transform().local_position().z, 3.55f);
    EXPECT_FLOAT_EQ(engine::flare_fade_speed(), 6000);
    EXPECT_TRUE(visible("/PHOTO_MODE_COLLIDER"));
    for (const char* c : {"COLLIDER1", "COLLIDER2", "COLLIDER3"}) EXPECT_FALSE(visible(std::string("/CAMERA_COLLIDERS/") + c));
    // The next pass clicks PHOTO on the pause page again, so this exit has to bring that page
    // back.
    click("/PAUSE_UI/PHOTO_MODE1/EXIT");
    EXPECT_FALSE(visible("/PHOTO_MODE_COLLIDER"));
    for (const char* c : {"COLLIDER1", "COLLIDER2", "COLLIDER3"}) EXPECT_TRUE(visible(std::string("/CAMERA_COLLIDERS/") + c));
  }
}

TEST_F(PhotoModeTest, RefusedWhileTheCarWashCameraIsOn) {
  // The flag alone decides the refusal: no wash scene is set up, and the click must leave the
  // pause page as it was.
  WASH_CAM_TRIGGER::CAM_WASH = true;
  click("/PAUSE_UI/PAUSE_MAIN/PHOTO");
  EXPECT_TRUE(visible("/PAUSE_UI/PAUSE_MAIN"));
  EXPECT_FALSE(visible("/PAUSE_UI/PHOTO_MODE2"));
}

TEST_F(PhotoModeTest, SlidersTintAndLeavingRestoresThePauseGreyWhateverTheyShowed) {
  click("/PAUSE_UI/PAUSE_MAIN/PHOTO");
  // Cleared first, so that finding it set afterwards proves the slider's change raised it.
  engine::OrbitCamera::BUSY = false;
  at<engine::Slider>("/PAUSE_UI/PHOTO_MODE2/HUE")->set_value(90);
  EXPECT_TRUE(engine::OrbitCamera::BUSY) << "the slider's drag does not turn the camera";
  at<engine::Slider>("/PAUSE_UI/PHOTO_MODE2/SAT")->set_value(40);
  at<engine::Slider>("/PAUSE_UI/PHOTO_MODE2/BRIGHT")->set_value(-20);
  EXPECT_EQ(game->HUE_, 90);
  EXPECT_EQ(hsv()->hue, 90);
  EXPECT_EQ(hsv()->saturation, 40);
  EXPECT_EQ(hsv()->value, -20);
  EXPECT_TRUE(hsv()->changed);
  // Reset has to move the slider handles as well as the effect; one check looks at each side.
  click("/PAUSE_UI/PHOTO_MODE2/RESET");
  EXPECT_EQ(at<engine::Slider>("/PAUSE_UI/PHOTO_MODE2/SAT")->value(), 0);
  EXPECT_EQ(hsv()->hue, 0);

  // A strong tint is left standing on purpose, so leaving has something to undo. The effect must
  // go to the pause page's -100 while the game's own slider value returns to 0, so the two differ
  // after the exit.
  at<engine::Slider>("/PAUSE_UI/PHOTO_MODE2/SAT")->set_value(70);
  press("BACK");
  EXPECT_TRUE(visible("/PAUSE_UI/PAUSE_MAIN")) << "the back key leaves photo mode";
  EXPECT_FALSE(visible("/PAUSE_UI/PHOTO_MODE2"));
  EXPECT_EQ(hsv()->saturation, -100);
  EXPECT_EQ(game->SAT_, 0);
  EXPECT_FALSE(orbit()->enabled());
  EXPECT_FLOAT_EQ(light("LIGHT1")->transform().local_position().z, 1.93f);
  EXPECT_FALSE(light("LIGHT1")->enabled());
}

TEST_F(PhotoModeTest, FastForwardRunsTheWorldForAMomentThenPausesAgain) {
  click("/PAUSE_UI/PAUSE_MAIN/PHOTO");
  click("/PAUSE_UI/PHOTO_MODE1/PEREMOTKA");
  EXPECT_FLOAT_EQ(engine::time_scale(), 0.8f);
  // Two short waits bracket the run's end: still at 0.8 after 0.1 s, paused again by 0.2 s.
  seconds(0.1);
  EXPECT_FLOAT_EQ(engine::time_scale(), 0.8f);
  seconds(0.1);
  EXPECT_FLOAT_EQ(engine::time_scale(), kPausedTimeScale);
}

TEST_F(PhotoModeTest, FileNameFollowsTheGalleryPattern) {
  // The {0} stays in the name as plain text here; the gallery puts a counter there when it saves.
  // Single digits are padded, so month 5 becomes 05 and second 9 becomes 09.
  EXPECT_EQ(screenshot_file_name("P", {2024, 5, 5, 14, 3, 9}), "PDVT_KOVR{0}_2024-05-05_14-03-09.png");
}

TEST_F(PhotoModeTest, ShotSavesThePictureIntoTheGalleryAndShowsIt) {
  click("/PAUSE_UI/PAUSE_MAIN/PHOTO");
  // A fixed clock makes the file name predictable down to the second.
  engine::set_now({2024, 5, 5, 14, 3, 9});
  click("/PAUSE_UI/PHOTO_MODE2/SHOT");
  EXPECT_FALSE(visible("/PAUSE_UI/PHOTO_MODE2/SHOT")) << "the buttons stay out of the picture";
  EXPECT_FALSE(visible("/PAUSE_UI/PHOTO_MODE2/SHOT2"));
  // A shot in progress finishes though photo mode is left.
  click("/PAUSE_UI/PHOTO_MODE1/EXIT");
  seconds(0.45);
  // Fatal, because front() below needs at least one entry.
  ASSERT_EQ(engine::gallery::saves().size(), 1u);
  const auto& save = engine::gallery::saves().front();
  EXPECT_EQ(save.album, "KOVR_Gallery");
  EXPECT_EQ(save.file_name, "KOVRDVT_KOVR{0}_2024-05-05_14-03-09.png");
  ASSERT_TRUE(save.success);
  EXPECT_EQ(save.path, (data_folder() / "gallery/KOVR_Gallery/KOVRDVT_KOVR1_2024-05-05_14-03-09.png").string());
  EXPECT_EQ(engine::gallery::opened_paths(), std::vector<std::string>{save.path});
  // The page around the notice was closed by the exit above, so the notice's own flag is read
  // rather than its visibility on screen.
  EXPECT_TRUE(require("/PAUSE_UI/PHOTO_MODE2/SHOT_MESSAGE").active_self()) << "the notice is up";

  std::string error;
  const auto bytes = engine::files::read_all_bytes(save.path, error);
  ASSERT_TRUE(bytes) << error;
  const auto picture = engine::decode_png(*bytes, error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width(), engine::screen_width());
  EXPECT_EQ(picture->height(), engine::screen_height());

  // A second shot in the same second keeps the first.
  const std::string first = save.path;
  // The same time again makes both names equal but for the counter, which must step from 1 to 2
  // instead of overwriting the first file.
  engine::set_now({2024, 5, 5, 14, 3, 9});
  click("/PAUSE_UI/PAUSE_MAIN/PHOTO");
  click("/PAUSE_UI/PHOTO_MODE2/SHOT");
  seconds(0.45);
  ASSERT_EQ(engine::gallery::saves().size(), 2u);
  EXPECT_EQ(engine::gallery::saves().back().path,
            (data_folder() / "gallery/KOVR_Gallery/KOVRDVT_KOVR2_2024-05-05_14-03-09.png").string());
  EXPECT_TRUE(engine::files::exists(first));
}

// The notice used to show before the gallery answered, so a failed save read as saved.
TEST_F(PhotoModeTest, FailedSaveShowsNoNoticeAndOpensNothing) {
  click("/PAUSE_UI/PAUSE_MAIN/PHOTO");
  std::string error;
  // The gallery is made unwritable before the shot, so the attempt itself runs and is still
  // listed, with success false.
  ASSERT_TRUE(engine::set_platform_setting("gallery_writable", false, error)) << error;
  click("/PAUSE_UI/PHOTO_MODE2/SHOT");
  seconds(0.5);
  ASSERT_EQ(engine::gallery::saves().size(), 1u);
  EXPECT_FALSE(engine::gallery::saves().front().success);
  EXPECT_FALSE(visible("/PAUSE_UI/PHOTO_MODE2/SHOT_MESSAGE"));
  EXPECT_TRUE(engine::gallery::opened_paths().empty());
  EXPECT_TRUE(visible("/PAUSE_UI/PHOTO_MODE2/SHOT")) << "the buttons come back";
}

class ScreenCaptureTest : public GameFixture {};

// The truck starts 60 m short of the wall ahead of the home pose, facing it.
TEST_F(ScreenCaptureTest, FirstFrameShowsTheTruckAndTheWallAhead) {
  boot();
  const TruckPose& home = kHomePose;
  const engine::Quat facing = engine::Quat::euler(0, home.heading, 0);
  // The start lies 340 m from the home pose along its heading; with 60 m left to the wall, the
  // wall stands 400 m out.
  const engine::Vec3 start = engine::Vec3{home.x, 0, home.z} + facing * engine::Vec3::forward() * 340.0f;
  const TerrainLayout& L = kCarrerTerrain;
  auto& keys = engine::stored_settings();
  keys.set_int("ZADANIE_0", 1);
  keys.set_int("START_POSITION", 2);
  keys.set_float("POS_X", start.x);
  // The height lookup takes coordinates relative to the terrain's origin and gives a height above
  // its base, hence the subtractions and the added base_y. The last 0.5 starts the truck just
  // above the ground. These keys must be stored before the scene loads.
  keys.set_float("POS_Y", L.base_y + carrer_terrain_data().height_at_local(start.x - L.origin_x, start.z - L.origin_z) + 0.5f);
  keys.set_float("POS_Z", start.z);
  keys.set_float("ROT", home.heading);
  ASSERT_TRUE(session().load("CARRER").ok);
  frames(1);

  const engine::Camera* cam = engine::main_camera();
  ASSERT_NE(cam, nullptr);
  const engine::RgbImage image = engine::capture_screen();
  ASSERT_EQ(image.width(), engine::screen_width());
  ASSERT_EQ(image.height(), engine::screen_height());

  engine::GameObject* body = engine::find_any("/KOVR_MAIN/BODY");
  engine::GameObject* wall = engine::find_any("/BUILDING_WALL");
  ASSERT_TRUE(body && wall);
  int tx = 0, ty = 0, wx = 0, wy = 0;
  // Both projections must succeed before their pixels are read, as the coordinates are only
  // placeholders until then.
  ASSERT_TRUE(engine::screen_pixel_of(*cam, body->transform().position(), tx, ty));
  ASSERT_TRUE(engine::screen_pixel_of(*cam, wall->transform().position(), wx, wy));
  // Picture rows count from the top, so a smaller y is higher up.
  EXPECT_LT(wy, ty) << "the wall is further up the picture, beyond the truck";
  EXPECT_TRUE(looks_like(image.at(tx, ty), engine::capture_colors::kTruck));
  EXPECT_TRUE(looks_like(image.at(wx, wy), engine::capture_colors::kStatic));
  EXPECT_FALSE(looks_like(image.at(wx, image.height() - 5), engine::capture_colors::kTruck)) << "ground below";
  // Setting this variable to a file path keeps the picture for viewing; without it nothing is
  // written, and the test's verdict is the same either way.
  if (const char* out = std::getenv("KOVR_TEST_PICTURE")) {
    std::string error;
    const auto png = engine::encode_png(image, error);
    engine::files::write_all_bytes(out, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
  }
}

TEST_F(ScreenCaptureTest, WidgetsAreLabelledBoxesAndThePictureSurvivesPng) {
  boot();
  const engine::RgbImage image = engine::capture_screen();
  // The menu has no main camera looking at a world: its widgets over black.
  int lit = 0;
  // A default Rgb is black, so this counts the pixels of row 10 that something was drawn on.
  for (int x = 0; x < image.width(); ++x) lit += !(image.at(x, 10) == engine::Rgb{});
  EXPECT_GT(lit, 10) << "a row of widget boxes along the top";
  std::string error;
  const auto png = engine::encode_png(image, error);
  ASSERT_FALSE(png.empty()) << error;
  // The size is passed along because PNG data holds zero bytes, which would cut a plain C string
  // short.
  const auto back = engine::decode_png(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
  ASSERT_TRUE(back) << error;
  // PNG is lossless, so the pixels must match exactly, with no tolerance.
  EXPECT_EQ(back->pixels(), image.pixels());
  // Input that is no PNG must give an empty result and a filled error message, not a blank
  // picture.
  EXPECT_FALSE(engine::decode_png("not a picture", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace kovr
