// The repair stations in "CARRER": the readout, the chase and open-panel rules, the station poses with the camera
// rig off, the page buttons, the leave and the zone exit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/game.h"
#include "platform/camera_effects.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "services_garage/service_point.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/dps_service_.h"
#include "tests/repair_station_fixture.h"
#include "truck_world/damage_system.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"

namespace kovr {
namespace {

constexpr const char* kReadout = "/CTO_UI/CTO_MAIN_UI/";

void expect_near(const engine::Vec3& a, const engine::Vec3& b, float within, const char* what) {
  EXPECT_LE(engine::distance(a, b), within) << what << " at (" << a.x << ", " << a.y << ", " << a.z << ")";
}

// The difference of two headings in degrees, 0..180.
float heading_gap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

class RepairStationTest : public RepairStationFixture {
 protected:
  void SetUp() override {
    RepairStationFixture::SetUp();
    start();
  }
  engine::Color sprite(const char* station, const char* corner) {
    return require<engine::SpriteRenderer>(std::string(kCtoZones) + station + "/" + corner).color;
  }
};

// The readout in both languages: whole per cent with halves to the even neighbour, the search as yes or no.
TEST_F(RepairStationTest, ReadoutOfTheTruck) {
  open_station(CtoStation::Summer1);
  ASSERT_TRUE(visible(kCtoMain));
  struct Case {
    float condition;
    float wanted;
    const char* language;
    const char* percent;
    const char* search;
    const char* km;
    const char* litres;
  };
  const Case cases[] = {
      {0.125f, 0, "RUSSIAN", "12 %", "НЕТ", "1234 км", "87 л"},
      {0.135f, 0, "ENGLISH", "14 %", "NO", "1234 km", "87 L"},
      {0.625f, 0.01f, "RUSSIAN", "62 %", "ДА", "1234 км", "87 л"},
      {1, 1, "ENGLISH", "100 %", "YES", "1234 km", "87 L"},
      {0, 0, "ENGLISH", "0 %", "NO", "1234 km", "87 L"},
  };
  GAME::KILOMETER_ALL = 1234;
  GAME::BENZIN_CURRENT = 87;
  GAME::DTP_ALL = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    DAMAGE_SYSTEM::CAR_LEVEL = c.condition;
    DPS_SERVICE_::DPS_SEARCH_TIME = c.wanted;
    GAME::LANGUAGE = c.language;
    frames(2);
    EXPECT_EQ(text(std::string(kReadout) + "car_status_text"), c.percent);
    EXPECT_FLOAT_EQ(require<engine::Image>(std::string(kReadout) + "car_status_img").fill_amount, c.condition);
    EXPECT_EQ(text(std::string(kReadout) + "in_POLICE_SEARCH"), c.search);
    EXPECT_EQ(text(std::string(kReadout) + "Current_KM_text"), c.km);
    EXPECT_EQ(text(std::string(kReadout) + "Current_benzin_text"), c.litres);
    EXPECT_EQ(text(std::string(kReadout) + "DTP_ALL_Text"), "5");
  }
  // Another page up: the readout stays as it was.
  click("/CTO_UI/CTO_MAIN_UI/REPAIR_PAGE");
  DAMAGE_SYSTEM::CAR_LEVEL = 0.5f;
  frames(2);
  EXPECT_EQ(text(std::string(kReadout) + "car_status_text"), "0 %");
}

// A chase: the zone red, the readout frozen and no button, although the truck stands still; after it, all back.
TEST_F(RepairStationTest, ChaseTurnsTheZoneRedFreezesTheReadoutAndHidesTheButton) {
  drive_into(CtoStation::Summer2);
  EXPECT_EQ(sprite("CTO_HILLS", "SPR1"), kZoneGreen);
  DAMAGE_SYSTEM::CAR_LEVEL = 0.5f;
  frames(2);
  ASSERT_EQ(text(std::string(kReadout) + "car_status_text"), "50 %");

  DPS_PATRUL::CHASE = true;
  DAMAGE_SYSTEM::CAR_LEVEL = 0.25f;
  frames(3);
  EXPECT_LT(car->speed, 1);
  EXPECT_FALSE(visible(kCtoStop));
  for (const char* corner : {"SPR1", "SPR2", "SPR3"}) EXPECT_EQ(sprite("CTO_HILLS", corner), kZoneRed) << corner;
  EXPECT_EQ(require<engine::SpriteRenderer>(std::string(kCtoZones) + "CTO_HILLS").color, kZoneRed);
  EXPECT_EQ(text(std::string(kReadout) + "car_status_text"), "50 %");

  DPS_PATRUL::CHASE = false;
  frames(3);
  EXPECT_TRUE(visible(kCtoStop));
  EXPECT_EQ(sprite("CTO_HILLS", "SPR3"), kZoneGreen);
  EXPECT_EQ(text(std::string(kReadout) + "car_status_text"), "25 %");
}

// With the panel open the button never shows, even with the flag down.
TEST_F(RepairStationTest, NoButtonWhileThePanelIsOpen) {
  open_station(CtoStation::Summer1);
  CTO_SERVICE::V_CTO = 0;
  frames(60);
  EXPECT_FALSE(visible(kCtoStop));
  require(kCtoPanel).set_active(false);
  frames(3);
  EXPECT_TRUE(visible(kCtoStop));
}

// Each summer station: the flags by its zone, the truck and the camera at its pose with the rig off while the panel
// is open; leaving gives the rig back and keeps the flag until the truck leaves the zone.
TEST_F(RepairStationTest, EachSummerStationHoldsTheTruckAndTheCameraAtItsPose) {
  struct Case {
    CtoStation station;
    const char* zone;
    bool cto1, cto2, cto3;
    int hour;
    const char* language;
    const char* greeting;
  };
  const Case cases[] = {
      {CtoStation::Summer1, "CTO_OZERSK", true, false, false, 9, "RUSSIAN",
       "Доброе утро! Станция Технического Обслуживания в вашем распоряжении!"},
      {CtoStation::Summer2, "CTO_HILLS", false, true, false, 14, "ENGLISH",
       "Good day! The Technical Service Station is at your disposal!"},
      {CtoStation::Summer3, "CTO_BEACH", false, false, true, 21, "RUSSIAN",
       "Добрый вечер! Станция Технического Обслуживания в вашем распоряжении!"},
  };
  auto& cam = require("/Main Camera");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    const StationPose& pose = of_station(cto_station_poses(), c.station);
    drive_into(c.station);
    EXPECT_EQ(CTO_SERVICE::CTO_1_, c.cto1);
    EXPECT_EQ(CTO_SERVICE::CTO_2_, c.cto2);
    EXPECT_EQ(CTO_SERVICE::CTO_3_, c.cto3);

    SKY_TIME_MODULE::GAME_HOUR = c.hour;
    GAME::LANGUAGE = c.language;
    click(kCtoStop);
    EXPECT_EQ(CTO_SERVICE::V_CTO, 1);
    EXPECT_TRUE(GAME::BLUR_UI);
    EXPECT_TRUE(visible(kCtoPanel));
    EXPECT_TRUE(visible(kCtoMain));
    EXPECT_FALSE(visible(kCtoRepair));
    EXPECT_FALSE(visible(kServiceHud));
    EXPECT_FALSE(car->engineRunning);
    EXPECT_FALSE(require<VTX_Camera>("/Main Camera").enabled());
    EXPECT_EQ(text("/CTO_UI/WELCOME_TEXT"), c.greeting);
    frames(120);
    // The truck stands on the yard where it was put, the camera stays where the station put it.
    expect_near(truck->transform().position(), pose.truck, 0.15f, "the truck");
    EXPECT_LT(heading_gap(truck->transform().euler_angles().y, std::fmod(pose.truck_yaw, 360.0f)), 1.0f);
    expect_near(cam.transform().position(), pose.camera.position, 0.001f, "the camera");
    EXPECT_LT(engine::angle_between(cam.transform().rotation(), engine::Quat::euler(pose.camera.rotation)), 0.01f);

    click("/CTO_UI/CTO_MAIN_UI/QUIT_");
    EXPECT_TRUE(require<VTX_Camera>("/Main Camera").enabled());
    EXPECT_FALSE(visible(kCtoPanel));
    EXPECT_TRUE(visible(kServiceEngineRun));
    EXPECT_TRUE(GAME::SAVE_GAME);
    EXPECT_FALSE(GAME::BLUR_UI);
    EXPECT_FLOAT_EQ(car->handbrakeInput, 0);
    frames(10);
    EXPECT_EQ(CTO_SERVICE::V_CTO, 1);
    EXPECT_FALSE(visible(kCtoStop)) << "one visit, one service";
    EXPECT_FALSE(car->engineRunning) << "until started from the engine-run panel";

    // Out of the zone: the flag is down and the sprites white; the station flags stay.
    truck->transform().set_position(pose.truck + engine::Vec3{60, 2, 0});
    frames(3);
    EXPECT_EQ(CTO_SERVICE::V_CTO, 0);
    EXPECT_EQ(sprite(c.zone, "SPR2"), kZoneLeft);
    EXPECT_EQ(CTO_SERVICE::CTO_1_, c.cto1);
    click("/UI/CANVAS/ENGINE_RUN/START");
    run_until([] { return visible(kServiceHud); }, 400, "the engine start");
  }
}

