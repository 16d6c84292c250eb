// The truck's stored purchases at the driving scene's start and after a purchase: controller settings, equipment, accessories, paint, skins, rust and horn.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "services_garage/skin_.h"
#include "tests/support/game_fixture.h"
#include "truck_world/damage_system.h"
#include "truck_world/peregrev.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

engine::StoredSettings& keys() { return engine::stored_settings(); }

class TruckLooksTest : public GameFixture {
 protected:
  void load() {
    keys().set_int("ZADANIE_0", 1);
    keys().set_int("START_POSITION", 1);
    ASSERT_TRUE(session().load("CARRER").ok);
    weather = engine::find_component<WEATHER_CONTROL>();
    car = at<engine::VehicleController>("/KOVR_MAIN");
    ASSERT_TRUE(weather && car);
  }
  void set_levels(int engine_level, int brake, int control, int aero, int wheels) {
    keys().set_int("ENGINE_LEVEL", engine_level);
    keys().set_int("BRAKE_LEVEL", brake);
    keys().set_int("CONTROL_LEVEL", control);
    keys().set_int("AERO_LEVEL", aero);
    keys().set_int("WHEELS_TYPE", wheels);
  }
  float assist() const { return car->steeringHelper ? car->steerHelperLinearVelStrength : 0.0f; }

  WEATHER_CONTROL* weather = nullptr;
  engine::VehicleController* car = nullptr;
};

// The same stored levels after a scene start and after a purchase (the tables differ at the top).
TEST_F(TruckLooksTest, StartUpAndReapplyTablesOfTheUpgrades) {
  struct Case {
    int engine_level, brake, control, aero, wheels;
    float torque, brake_start, brake_after, assist_start, assist_after, top_speed;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 6000, 5000, 5000, 0, 0, 65},
      {2, 2, 2, 2, 0, 7000, 10000, 10000, 0.3f, 0.3f, 80},
      {4, 4, 4, 4, 2, 8000, 20000, 25000, 0.5f, 0.7f, 120},
      {1, 3, 3, 0, 1, 6500, 15000, 15000, 0.4f, 0.5f, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.torque);
    set_levels(c.engine_level, c.brake, c.control, c.aero, c.wheels);
    load();
    EXPECT_EQ(car->engineTorque, c.torque);
    EXPECT_EQ(car->brake, c.brake_start);
    EXPECT_FLOAT_EQ(assist(), c.assist_start);
    EXPECT_EQ(car->maxspeed, c.top_speed);
    weather->UPDATE_WHEELS();
    EXPECT_EQ(car->engineTorque, c.torque);
    EXPECT_EQ(car->brake, c.brake_after);
    EXPECT_FLOAT_EQ(assist(), c.assist_after);
    EXPECT_EQ(car->maxspeed, c.top_speed);
  }
  // A level the garage never stores leaves the setting as it was.
  set_levels(0, 0, 0, 0, 0);
  load();
  keys().set_int("BRAKE_LEVEL", 7);
  weather->UPDATE_WHEELS();
  EXPECT_EQ(car->brake, 5000);
}

TEST_F(TruckLooksTest, EquipmentTankAndDriveFollowThePurchases) {
  load();
  EXPECT_EQ(car->driveType, engine::DriveType::RearWheelDrive);
  EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/PP"));
  // Bought in the garage: all-wheel drive, the double tank, the cooling system, the frame.
  for (const char* k : {"UPG_ITEM1", "UPG_ITEM2", "UPG_ITEM8", "UPG_ITEM9", "UPG_ITEM11"}) keys().set_int(k, 1);
  weather->UPDATE_WHEELS();
  EXPECT_EQ(car->driveType, engine::DriveType::AllWheelDrive);
  EXPECT_TRUE(visible("/UI/CANVAS/GAME_UI/PP"));
  EXPECT_EQ(GAME::BENZIN_ALL, 350);
  EXPECT_EQ(GAME::RAMA_, 1);
  EXPECT_EQ(GAME::ANTIRADAR_, 1);
  EXPECT_EQ(PEREGREV::peregrev_UPD, 1);
  // The toggle: rear, then all-wheel; a purchase puts all-wheel back but not the toggle's memory.
  click("/UI/CANVAS/GAME_UI/PP");
  EXPECT_EQ(car->driveType, engine::DriveType::RearWheelDrive);
  weather->UPDATE_WHEELS();
  EXPECT_EQ(car->driveType, engine::DriveType::AllWheelDrive);
  click("/UI/CANVAS/GAME_UI/PP");
  EXPECT_EQ(car->driveType, engine::DriveType::AllWheelDrive);
  click("/UI/CANVAS/GAME_UI/PP");
  EXPECT_EQ(car->driveType, engine::DriveType::RearWheelDrive);
}

