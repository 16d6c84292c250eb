// The skin lists of the colours page at a repair station: entries, tabs, buying, applying and removing.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/report_achievement.h"
#include "core/stored_key_names.h"
#include "platform/game_services.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/cto_colors.h"
#include "services_garage/skin_.h"
#include "tests/colours_page_fixture.h"

namespace kovr {
namespace {

class Skins : public ColoursPageFixture {
 protected:
  static std::string entry(int id) {
    const int tab = id < 10 ? 1 : id < 20 ? 2 : 3;
    return "SKINS/SKIN_CAT" + std::to_string(tab) + "/SKIN_" + std::to_string(id);
  }
  static std::string tab(int n) { return "SKINS/CAT" + std::to_string(n) + "_BUTT"; }
  static std::shared_ptr<engine::Material> skin() { return engine::material_asset("KOVR_SKIN"); }
  static void own(std::initializer_list<int> ids, int applied = -1) {
    for (int id : ids) key::SKIN[id].set(1);
    if (applied >= 0) key::SKIN[applied].set(2);
    key::CURRENT_SKIN.set(applied);
  }
};

// Applying 12 over 3 hands 3 back to owned; the truck wears 12.
TEST_F(Skins, ApplyingOneSkinOverAnother) {
  own({12}, 3);
  open_page();
  click(path(tab(2)));
  click(path(entry(12)));
  ASSERT_TRUE(usable("SKINS/APPLY_BUTTON"));
  click(path("SKINS/APPLY_BUTTON"));
  EXPECT_EQ(key::SKIN[3].get(), 1);
  EXPECT_EQ(key::SKIN[12].get(), 2);
  EXPECT_EQ(key::CURRENT_SKIN.get(), 12);
  EXPECT_TRUE(engine::stored_settings().last_save_index() > engine::stored_settings().last_write_index("CURRENT_SKIN"));
  EXPECT_EQ(skin()->main_texture(), "skin1_03");
  EXPECT_EQ(label(entry(12) + "/TEXT"), "Применено");
  EXPECT_TRUE(visible(path("SKINS/BUY_SKIN2")));
  EXPECT_FALSE(visible(path("SKINS/BUY_SKIN1")));
}

// The applied skin applied again stays applied.
TEST_F(Skins, ReapplyingTheAppliedSkin) {
  own({1}, 5);
  open_page();
  click(path(entry(5)));
  EXPECT_FALSE(usable("SKINS/APPLY_BUTTON"));  // nothing to apply from the list
  page->APPLY_SKIN();
  EXPECT_EQ(key::SKIN[5].get(), 2);
  EXPECT_EQ(key::SKIN[1].get(), 1);
  EXPECT_EQ(key::CURRENT_SKIN.get(), 5);
}

// Removing with none applied changes only the current skin; with a 3D skin
// applied its body part goes and the mask is the normal one again.
TEST_F(Skins, RemovingSkins) {
  own({1, 7});
  open_page();
  click(path("SKINS/DELETE_SKINS"));
  EXPECT_EQ(key::SKIN[1].get(), 1);
  EXPECT_EQ(key::SKIN[7].get(), 1);
  EXPECT_EQ(key::SKIN[2].get(), 0);
  EXPECT_EQ(key::CURRENT_SKIN.get(), -1);

  key::SKIN[22].set(1);
  click(path(tab(3)));
  click(path(entry(22)));
  click(path("SKINS/APPLY_BUTTON"));
  ASSERT_TRUE(visible("/KOVR_MAIN/SKIN_3D_OBJ3"));
  EXPECT_EQ(engine::material_asset("KOVR_ALPHA")->main_texture(), "kovr_alpha_3d_3");
  click(path(entry(21)));  // another 3D skin chosen, not applied
  ASSERT_TRUE(visible("/KOVR_MAIN/SKIN_3D_OBJ2"));
  click(path("SKINS/DELETE_SKINS"));
  EXPECT_FALSE(visible("/KOVR_MAIN/SKIN_3D_OBJ2"));
  EXPECT_FALSE(visible("/KOVR_MAIN/SKIN_3D_OBJ3"));
  EXPECT_EQ(engine::material_asset("KOVR_ALPHA")->main_texture(), "kovr_alpha_norm");
  EXPECT_EQ(key::SKIN[22].get(), 1);
  EXPECT_EQ(key::CURRENT_SKIN.get(), -1);
  EXPECT_EQ(skin()->main_texture(), "");
  EXPECT_TRUE(visible(path("SKINS/SKIN_CAT1")));
  EXPECT_FALSE(visible(path("SKINS/SKIN_CAT3")));

  // The first list, up already, reads its entries anew.
  click(path(entry(7)));
  click(path("SKINS/APPLY_BUTTON"));
  ASSERT_EQ(label(entry(7) + "/TEXT"), "Применено");
  click(path("SKINS/DELETE_SKINS"));
  EXPECT_EQ(label(entry(7) + "/TEXT"), "Куплено");
  EXPECT_EQ(key::SKIN[7].get(), 1);
}

// An entry shows its price, "Purchased" or "Applied" in the language, and
// the list's buttons follow it.
TEST_F(Skins, EntryStateToTextAndButtons) {
  struct Case {
    int value;
    const char* language;
    const char* text;
    bool apply;
  };
  const Case cases[] = {
      {0, "RUSSIAN", "12000 Руб", false}, {0, "ENGLISH", "12000 Rub", false}, {1, "RUSSIAN", "Куплено", true},
      {1, "ENGLISH", "Purchased", true},  {2, "RUSSIAN", "Применено", false}, {2, "ENGLISH", "Applied", false},
  };
  open_page();
  auto& item = require<SKIN_>(path(entry(9)));
  item.COST_ = 12000;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + c.language);
    GAME::LANGUAGE = c.language;
    key::SKIN[9].set(c.value);
    CTO_COLORS::COST_ = 1;
    item.UPD();
    EXPECT_EQ(label(entry(9) + "/TEXT"), c.text);
    EXPECT_EQ(usable("SKINS/APPLY_BUTTON"), c.apply);
    EXPECT_FALSE(usable("SKINS/BUY_SKIN1"));
    EXPECT_EQ(CTO_COLORS::COST_, c.value == 0 ? 12000 : 1);
    EXPECT_EQ(require<engine::Image>(path(entry(9))).sprite, "skin_icon_09");
  }
}