// Another body leaving the zone does not end the visit: only the truck's own exit does.
TEST_F(RepairStationTest, OnlyTheTruckLeavingClearsTheFlag) {
  open_station(CtoStation::Summer3);
  click("/CTO_UI/CTO_MAIN_UI/QUIT_");
  auto& other = engine::create_object("OTHER_CAR");
  other.add_component<engine::Rigidbody>();
  other.add_component<engine::BoxCollider>(engine::Vec3{1.8f, 1.4f, 4});
  const engine::Vec3 side = truck->transform().right() * 4.0f + engine::Vec3{0, 1, 0};
  other.transform().set_position(truck->transform().position() + side);
  frames(3);
  other.transform().set_position(truck->transform().position() + side * 20.0f);
  frames(3);
  EXPECT_EQ(CTO_SERVICE::V_CTO, 1);
  EXPECT_FALSE(visible(kCtoStop));
}

// The page buttons: one page at a time, and each page's way back to the main page brings the blur back.
TEST_F(RepairStationTest, PageButtons) {
  open_station(CtoStation::Summer1);
  struct Case {
    const char* button;
    const char* page;
    const char* back;
  };
  const Case cases[] = {
      {"REPAIR_PAGE", kCtoRepair, "/OTMENA_BUTTON"},
      {"COLORS_PAGE", "/CTO_UI/CTO_COLORS_UI", "/BACK"},
      {"UPGARDE_PAGE", "/CTO_UI/CTO_UPGRADE_UI", "/BACK"},
      {"ACCSES_PAGE", "/CTO_UI/CTO_ACCSES_UI", "/BACK"},
  };
  auto& blur = require<engine::BlurEffect>("/Main Camera");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    click(std::string(kCtoMain) + "/" + c.button);
    EXPECT_FALSE(visible(kCtoMain));
    EXPECT_TRUE(visible(c.page));
    blur.set_enabled(false);
    click(std::string(c.page) + c.back);
    EXPECT_TRUE(visible(kCtoMain));
    EXPECT_FALSE(visible(c.page));
    EXPECT_TRUE(blur.enabled());
  }
  // The colours page takes the blur away; the record brings it back each frame until that page keeps it off.
  zone("CTO_OZERSK").COLORS_PAGE();
  EXPECT_FALSE(blur.enabled());
}