TEST_F(TruckLooksTest, AccessoriesShowOnlyWhenStoredAsShown) {
  keys().set_int("ITEM_0", 2);
  keys().set_int("ITEM_3", 1);  // owned, not shown
  keys().set_int("ITEM_21", 2);
  load();
  EXPECT_TRUE(visible("/KOVR_MAIN/CAB/ACCESSORIES/DASH_ICON"));
  EXPECT_FALSE(visible("/KOVR_MAIN/CAB/ACCESSORIES/DASH_COMPASS"));
  EXPECT_TRUE(visible("/KOVR_MAIN/CAB/ACCESSORIES/HANG_ANCHOR"));
  keys().set_int("ITEM_0", 1);
  weather->UPDATE_WHEELS();
  EXPECT_FALSE(visible("/KOVR_MAIN/CAB/ACCESSORIES/DASH_ICON"));
}

TEST_F(TruckLooksTest, SkinPreviewHidesOther3dPartsApplyingDoesNot) {
  keys().set_int("CURRENT_SKIN", 21);
  load();
  auto skin = engine::material_asset("KOVR_SKIN");
  auto cut_out = engine::material_asset("KOVR_ALPHA");
  EXPECT_EQ(skin->main_texture(), "skin3d_2");
  EXPECT_EQ(cut_out->main_texture(), "kovr_alpha_3d_2");
  EXPECT_TRUE(visible("/KOVR_MAIN/SKIN_3D_OBJ2"));
  // Applying another 3D skin leaves the first one's part; a preview hides it.
  keys().set_int("CURRENT_SKIN", 23);
  weather->APPLY_SKINS();
  EXPECT_TRUE(visible("/KOVR_MAIN/SKIN_3D_OBJ2"));
  EXPECT_TRUE(visible("/KOVR_MAIN/SKIN_3D_OBJ4"));
  SKIN_::ID = 12;
  weather->SHOW_SKINS();
  EXPECT_FALSE(visible("/KOVR_MAIN/SKIN_3D_OBJ2"));
  EXPECT_FALSE(visible("/KOVR_MAIN/SKIN_3D_OBJ4"));
  EXPECT_EQ(skin->main_texture(), "skin1_03");
  EXPECT_EQ(cut_out->main_texture(), "kovr_alpha_norm");
  // No skin: the overlay goes fully transparent.
  keys().set_int("CURRENT_SKIN", -1);
  weather->APPLY_SKINS();
  EXPECT_EQ(skin->main_texture(), "");
  EXPECT_EQ(skin->main_color().a, 0);
}

TEST_F(TruckLooksTest, PaintGlossRustAndHorn) {
  keys().set_float("R_COLOR", 0.2f);
  keys().set_float("G_COLOR", 0.68f);
  keys().set_float("B_COLOR", 1.0f);
  keys().set_float("A_COLOR", 1.0f);
  keys().set_int("POLIROVKA_TYPE", 2);
  keys().set_int("RUST_TYPE", 1);
  keys().set_int("HORN", 5);
  load();
  auto paint = engine::material_asset("KOVR_COLOR");
  EXPECT_FLOAT_EQ(paint->get_color("_ReflectColor").g, 0.68f);
  EXPECT_FLOAT_EQ(paint->main_color().r, 0.2f);
  EXPECT_EQ(paint->get_texture("_Cube"), "cube_metallic");
  auto rust = engine::material_asset("RUST_KUZOV");
  EXPECT_EQ(rust->main_texture(), "rust_2");
  EXPECT_TRUE(at<engine::AudioSource>("/KOVR_MAIN/COLLIDERS_AUDIO")->clip == engine::find_audio_clip("horn_05"));
  GAME::RUST_LEVEL = 0.12345f;
  weather->UPDATE_RUST();
  EXPECT_FLOAT_EQ(rust->main_color().a, 0.123f);
  // A new pattern is drawn on the next 400th frame after the wash asks, and kept.
  keys().set_int("RUST_TYPE", 7);
  WEATHER_CONTROL::CHANGE_TYPE_RUST = true;
  frames(400);
  EXPECT_FALSE(WEATHER_CONTROL::CHANGE_TYPE_RUST);
  const int pattern = keys().get_int("RUST_TYPE");
  ASSERT_TRUE(pattern >= 0 && pattern <= 2);
  EXPECT_EQ(rust->main_texture(), "rust_" + std::to_string(pattern + 1));
  // A horn the garage does not sell keeps the clip the truck had.
  keys().set_int("HORN", 40);
  load();
  EXPECT_TRUE(at<engine::AudioSource>("/KOVR_MAIN/COLLIDERS_AUDIO")->clip == engine::find_audio_clip("horn_00"));
}

}  // namespace
}  // namespace kovr