// A skin bought through the dialog is owned, not worn, and its entry says so.
TEST_F(Skins, BuyingASkin) {
  key::PLAYER_MONEY.set(40000);
  open_page();
  click(path(tab(2)));
  click(path(entry(12)));
  EXPECT_EQ(require<engine::Image>(path(entry(12))).color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(skin()->main_texture(), "skin1_03");  // the preview
  ASSERT_TRUE(usable("SKINS/BUY_SKIN2"));
  click(path("SKINS/BUY_SKIN2"));
  EXPECT_EQ(label("BUY_UI/BUY_NAME"), "Скин (Премиум)");
  EXPECT_EQ(label("BUY_UI/BUY_COST"), "32000 Руб");
  frames(1);
  click(path("BUY_UI/ACCEPT"));
  EXPECT_EQ(GAME::PLAYER_MONEY, 8000);
  EXPECT_EQ(key::SKIN[12].get(), 1);
  EXPECT_EQ(key::CURRENT_SKIN.get(), -1);
  EXPECT_EQ(label(entry(12) + "/TEXT"), "Куплено");
  EXPECT_TRUE(engine::game_services::achievement(std::string(achievement_id(AchievementRole::SkinBought))));

  // Leaving takes the preview off: the truck wears what is stored.
  click(path("BACK"));
  EXPECT_EQ(skin()->main_texture(), "");
}

// The apply button follows the entry refreshed last: an owned last entry
// leaves it usable while an unowned skin is selected. Applying must not put
// that skin on for free.
TEST_F(Skins, StaleApplyDoesNotApplyAnUnownedSkin) {
  own({9});
  key::PLAYER_MONEY.set(100);
  open_page();
  click(path(tab(2)));
  click(path(entry(12)));
  EXPECT_FALSE(usable("SKINS/APPLY_BUTTON"));
  click(path(tab(1)));
  ASSERT_TRUE(usable("SKINS/APPLY_BUTTON"));
  ASSERT_EQ(SKIN_::ID, 12);
  click(path("SKINS/APPLY_BUTTON"));
  EXPECT_EQ(key::SKIN[12].get(), 0);
  EXPECT_EQ(key::CURRENT_SKIN.get(), -1);
  EXPECT_EQ(skin()->main_texture(), "");
  EXPECT_EQ(GAME::PLAYER_MONEY, 100);
}

// The tabs: one panel and its buy button at a time, the chosen tab tinted,
// the lists scrolled to 1 within a few frames.
TEST_F(Skins, TabsShowOnePanelAndSettleTheScroll) {
  open_page();
  click(path(tab(3)));
  EXPECT_FLOAT_EQ(page->scrl, 0.98f + engine::delta_time());
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(visible(path("SKINS/SKIN_CAT" + std::to_string(n))), n == 3);
    EXPECT_EQ(visible(path("SKINS/BUY_SKIN" + std::to_string(n))), n == 3);
    const engine::Color tint = n == 3 ? engine::Color{0.7f, 0.7f, 0.7f, 1} : engine::Color{1, 1, 1, 1};
    EXPECT_EQ(require<engine::Image>(path(tab(n))).color, tint);
  }
  frames(3);
  EXPECT_FLOAT_EQ(require<engine::Scrollbar>(path("SKINS/SKIN_CAT3/SCROLL")).value(), 1.0f);
  EXPECT_FLOAT_EQ(require<engine::Scrollbar>(path("SKINS/SKIN_SCROLL")).value(), 1.0f);
}

}  // namespace
}  // namespace kovr
