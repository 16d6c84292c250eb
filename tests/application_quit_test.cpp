// The end of the application: a normal quit keeps what the stores hold, a killed process keeps only whole saved files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/game.h"
#include "core/game_config.h"
#include "platform/android_bridge.h"
#include "platform/app.h"
#include "platform/declared_keys.h"
#include "platform/save_store.h"
#include "platform/stored_settings.h"
#include "runner/script.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

// The notes these runs leave, beside the game's catalogue.
const engine::StoredKeyDeclaration note_keys{[] {
  return std::vector<engine::DeclaredKey>{{"SHELL_NOTE", engine::DeclaredKeyType::String},
                                          {"SCRIPT_NOTE", engine::DeclaredKeyType::Int}};
}};

namespace fs = std::filesystem;

class ApplicationQuitTest : public GameFixture {
 protected:
  engine::StoredSettings& keys() { return engine::stored_settings(); }

  // A drive that ends with the quit to the menu: the profile is written into
  // the stored settings, not saved.
  void quit_drive_to_the_menu(int money) {
    engine::load_scene("CARRER");
    frames(2);
    ASSERT_NE(engine::find_component<GAME>(), nullptr);
    GAME::PLAYER_MONEY = money;
    click("/UI/CANVAS/PAUSE_BUTTON");
    click("/PAUSE_UI/PAUSE_MAIN/QUIT");
    click("/PAUSE_UI/MENUQUIT/YES");
    frames(1);
    ASSERT_EQ(engine::active_scene().name, "MENU");
    ASSERT_EQ(keys().get_int("PLAYER_MONEY"), money);
    ASSERT_TRUE(keys().has_unsaved_writes());
  }

  bool damaged_file_left() const {
    for (const auto& entry : fs::directory_iterator(data_folder()))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
  }
};

TEST_F(ApplicationQuitTest, NormalQuitsKeepWhatTheStoredSettingsHoldAndAKillDoesNot) {
  struct Case {
    const char* how;
    std::function<void()> end;
    bool kept;
  };
  const Case cases[] = {
      {"the menu's quit, confirmed",
       [this] {
         click("/MENU_UI/MAIN_MENU_UI/QUIT_BTN");
         click("/MENU_UI/QUIT_GAME/YES_BTN");
       },
       true},
      {"the end of a run", [this] { session().quit(); }, true},
      {"a killed process", [] {}, false},
  };
  int money = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    boot();
    const int saved = keys().get_int("PLAYER_MONEY");
    quit_drive_to_the_menu(++money);
    c.end();
    boot();  // the next process on the same data folder
    EXPECT_EQ(keys().get_int("PLAYER_MONEY"), c.kept ? money : saved);
  }
}

TEST_F(ApplicationQuitTest, ShellQuitAndTheEndOfAScriptSaveTheStoredSettings) {
  runner::SessionOptions options;
  options.data_folder = data_folder();
  std::ostringstream out, err;
  std::istringstream typed("set key SHELL_NOTE \"до завтра\"\nquit\n");
  ASSERT_EQ(runner::run_shell(typed, options, out, err), runner::exit_passed) << err.str();
  EXPECT_NE(out.str().find("application quit"), std::string::npos) << out.str();
  ASSERT_EQ(runner::run_script("set key SCRIPT_NOTE 7\n", "notes.kovr", options, out, err), runner::exit_passed)
      << err.str();

  boot();
  EXPECT_EQ(key_string("SHELL_NOTE"), "до завтра");
  EXPECT_EQ(key_int("SCRIPT_NOTE"), 7);
}

TEST_F(ApplicationQuitTest, QuitWritesWhatTheSaveFileStoreHasNotWritten) {
  engine::SaveStore& store = open_save_store();
  store.set_int("PLAYER_MONEY", 9090);
  ASSERT_TRUE(store.dirty());
  engine::android::quit_application();
  EXPECT_TRUE(engine::application().quit_requested);
  EXPECT_FALSE(store.dirty());

  engine::SaveStore file;
  ASSERT_TRUE(file.open(kSaveFileName, false, save_scramble_key()));
  EXPECT_EQ(file.get_int("PLAYER_MONEY"), 9090);
}

// A process killed while it saves over and over leaves each file either as
// the last save before it or as the one it was writing, never half of one.
TEST_F(ApplicationQuitTest, KillDuringASaveLoopLeavesWholeFiles) {
  engine::load_scene("CARRER");
  frames(2);
  GAME* game = engine::find_component<GAME>();
  ASSERT_NE(game, nullptr);
  GAME::PLAYER_MONEY = 5;
  game->SAVE_GAME_();
  engine::finish_background_writes();
  ASSERT_TRUE(fs::exists(data_folder() / kSaveFileName));

  for (int round = 1; round <= 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = 0;; ++n) {
        GAME::PLAYER_MONEY = round * 1000000 + n;
        game->SAVE_GAME_();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(15 + 11 * round));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::StoredSettings settings;
    settings.open(data_folder());
    engine::SaveStore file;
    ASSERT_TRUE(file.open(kSaveFileName, false, save_scramble_key()));
    EXPECT_FALSE(damaged_file_left());
    EXPECT_EQ(settings.get_int("FIRST_LAUNCH"), 1);
    EXPECT_EQ(file.get_int("FIRST_LAUNCH"), 1);
    // Each holds a save of this round or of an earlier one.
    EXPECT_GE(settings.get_int("PLAYER_MONEY"), 5);
    EXPECT_LT(settings.get_int("PLAYER_MONEY"), (round + 1) * 1000000);
    EXPECT_GE(file.get_int("PLAYER_MONEY"), 5);
    EXPECT_LT(file.get_int("PLAYER_MONEY"), (round + 1) * 1000000);
  }
}

}  // namespace
}  // namespace kovr
