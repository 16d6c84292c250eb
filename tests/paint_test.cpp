// The colours page at a repair station and in the menu garage: gloss, paint, plates, the buy gate and the picker.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/report_achievement.h"
#include "core/stored_key_names.h"
#include "platform/camera_effects.h"
#include "platform/game_services.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/texture.h"
#include "platform/ui.h"
#include "services_garage/check_buyui.h"
#include "services_garage/color_picker.h"
#include "services_garage/cto_colors.h"
#include "services_garage/gudok_.h"
#include "services_garage/skin_.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/dps_service_.h"
#include "tests/colours_page_fixture.h"

namespace kovr {
namespace {

bool reported(AchievementRole role) {
  return engine::game_services::achievement(std::string(achievement_id(role))).has_value();
}

// Saved to disk after its last write.
bool saved(const std::string& key) {
  const auto& store = engine::stored_settings();
  const auto write = store.last_write_index(key), save = store.last_save_index();
  return write && save && *save > *write;
}

void expect_near(const engine::Vec3& a, const engine::Vec3& b) {
  EXPECT_LE(engine::distance(a, b), 0.01f) << "at (" << a.x << ", " << a.y << ", " << a.z << ")";
}

class ColoursPage : public ColoursPageFixture {
 protected:
  // Back to the station's main page and into the colours page again: the opening runs anew.
  void reopen() {
    click(path("BACK"));
    click("/CTO_UI/CTO_MAIN_UI/COLORS_PAGE");
  }
  void type(const std::string& field, const std::string& text) {
    input("NOMER_UI/" + field).set_text(text);
    input("NOMER_UI/" + field).end_edit();
  }
  engine::Vec3 camera_at() { return require("/Main Camera").transform().position(); }
};

// Browsing wraps both ways, the body shows the browsed gloss, and its buy
// button is usable only while the browsed gloss differs from the bought one.
TEST_F(ColoursPage, GlossBrowsingWrapsAndGatesItsBuyButton) {
  open_page();
  struct Case {
    int bought;
    int steps;  // forwards when positive
    int browsed;
    const char* label;
    const char* cube;
  };
  const Case cases[] = {
      {3, 1, 0, "Отсутствует [ 0 Руб ]", "cube_standard"},
      {0, -1, 3, "Хром [ 15000 Руб ]", "cube_chrome"},
      {1, -2, 3, "Хром [ 15000 Руб ]", "cube_chrome"},
      {2, 4, 2, "Металлик [ 10000 Руб ]", "cube_metallic"},
      {1, 0, 1, "Стандарт [ 5000 Руб ]", "cube_gloss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bought * 10 + c.steps);
    key::POLIROVKA_TYPE.set(c.bought);
    reopen();
    for (int i = 0; i < std::abs(c.steps); ++i) click(path(c.steps > 0 ? "GLOSS_NEXT" : "GLOSS_PREV"));
    frames(1);
    EXPECT_EQ(page->temp_gloss, c.browsed);
    EXPECT_EQ(label("GLOSS_TEXT"), c.label);
    EXPECT_EQ(paint()->get_texture("_Cube"), c.cube);
    EXPECT_EQ(usable("GLOSS_BUT"), c.browsed != c.bought);
  }
}

TEST_F(ColoursPage, BuyingNoGlossCostsNothingAndStillReports) {
  key::POLIROVKA_TYPE.set(2);
  key::PLAYER_MONEY.set(300);
  open_page();
  click(path("GLOSS_NEXT"));
  click(path("GLOSS_NEXT"));
  click(path("GLOSS_BUT"));
  EXPECT_EQ(label("BUY_UI/BUY_NAME"), "Отсутствует (Блеск)");
  EXPECT_EQ(label("BUY_UI/BUY_COST"), "0 Руб");
  click(path("BUY_UI/ACCEPT"));
  EXPECT_EQ(GAME::PLAYER_MONEY, 300);
  EXPECT_EQ(GAME::POLIROVKA_TYPE, 0);
  EXPECT_EQ(key::POLIROVKA_TYPE.get(), 0);
  EXPECT_TRUE(reported(AchievementRole::GlossBought));
  EXPECT_FALSE(visible(path("BUY_UI")));
  EXPECT_FALSE(usable("GLOSS_BUT"));
  EXPECT_EQ(paint()->get_texture("_Cube"), "cube_standard");
}

// A tap on the palette picks the pixel under it; the body previews it on
// every tenth frame; buying stores it with its alpha, below 1 on the soft
// edge of the card, and the gate follows the money against the price.
TEST_F(ColoursPage, PaintIsBoughtInThePickedColour) {
  key::PLAYER_MONEY.set(3999);
  open_page();
  const engine::GameObject& palette = require(path("PALETTE"));
  const engine::PixelTexture* pixels = engine::pixel_texture(require<engine::Image>(path("PALETTE")).sprite);
  ASSERT_NE(pixels, nullptr);
  // A pixel of the soft edge that still passes the tolerance, found in the scene's own palette.
  std::optional<std::pair<int, int>> soft;
  for (int y = 0; y < pixels->height() && !soft; ++y)
    for (int x = 0; x < pixels->width() && !soft; ++x) {
      const float a = pixels->get_pixel(x, y).a;
      if (a < 1 && a >= (255 - require<ColorPicker>(path("PALETTE")).alphaTolerancy) / 255.0f) soft = {{x, y}};
    }
  ASSERT_TRUE(soft);
  const engine::Vec3 corner = palette.transform().position();
  const engine::Vec2 pointer{corner.x + soft->first / 0.9f, corner.y + (soft->second - pixels->height()) / 0.9f};
  engine::set_pointer(pointer);
  click(path("PALETTE"));
  const engine::Color picked = pixels->get_pixel(soft->first, soft->second);
  EXPECT_EQ(require<ColorPicker>(path("PALETTE")).pickedColor, picked);
  EXPECT_FLOAT_EQ(key::PICK_X.get(), pointer.x);
  EXPECT_FLOAT_EQ(key::PICK_Y.get(), pointer.y);
  frames(10);
  EXPECT_EQ(paint()->main_color(), picked);

  click(path("PAINT_BUT"));
  EXPECT_EQ(label("BUY_UI/BUY_NAME"), "Покрасить");
  EXPECT_EQ(label("BUY_UI/BUY_COST"), "4000 Руб");
  EXPECT_EQ(CTO_COLORS::COST_, 4000);
  frames(1);
  EXPECT_FALSE(usable("BUY_UI/ACCEPT"));
  GAME::PLAYER_MONEY = 4000;
  frames(1);
  ASSERT_TRUE(usable("BUY_UI/ACCEPT"));
  click(path("BUY_UI/ACCEPT"));
  EXPECT_EQ(GAME::PLAYER_MONEY, 0);
  EXPECT_FLOAT_EQ(key::R_COLOR.get(), picked.r);
  EXPECT_FLOAT_EQ(key::G_COLOR.get(), picked.g);
  EXPECT_FLOAT_EQ(key::B_COLOR.get(), picked.b);
  EXPECT_FLOAT_EQ(key::A_COLOR.get(), picked.a);
  EXPECT_LT(key::A_COLOR.get(), 1.0f);
  EXPECT_TRUE(saved("A_COLOR"));
  // Saved with its price: a kill before the next save keeps nothing unpaid.
  EXPECT_EQ(key::PLAYER_MONEY.get(), 0);
  EXPECT_TRUE(saved("PLAYER_MONEY"));
  EXPECT_TRUE(reported(AchievementRole::PaintBought));
  EXPECT_FALSE(usable("PAINT_BUT"));
}

// Leaving without buying puts the stored paint, the bought gloss and the
// stored plate back on the truck and the camera at the station; the money is
// stored and read back.
TEST_F(ColoursPage, ExitRestoresTheStoredLookAndStoresTheMoney) {
  key::R_COLOR.set(0.2f);
  key::G_COLOR.set(0.4f);
  key::B_COLOR.set(0.6f);
  key::A_COLOR.set(1.0f);
  key::POLIROVKA_TYPE.set(1);
  key::PLAYER_MONEY.set(5000);
  open_page();
  click(path("GLOSS_NEXT"));
  const engine::Vec3 corner = require(path("PALETTE")).transform().position();
  engine::set_pointer({corner.x + 30, corner.y - 15});
  click(path("PALETTE"));
  frames(10);
  ASSERT_NE(paint()->main_color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
  click(path("NOMER_CHANGE"));
  input("NOMER_UI/NAME_FIELD").set_text("О000ОО");
  ASSERT_EQ(require<engine::Text3D>("/KOVR_MAIN/PLATE_FRONT/NOMER").text, "О000ОО");
  EXPECT_FALSE(require<engine::BlurEffect>("/Main Camera").enabled());
  GAME::PLAYER_MONEY = 1234;  // what the page's purchases left
  click(path("BACK"));
  EXPECT_EQ(require<engine::Text3D>("/KOVR_MAIN/PLATE_FRONT/NOMER").text, "MORVEK");
  EXPECT_EQ(paint()->main_color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(paint()->get_color("_ReflectColor"), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(paint()->get_texture("_Cube"), "cube_gloss");
  EXPECT_EQ(key::PLAYER_MONEY.get(), 1234);
  EXPECT_TRUE(saved("PLAYER_MONEY"));
  EXPECT_FALSE(visible(kColoursPage));
  EXPECT_TRUE(visible(kCtoMain));
  EXPECT_TRUE(require<engine::BlurEffect>("/Main Camera").enabled());
  expect_near(camera_at(), of_station(cto_station_poses(), CtoStation::Summer1).camera.position);
}

// A new plate ends a chase and the wanted timer; the truck's plates show
// it, and the view goes back from the close-up to the station.
TEST_F(ColoursPage, PlatePurchaseEndsTheChase) {
  key::PLAYER_MONEY.set(9000);
  open_page();
  GAME::KUZOV_SELECT = 0;
  click(path("NOMER_CHANGE"));
  expect_near(camera_at(), {2123, 9.5f, 1536.7f});
  EXPECT_EQ(input("NOMER_UI/NAME_FIELD").text(), "MORVEK");
  EXPECT_TRUE(usable("NOMER_UI/ACCEPT_NOMER"));  // the stored plate may be bought again
  type("NAME_FIELD", "В777ОР");
  EXPECT_EQ(require<engine::Text3D>("/KOVR_MAIN/PLATE_BACK/NOMER").text, "В777ОР");  // the live preview
  type("REGION_FIELD", "77");
  DPS_PATRUL::CHASE = true;
  DPS_SERVICE_::DPS_SEARCH_TIME = 0.8f;
  click(path("NOMER_UI/ACCEPT_NOMER"));
  EXPECT_FALSE(visible(path("NOMER_UI")));
  EXPECT_EQ(label("BUY_UI/BUY_NAME"), "Смена номера");
  click(path("BUY_UI/ACCEPT"));
  EXPECT_FALSE(DPS_PATRUL::CHASE);
  EXPECT_LE(DPS_SERVICE_::DPS_SEARCH_TIME, 0.01f);
  EXPECT_EQ(GAME::PLAYER_MONEY, 1000);
  EXPECT_EQ(key::NOMER.get(), "В777ОР");
  EXPECT_EQ(key::REGION.get(), "77");
  EXPECT_TRUE(saved("NOMER"));
  EXPECT_EQ(label("NOMER_TEXT"), "В777ОР");
  for (const char* mesh : {"/KOVR_MAIN/PLATE_FRONT/REGION", "/KOVR_MAIN/PLATE_BACK/REGION"})
    EXPECT_EQ(require<engine::Text3D>(mesh).text, "77");
  expect_near(camera_at(), of_station(cto_station_poses(), CtoStation::Summer1).camera.position);
}

// The editor's accept follows the field edited last; a number with an empty
// region is sold as such. A cancelled purchase puts the stored plate back.
TEST_F(ColoursPage, PlateAcceptFollowsTheFieldEditedLast) {
  key::PLAYER_MONEY.set(20000);
  open_page(CtoStation::Summer3);
  GAME::KUZOV_SELECT = 1;
  click(path("NOMER_CHANGE"));
  expect_near(camera_at(), {1183.2f, 9, 204});
  struct Step {
    const char* field;
    const char* text;
    bool accept;
  };
  const Step steps[] = {
      {"NAME_FIELD", "", false},  {"REGION_FIELD", "18", true}, {"NAME_FIELD", "", false},
      {"NAME_FIELD", "Е001КХ", true}, {"REGION_FIELD", "", false}, {"NAME_FIELD", "Е001КХ", true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.field) + " " + s.text);
    type(s.field, s.text);
    EXPECT_EQ(usable("NOMER_UI/ACCEPT_NOMER"), s.accept);
  }
  click(path("NOMER_UI/ACCEPT_NOMER"));
  click(path("BUY_UI/CANCEL"));
  EXPECT_EQ(require<engine::Text3D>("/KOVR_MAIN/PLATE_FRONT/NOMER").text, "MORVEK");
  expect_near(camera_at(), of_station(cto_station_poses(), CtoStation::Summer3).camera.position);
  EXPECT_EQ(GAME::PLAYER_MONEY, 20000);

  click(path("NOMER_CHANGE"));
  type("REGION_FIELD", "");
  type("NAME_FIELD", "Е001КХ");
  click(path("NOMER_UI/ACCEPT_NOMER"));
  click(path("BUY_UI/ACCEPT"));
  EXPECT_EQ(key::NOMER.get(), "Е001КХ");
  EXPECT_EQ(key::REGION.get(), "");
  EXPECT_EQ(GAME::PLAYER_MONEY, 12000);
}

// The snow map's view wins over a summer flag left from an earlier visit.
TEST_F(ColoursPage, SnowMapViewWinsOverAnOldSummerFlag) {
  CTO_SERVICE::CTO_2_ = true;
  start(true);
  open_station(CtoStation::Snow);
  click("/CTO_UI/CTO_MAIN_UI/COLORS_PAGE");
  expect_near(camera_at(), of_station(cto_station_poses(), CtoStation::Snow).camera.position);
  GAME::KUZOV_SELECT = 0;
  click(path("NOMER_CHANGE"));
  expect_near(camera_at(), {6404.2f, 20, 2729.465f});
}

// ---- the buy gate ----

class BuyGate : public GameFixture {};

TEST_F(BuyGate, MoneyAgainstThePendingPrice) {
  struct Case {
    bool items, horn;
    int price, money;
    bool usable;
  };
  const Case cases[] = {
      {false, false, 4000, 4000, true}, {false, false, 4000, 3999, false}, {false, true, 4000, 3999, false},
      {true, false, 32000, 32000, true}, {true, false, 32000, 31999, false},
      {true, true, 90000, 5000, true},  {true, true, 0, 4999, false},
  };
  engine::GameObject& holder = engine::create_object("GATED");
  holder.add_component<engine::Button>();
  auto& gate = holder.add_component<CHECK_BUYUI>();
  gate.BUY = holder.ref();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.price) + " / " + std::to_string(c.money));
    gate.IS_ITEMS = c.items;
    GUDOK_::HORN_SELECT = c.horn;
    (c.items ? SKIN_::COST : CTO_COLORS::COST_) = c.price;
    GAME::PLAYER_MONEY = c.money;
    frames(1);
    EXPECT_EQ(holder.get_component<engine::Button>()->interactable, c.usable);
  }
}

// ---- the picker ----

class Picker : public GameFixture {
 protected:
  // A 2 x 2 palette whose top-left corner is at (100, 200): alphas 255 and
  // 215 on the bottom row, 214 and 0 on the top one; 40 of tolerance.
  void SetUp() override {
    GameFixture::SetUp();
    engine::PixelTexture t(2, 2);
    t.set_pixel(0, 0, 255, 0, 0, 255);
    t.set_pixel(1, 0, 0, 255, 0, 215);
    t.set_pixel(0, 1, 0, 0, 255, 214);
    t.set_pixel(1, 1, 255, 255, 255, 0);
    engine::set_pixel_texture("test_palette", std::move(t));
    engine::GameObject& palette = engine::create_object("PALETTE");
    palette.add_component<engine::Image>().sprite = "test_palette";
    palette.transform().set_position({100, 200, 0});
    handle = &engine::create_object("HANDLE", &palette);
    picker = &palette.add_component<ColorPicker>();
    picker->alphaTolerancy = 40;
    picker->pickerObj = handle->ref();
    frames(1);
  }
  ColorPicker* picker = nullptr;
  engine::GameObject* handle = nullptr;
};

TEST_F(Picker, TakesOnlyPixelsWithinTheTolerance) {
  struct Case {
    engine::Vec2 pointer;
    std::optional<engine::Color> picked;
  };
  const float row0 = 200 - 2 / 0.9f, row1 = 200 - 1 / 0.9f, col1 = 100 + 1 / 0.9f;
  const Case cases[] = {
      {{100, row0}, engine::Color{1, 0, 0, 1}},
      {{col1, row0}, engine::Color{0, 1, 0, 215 / 255.0f}},
      {{100, row1}, std::nullopt},
      {{col1, row1}, std::nullopt},
      // Far off the palette the read stays on its nearest edge.
      {{90000, -90000}, engine::Color{0, 1, 0, 215 / 255.0f}},
      {{-90000, 90000}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pointer.x) + ", " + std::to_string(c.pointer.y));
    key::PICK_X.set(-1.0f);
    picker->pickedColor = {0.5f, 0.5f, 0.5f, 1};
    handle->transform().set_position({7, 7, 0});
    engine::set_pointer(c.pointer);
    picker->OnEnter();
    picker->OnClick();
    picker->OnExit();
    if (c.picked) {
      EXPECT_EQ(picker->pickedColor, *c.picked);
      EXPECT_FLOAT_EQ(key::PICK_X.get(), c.pointer.x);
      EXPECT_FLOAT_EQ(handle->transform().position().y, c.pointer.y);
    } else {
      EXPECT_EQ(picker->pickedColor, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
      EXPECT_FLOAT_EQ(key::PICK_X.get(), -1.0f);
      EXPECT_FLOAT_EQ(handle->transform().position().x, 7);
    }
  }
  // Outside the palette's pointer events a press picks nothing.
  engine::set_pointer({100, row0});
  picker->OnClick();
  EXPECT_EQ(picker->pickedColor, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

// Enabled, the handle goes back to its stored spot and the pixel under it is
// read without the press's 0.9.
TEST_F(Picker, EnableReadsUnderTheStoredHandle) {
  key::PICK_X.set(101.0f);
  key::PICK_Y.set(198.0f);
  picker->set_enabled(false);
  picker->set_enabled(true);
  EXPECT_FLOAT_EQ(handle->transform().position().x, 101);
  EXPECT_EQ(picker->pickedColor, (engine::Color{0, 1, 0, 215 / 255.0f}));
}

// ---- the menu garage ----

class MenuGarage : public GameFixture {
 protected:
  void open() {
    GAME::PLAYER_MONEY = key::PLAYER_MONEY.get();  // as the career page does when shown
    page = menu_garage_colours();
    ASSERT_NE(page, nullptr);
    require(kMenuGarageColours).set_active(true);
    frames(1);
  }
  static std::string path(const std::string& widget) { return std::string(kMenuGarageColours) + "/" + widget; }
  CTO_COLORS* page = nullptr;
};

// A purchase keeps its price even when the garage is closed without its exit
// and the career page reloads the stored money.
TEST_F(MenuGarage, PurchaseKeepsItsPriceWhateverClosesTheGarage) {
  key::PLAYER_MONEY.set(10000);
  open();
  click(path("PAINT_BUT"));
  click(path("BUY_UI/ACCEPT"));
  EXPECT_EQ(GAME::PLAYER_MONEY, 6000);
  EXPECT_EQ(key::PLAYER_MONEY.get(), 6000);
  EXPECT_TRUE(saved("PLAYER_MONEY"));
  require(kMenuGarageColours).set_active(false);
  GAME::PLAYER_MONEY = key::PLAYER_MONEY.get();
  EXPECT_EQ(GAME::PLAYER_MONEY, 6000);
}

// In the menu garage too a plate ends the chase; there is no camera, fade,
// blur or plate mesh to move, and the exit stores the money.
TEST_F(MenuGarage, PlateEndsTheChaseAndExitStoresTheMoney) {
  key::PLAYER_MONEY.set(8500);
  open();
  EXPECT_TRUE(page->GARAGE_MENU);
  click(path("NOMER_CHANGE"));
  require<engine::InputField>(path("NOMER_UI/NAME_FIELD")).set_text("К111КК");
  require<engine::InputField>(path("NOMER_UI/NAME_FIELD")).end_edit();
  DPS_PATRUL::CHASE = true;
  DPS_SERVICE_::DPS_SEARCH_TIME = 0.5f;
  click(path("NOMER_UI/ACCEPT_NOMER"));
  click(path("BUY_UI/ACCEPT"));
  EXPECT_FALSE(DPS_PATRUL::CHASE);
  EXPECT_FLOAT_EQ(DPS_SERVICE_::DPS_SEARCH_TIME, 0.01f);
  EXPECT_EQ(key::NOMER.get(), "К111КК");
  EXPECT_EQ(require<engine::Text>(path("NOMER_TEXT")).text, "К111КК");
  EXPECT_EQ(GAME::PLAYER_MONEY, 500);
  page->EXIT();
  EXPECT_EQ(key::PLAYER_MONEY.get(), 500);
  EXPECT_TRUE(visible(kMenuGarageColours));  // the career page closes the garage itself
}

}  // namespace
}  // namespace kovr
