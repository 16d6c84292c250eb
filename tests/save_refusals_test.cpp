// Saves that cannot do everything: a save file that never opened, a driving scene without its truck.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game.h"
#include "core/game_config.h"
#include "core/gpgs_manager.h"
#include "core/transfer_data.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/platform_settings.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

namespace gs = engine::game_services;

void knob(const std::string& name, const engine::FieldValue& value) {
  std::string error;
  ASSERT_TRUE(engine::set_platform_setting(name, value, error)) << name << ": " << error;
}

class SaveRefusalTest : public GameFixture {
 protected:
  engine::StoredSettings& keys() { return engine::stored_settings(); }
  std::filesystem::path save_path() const { return data_folder() / kSaveFileName; }

  // A new process on a device where the save file's store cannot open, signed
  // in so that anything sent to the cloud would arrive.
  void start_without_a_save_file(const std::string& scene) {
    engine::reset_engine();
    knob("save_store_opens", false);
    knob("signed_in", true);
    ASSERT_TRUE(session().load(scene).ok);
    if (scene == "CARRER") hold_story_calls();
    GPGSManager::Initialize();
    frames(3);
    ASSERT_TRUE(GPGSManager::IsAuthenticated());
    ASSERT_FALSE(open_save_store().is_open());
  }
  void serve_save_request() {
    GAME::SAVE_GAME = true;
    for (int i = 0; i < 201 && GAME::SAVE_GAME; ++i) frames(1);
    ASSERT_FALSE(GAME::SAVE_GAME) << "the request was not served within 200 frames";
    engine::finish_background_writes();
    frames(3);  // a cloud answer would have come by now
  }
};

TEST_F(SaveRefusalTest, DriveSavesTheStoredSettingsButNoFileAndNothingToTheCloud) {
  std::filesystem::remove(save_path());
  start_without_a_save_file("CARRER");
  GAME::PLAYER_MONEY = 31337;
  serve_save_request();

  engine::StoredSettings disk;
  disk.open(data_folder());
  EXPECT_EQ(disk.get_int("PLAYER_MONEY"), 31337);
  EXPECT_FALSE(std::filesystem::exists(save_path()));
  EXPECT_EQ(TRANSFER_DATA::SAVE_FILE_WRITES, 0);
  EXPECT_EQ(gs::commits(), 0);
  EXPECT_TRUE(engine::log_contains("was not written"));
  EXPECT_TRUE(visible("/UI/CANVAS/SAVE_GAME_OBJ"));
}

TEST_F(SaveRefusalTest, MenuCopiesNothingEitherWayAndUploadsNothing) {
  keys().set_int("PLAYER_MONEY", 4200);
  ASSERT_TRUE(keys().save());
  start_without_a_save_file("MENU");
  auto* transfer = engine::find_component<TRANSFER_DATA>();
  ASSERT_NE(transfer, nullptr);

  // Copying from a store that holds nothing would zero every key.
  keys().clear_journal();
  EXPECT_FALSE(transfer->LOCAL_LOAD());
  EXPECT_FALSE(transfer->LOCAL_SAVE());
  EXPECT_EQ(keys().get_int("PLAYER_MONEY"), 4200);
  EXPECT_EQ(keys().get_int("FIRST_LAUNCH"), 1);
  EXPECT_TRUE(keys().journal().empty());

  // The cloud panel's upload runs its steps and shows its end, but sends nothing.
  click("/CLOUD_UI/GPG_BUTTON");
  frames(3);
  click("/CLOUD_UI/GPG_UI/SAVE_GAME_BTN");
  seconds(1.2);
  EXPECT_TRUE(visible("/CLOUD_UI/GPG_SAVE_GAME_FINISH_UI"));
  EXPECT_EQ(gs::commits(), 0);
  EXPECT_EQ(TRANSFER_DATA::SAVE_FILE_WRITES, 0);
}

TEST_F(SaveRefusalTest, SaveWithoutATruckKeepsThePoseAndWritesTheRest) {
  keys().set_int("ZADANIE_0", 1);
  keys().set_int("START_POSITION", 1);
  keys().set_float("POS_X", 812.5f);
  keys().set_float("POS_Y", 40.25f);
  keys().set_float("POS_Z", -96.0f);
  keys().set_float("ROT", 135.0f);
  ASSERT_TRUE(session().load("CARRER").ok);
  frames(2);
  ASSERT_TRUE(GAME::PLAYER);
  engine::destroy(GAME::PLAYER.get());
  frames(1);
  ASSERT_FALSE(GAME::PLAYER);
  GAME::PLAYER_MONEY = 777;
  serve_save_request();

  engine::StoredSettings disk;
  disk.open(data_folder());
  EXPECT_FLOAT_EQ(disk.get_float("POS_X"), 812.5f);
  EXPECT_FLOAT_EQ(disk.get_float("POS_Y"), 40.25f);
  EXPECT_FLOAT_EQ(disk.get_float("POS_Z"), -96.0f);
  EXPECT_FLOAT_EQ(disk.get_float("ROT"), 135.0f);
  EXPECT_EQ(disk.get_int("PLAYER_MONEY"), 777);
  EXPECT_EQ(disk.get_int("CURRENT_MAP"), 0);
  EXPECT_EQ(TRANSFER_DATA::SAVE_FILE_WRITES, 1);
}

}  // namespace
}  // namespace kovr
