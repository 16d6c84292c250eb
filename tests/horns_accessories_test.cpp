// The accessories page through the repair station: the horn shop with its dialog and the truck's horn, and the cab
// accessories with their preview, purchase, showing, taking off and the exclusive sets.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/menu_manager.h"
#include "core/stored_key_names.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "services_garage/accsesuar.h"
#include "services_garage/gudok_.h"
#include "services_garage/skin_.h"
#include "tests/garage_page_fixture.h"

namespace kovr {
namespace {

constexpr const char* kPage = kAccessoriesPage;
constexpr const char* kCab = "/KOVR_MAIN/CAB/ACCESSORIES/";
constexpr const char* kStatic[] = {"DASH_ICON", "DASH_DOG", "DASH_CLOCK", "DASH_COMPASS", "DASH_RADIO_BOX",
                                   "DASH_FLOWERS", "DASH_CUP", "DASH_FAN", "DASH_PHONE", "DASH_BEAR", "DASH_FLAG"};
constexpr const char* kDynamic[] = {"HANG_DICE", "HANG_CROSS", "HANG_TREE", "HANG_BALL", "HANG_SHOE", "HANG_BELL",
                                    "HANG_STAR", "HANG_HEART", "HANG_SKULL", "HANG_BEADS", "HANG_ANCHOR"};

class AccessoriesTest : public GaragePageFixture {
 protected:
  AccessoriesTest() : GaragePageFixture(kAccessoriesPage, "ACCSES_PAGE") {}
  void open_page(int money, const char* language = "RUSSIAN") {
    GaragePageFixture::open_page(money, language);
    frames(1);
  }
  std::string entry(int n) const {
    return at(n < 11 ? "/GUDOK_UI/CAT_1/ITEM_" : "/GUDOK_UI/CAT_2/ITEM_") + std::to_string(n);
  }
  static bool in_cab(int n) { return visible(std::string(kCab) + (n < 11 ? kStatic[n] : kDynamic[n - 11])); }
  void choose(int n) {
    if (n >= 11 && !visible(entry(n))) click(at("/GUDOK_UI/CAT2_BUTT"));
    if (n < 11 && !visible(entry(n))) click(at("/GUDOK_UI/CAT1_BUTT"));
    click(entry(n));
    frames(1);
  }
  void play_horn(int id) {
    click(at("/GUDOK_UI/GUDOK/LIST/HORN_") + std::to_string(id));
    frames(1);
  }
  static engine::AudioSource& truck_horn() { return require<engine::AudioSource>("/KOVR_MAIN/COLLIDERS_AUDIO"); }
};

// The horn dialog's accept asks for 5000 while a horn is chosen; the purchase is the truck's horn at once and is
// stored with its charge.
TEST_F(AccessoriesTest, HornByMoney) {
  for (int money : {5000, 4999}) {
    SCOPED_TRACE(money);
    open_page(money, "ENGLISH");
    EXPECT_FALSE(usable(at("/GUDOK_UI/GUDOK/BUY"))) << "nothing chosen yet";
    const int interstitials = engine::primary_ads::shows().size();
    play_horn(7);
    EXPECT_TRUE(GUDOK_::HORN_SELECT);
    EXPECT_TRUE(require<engine::AudioSource>(at("/GUDOK_UI/GUDOK")).is_playing_clip("horn_07"));
    click(at("/GUDOK_UI/GUDOK/BUY"));
    EXPECT_EQ(text(at("/HORN_BUY_UI/BUY_NAME")), "Horn №7");
    EXPECT_EQ(text(at("/HORN_BUY_UI/BUY_COST")), "5000 Rub");
    frames(1);
    EXPECT_EQ(usable(at("/HORN_BUY_UI/ACCEPT")), money == 5000);
    require<GUDOK_>(at("/GUDOK_UI/GUDOK")).ACCEPT();  // past the button: short money buys nothing
    EXPECT_EQ(key::HORN.get(), money == 5000 ? 7 : 0);
    EXPECT_EQ(GAME::PLAYER_MONEY, money == 5000 ? 0 : money);
    EXPECT_EQ(truck_horn().clip && truck_horn().clip->name == "horn_07", money == 5000);
    if (money == 5000) {
      EXPECT_EQ(key::PLAYER_MONEY.get(), 0);
      EXPECT_FALSE(visible(at("/HORN_BUY_UI")));
      EXPECT_FALSE(GUDOK_::HORN_SELECT);
      EXPECT_GT(static_cast<int>(engine::primary_ads::shows().size()), interstitials) << "the direct interstitial";
    }
    TearDown();
    SetUp();
  }
}

// Cancelling keeps everything; the ad-free edition shows no ad; an id outside the list sells nothing; the bought
// horn is the truck's after a restart.
TEST_F(AccessoriesTest, HornCancelAdFreeAndRestart) {
  open_page(20000);
  play_horn(3);
  click(at("/GUDOK_UI/GUDOK/BUY"));
  EXPECT_EQ(text(at("/HORN_BUY_UI/BUY_NAME")), "Гудок №3");
  click(at("/HORN_BUY_UI/CANCEL"));
  EXPECT_FALSE(visible(at("/HORN_BUY_UI")));
  EXPECT_TRUE(visible(at("/GUDOK_UI")));
  EXPECT_EQ(key::HORN.get(), 0);
  EXPECT_EQ(GAME::PLAYER_MONEY, 20000);
  EXPECT_FALSE(GUDOK_::HORN_SELECT);

  GUDOK_::ID = 21;
  require<GUDOK_>(at("/GUDOK_UI/GUDOK")).PLAY_HORN();
  EXPECT_FALSE(GUDOK_::HORN_SELECT) << "no 21st horn";
  require<GUDOK_>(at("/GUDOK_UI/GUDOK")).ACCEPT();
  EXPECT_EQ(GAME::PLAYER_MONEY, 20000);

  MENU_MANAGER::PREMIUM_VERSION = true;
  const auto shows = engine::primary_ads::shows().size();
  play_horn(7);
  click(at("/GUDOK_UI/GUDOK/BUY"));
  frames(1);
  click(at("/HORN_BUY_UI/ACCEPT"));
  EXPECT_EQ(engine::primary_ads::shows().size(), shows);
  EXPECT_EQ(key::HORN.get(), 7);
  click(at("/BACK"));
  click("/CTO_UI/CTO_MAIN_UI/QUIT_");
  frames(250);
  boot("CARRER");
  frames(2);
  ASSERT_TRUE(truck_horn().clip);
  EXPECT_EQ(truck_horn().clip->name, "horn_07");
  EXPECT_EQ(GAME::PLAYER_MONEY, 15000);
}

// Entry states by the stored value, and the preview of a not-owned item in place of the shown group member.
TEST_F(AccessoriesTest, EntriesAndPreview) {
  key::ITEM_[10].set(2);
  key::ITEM_[12].set(1);
  open_page(50000, "ENGLISH");
  EXPECT_TRUE(in_cab(10));
  EXPECT_EQ(text(entry(10) + "/TEXT_"), "Applied");
  EXPECT_EQ(text(entry(4) + "/TEXT_"), "5000 Rub");
  choose(12);
  EXPECT_EQ(text(entry(12) + "/TEXT_"), "Purchased");
  EXPECT_TRUE(usable(at("/GUDOK_UI/UI2/APPLY")));
  // A not-owned group member: previewed in place of the shown one, and not shown for free.
  choose(5);
  EXPECT_TRUE(in_cab(5));
  EXPECT_FALSE(in_cab(10));
  EXPECT_FALSE(usable(at("/GUDOK_UI/UI2/APPLY"))) << "apply was usable from the owned entry before";
  EXPECT_TRUE(usable(at("/GUDOK_UI/UI2/BUY")));
  require<ACCSESUAR>(kPage).APPLY_ITEM();
  EXPECT_EQ(key::ITEM_[5].get(), 0) << "not owned, not shown";
  click(at("/GUDOK_UI/UI2/BUY"));
  EXPECT_EQ(text(at("/BUY_UI/BUY_NAME")), "Accessory (Dog)");
  EXPECT_EQ(text(at("/BUY_UI/BUY_COST")), "5000 Rub");
  frames(1);
  click(at("/BUY_UI/ACCEPT"));
  EXPECT_EQ(key::ITEM_[5].get(), 1);
  EXPECT_EQ(GAME::PLAYER_MONEY, 45000);
  EXPECT_EQ(key::PLAYER_MONEY.get(), 45000);
  EXPECT_FALSE(in_cab(5)) << "bought, not shown: the preview ends";
  EXPECT_TRUE(in_cab(10));
  // The Russian names keep their Latin c; the surf's is all Cyrillic.
  GAME::LANGUAGE = "RUSSIAN";
  choose(13);
  click(at("/GUDOK_UI/UI2/BUY"));
  EXPECT_EQ(text(at("/BUY_UI/BUY_NAME")), "Аксес\x63уар (Шар)");
  click(at("/BUY_UI/CANCEL"));
  choose(20);
  click(at("/GUDOK_UI/UI2/BUY"));
  EXPECT_EQ(text(at("/BUY_UI/BUY_NAME")), "Акссесуар (Серф)");
  click(at("/BUY_UI/CANCEL"));
}

// Showing within the hanging set and the standing group; taking everything off; leaving the page.
TEST_F(AccessoriesTest, ShowingReplacesWithinItsSet) {
  for (int n : {5, 8, 10, 12, 15}) key::ITEM_[n].set(1);
  key::ITEM_[10].set(2);
  key::ITEM_[12].set(2);
  open_page(0);
  struct Case {
    int show;
    int demoted;  // -1: none
  };
  const Case cases[] = {{15, 12}, {5, 10}, {8, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.show);
    choose(c.show);
    click(at("/GUDOK_UI/UI2/APPLY"));
    EXPECT_EQ(key::ITEM_[c.show].get(), 2);
    EXPECT_TRUE(in_cab(c.show));
    if (c.demoted >= 0) {
      EXPECT_EQ(key::ITEM_[c.demoted].get(), 1);
      EXPECT_FALSE(in_cab(c.demoted));
    }
  }
  EXPECT_EQ(key::ITEM_[5].get(), 2) << "the fan leaves the group alone";
  int hanging = 0;
  for (int n = 11; n < 22; ++n) hanging += in_cab(n);
  EXPECT_EQ(hanging, 1);
  click(at("/GUDOK_UI/UI2/DELETE"));
  for (int n : {5, 8, 10, 12, 15}) {
    EXPECT_EQ(key::ITEM_[n].get(), 1) << n;
    EXPECT_FALSE(in_cab(n)) << n;
  }
  // A preview left when the page closes goes with it.
  choose(4);
  EXPECT_TRUE(in_cab(4));
  click(at("/BACK"));
  EXPECT_FALSE(in_cab(4));
  EXPECT_TRUE(visible("/CTO_UI/CTO_MAIN_UI"));
  EXPECT_TRUE(visible("/KOVR_MAIN/CAB/DRIVER"));
}

}  // namespace
}  // namespace kovr