// A visit no exit ended (a reload at the station) does not hold the station shut in the next scene.
TEST_F(RepairStationTest, AStationOpensAgainAfterASceneLoadAtThePanel) {
  open_station(CtoStation::Summer1);
  ASSERT_EQ(CTO_SERVICE::V_CTO, 1);
  start();
  EXPECT_EQ(CTO_SERVICE::V_CTO, 0);
  drive_into(CtoStation::Summer1);
  EXPECT_TRUE(visible(kCtoStop));
}

class SnowRepairStationTest : public RepairStationFixture {};

// On the snow map the truck and the camera end at the snow pose, whatever summer station was approached before.
TEST_F(SnowRepairStationTest, SnowPoseWinsOverAnEarlierSummerStation) {
  CTO_SERVICE::CTO_1_ = true;
  start(true);
  ASSERT_TRUE(MAP_CHANGER::CURRENT_MAP_SNOW);
  const StationPose& pose = of_station(cto_station_poses(), CtoStation::Snow);
  drive_into(CtoStation::Snow);
  SKY_TIME_MODULE::GAME_HOUR = 3;
  GAME::LANGUAGE = "ENGLISH";
  click(kCtoStop);
  EXPECT_TRUE(CTO_SERVICE::CTO_1_) << "the snow zone sets no summer flag";
  EXPECT_EQ(text("/CTO_UI/WELCOME_TEXT"), "Good night! The Technical Service Station is at your disposal!");
  frames(120);
  expect_near(truck->transform().position(), pose.truck, 0.15f, "the truck");
  EXPECT_LT(heading_gap(truck->transform().euler_angles().y, 90), 1.0f);
  expect_near(require("/Main Camera").transform().position(), pose.camera.position, 0.001f, "the camera");
}

}  // namespace
}  // namespace kovr
