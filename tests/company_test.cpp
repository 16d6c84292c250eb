// The company office in "CARRER": the purchase gate, buying and naming, the office screen, the driver list, the daily trigger, the report and the sign.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cargo_career/company_report.h"
#include "cargo_career/company_service.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

// Plays the company office as a player would: the truck is parked on the lot, the panels are
// clicked through, and the visible texts are compared with the game's fields and the stored keys.
// The fixture writes the keys first and loads the scene after that, then takes the office
// component from it. Entering the office opens the purchase panel or the office screen, depending
// on whether a company exists. The report is different: it does its sums when its object is
// activated, so the tests can open it directly, without a visit.
constexpr const char* kZone = "/COMPANY_OFFICE/ZONE";
constexpr const char* kStop = "/UI/CANVAS/ENGINE_STOP_COMPANY";
constexpr const char* kBuyPanel = "/COMPANY_UI/MYCOMP_BUY_UI";
constexpr const char* kNamePanel = "/COMPANY_UI/SET_NAME_UI";
constexpr const char* kOffice = "/COMPANY_UI/MYCOMP_UI";
constexpr const char* kDrivers = "/COMPANY_UI/DRIVERS_UI";
constexpr const char* kReport = "/REPORT_UI";

struct Driver {
  int slot;
  const char* name;
  int years;
  int money = 0;
};

class CompanyTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    start({});
  }
  // A fresh process on the same data folder, its keys, then the driving scene.
  void start(const std::vector<Driver>& drivers, bool company = false, const char* name = "") {
    // The keys have to be in place before the load, because the scene takes its company, name and
    // drivers from them. A test that needs other starting values goes through restart.
    keys().set_int("ZADANIE_0", 1);
    keys().set_int("START_POSITION", 1);
    keys().set_int("COMPANY", company ? 1 : 0);
    keys().set_string("MY_COMPANY_NAME", name);
    for (const Driver& d : drivers) {
      const std::string n = std::to_string(d.slot);
      keys().set_int("DRIVER_" + n, 1);
      keys().set_string("DRIVER_" + n + "_NAME", d.name);
      keys().set_int("DRIVER_" + n + "_XP", d.years);
      keys().set_int("DRIVER_" + n + "_MONEY", d.money);
    }
    ASSERT_TRUE(session().load("CARRER").ok);
    frames(1);
    // The component belongs to the scene just loaded, so a pointer kept from before a restart must
    // not be used; this line renews it.
    office = &require<COMPANY_SERVICE>(kZone);
  }
  void restart(const std::vector<Driver>& drivers, bool company, const char* name) {
    boot();
    start(drivers, company, name);
  }
  static engine::StoredSettings& keys() { return engine::stored_settings(); }
  // The key's last write is on disk.
  static bool saved(const std::string& key) {
    // Both indexes are empty until a first write or save has happened. Saved means that the last
    // save came after the last write: write 12 and save 13 pass, but a further write 14 makes the
    // key unsaved again.
    const auto write = keys().last_write_index(key);
    const auto save = keys().last_save_index();
    return write && save && *save > *write;
  }
  // Parks the truck on the office's lot and waits for the stop-engine button.
  void arrive() {
    const engine::GameObject& zone = require(kZone);
    const engine::Vec3 p = zone.transform().position();
    // The truck is set half a unit above the zone's height and turned to the zone's own heading. A
    // failed assertion leaves only this helper, and the caller carries on.
    ASSERT_TRUE(session().teleport(p.x, p.y + 0.5f, p.z, zone.transform().euler_angles().y).ok);
    ASSERT_TRUE(run_until([] { return visible(kStop); }, 600, "the office's stop-engine button"));
  }
  void enter() {
    arrive();
    click(kStop);
  }
  void type_name(const std::string& name) { require<engine::InputField>(kNamePanel + std::string("/NAME_FIELD")).set_text(name); }
  std::string text(const std::string& path) { return require<engine::Text>(path).text; }
  COMPANY_SERVICE* office = nullptr;
};

// Arcade mode asks for money alone: level 0 or 1 makes no difference, 300000 is enough and 299999
// is not. Outside it the level must also be at least 5, so level 4 with 5000000 is still refused.
TEST_F(CompanyTest, PurchaseGateByModeLevelAndMoney) {
  struct Case {
    int arcade, level, money;
    bool usable;
  };
  const Case cases[] = {
      {1, 1, 300000, true},    {1, 0, 299999, false}, {0, 4, 5000000, false},
      {0, 5, 300000, true},    {0, 5, 299999, false}, {0, 12, 300001, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("arcade " + std::to_string(c.arcade) + " level " + std::to_string(c.level) + " money " +
                 std::to_string(c.money));
    GAME::ARCADE_MODE = c.arcade;
    GAME::PLAYER_LEVEL = c.level;
    GAME::PLAYER_MONEY = c.money;
    // Entering sets this to 1, as checked below, so it goes back to 0 before the next visit. The
    // mode, level and money are set before entering too, since the panel is judged as it opens.
    COMPANY_SERVICE::V_COMPANY = 0;
    enter();
    EXPECT_TRUE(visible(kBuyPanel));
    EXPECT_FALSE(visible(kOffice));
    EXPECT_TRUE(GAME::BLUR_UI);
    EXPECT_EQ(COMPANY_SERVICE::V_COMPANY, 1);
    // The level note depends on the mode alone; outside arcade it shows even when the level is
    // high enough.
    EXPECT_EQ(visible(kBuyPanel + std::string("/NEED_LEVEL")), c.arcade == 0);
    EXPECT_EQ(require<engine::Button>(kBuyPanel + std::string("/BUY")).interactable, c.usable);
    EXPECT_EQ(require<engine::Image>(kBuyPanel + std::string("/BUY")).color,
              c.usable ? (engine::Color{0.75f, 0.75f, 0.75f, 1}) : (engine::Color{1, 0, 0, 1}));
    click(kBuyPanel + std::string("/QUIT"));
    EXPECT_FALSE(visible(kBuyPanel));
    EXPECT_FALSE(GAME::BLUR_UI);
    EXPECT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
  }
}

// The money goes only with a named company, in one save with it.
TEST_F(CompanyTest, BuyingChargesAtTheFirstNameAndAnEndedRunLosesNothing) {
  GAME::PLAYER_LEVEL = 6;
  GAME::PLAYER_MONEY = 350000;
  enter();
  click(kBuyPanel + std::string("/BUY"));
  EXPECT_FALSE(visible(kBuyPanel));
  EXPECT_TRUE(visible(kNamePanel));
  // BUY just moves on to the naming panel and marks the purchase as pending. The 300000 are still
  // in hand at this point.
  EXPECT_EQ(GAME::PLAYER_MONEY, 350000);
  EXPECT_TRUE(office->purchase_pending());

  // The run ends before a name: nothing was paid, and the office sells again.
  restart({}, false, "");
  EXPECT_EQ(GAME::PLAYER_MONEY, key_int("PLAYER_MONEY"));
  EXPECT_EQ(GAME::MY_COMPANY, 0);
  const int money = 350000;
  GAME::PLAYER_MONEY = money;
  GAME::PLAYER_LEVEL = 6;
  enter();
  ASSERT_TRUE(visible(kBuyPanel));
  click(kBuyPanel + std::string("/BUY"));

  // An empty name confirms nothing.
  COMPANY_SERVICE::NEW_DAY = true;
  click(kNamePanel + std::string("/OK"));
  EXPECT_TRUE(visible(kNamePanel));
  EXPECT_EQ(GAME::MY_COMPANY, 0);
  EXPECT_EQ(GAME::PLAYER_MONEY, money);
  EXPECT_TRUE(COMPANY_SERVICE::NEW_DAY);

  type_name("Вектор");
  EXPECT_EQ(text(kNamePanel + std::string("/NAME")), "Вектор");
  // Lowered first, so that finding it true afterwards shows that the confirmation asked for a
  // save.
  GAME::SAVE_GAME = false;
  click(kNamePanel + std::string("/OK"));
  EXPECT_FALSE(visible(kNamePanel));
  EXPECT_TRUE(visible(kOffice));
  EXPECT_EQ(GAME::MY_COMPANY, 1);
  EXPECT_EQ(GAME::MY_COMPANY_NAME, "Вектор");
  // Starting from 350000, this leaves 50000.
  EXPECT_EQ(GAME::PLAYER_MONEY, money - 300000);
  EXPECT_FALSE(COMPANY_SERVICE::NEW_DAY);  // the day before the company is not reported
  EXPECT_TRUE(GAME::SAVE_GAME);
  for (const char* k : {"COMPANY", "MY_COMPANY_NAME", "PLAYER_MONEY"}) EXPECT_TRUE(saved(k)) << k;
  EXPECT_EQ(text(kOffice + std::string("/WELCOME2")), "Транспортная компания \"Вектор\"");
  EXPECT_EQ(text(kOffice + std::string("/WELCOME")),
            "Здравствуйте директор! Ваша трансортная компания \"Вектор\" в вашем распоряжении!");

  // Killed right after: the company, its name and the price are all on disk.
  restart({}, true, "Вектор");
  EXPECT_EQ(key_int("COMPANY"), 1);
  EXPECT_EQ(key_string("MY_COMPANY_NAME"), "Вектор");
  EXPECT_EQ(key_int("PLAYER_MONEY"), money - 300000);
}

// The naming panel serves both for buying and for renaming. With 1000 in hand, far below the
// price, a charge on this path would show up at once in the money check.
TEST_F(CompanyTest, RenamingKeepsTheCompanyAndChargesNothing) {
  restart({}, true, "Вектор");
  GAME::LANGUAGE = "ENGLISH";
  GAME::PLAYER_MONEY = 1000;
  GAME::PLAYER_XP_LIDER = 2;
  // Stored before entering, because the office screen takes its figures from the keys when it
  // opens.
  keys().set_int("COMPANY_MONEY24", 3100);
  keys().set_int("COMPANY_MONEY_ALL", 91000);
  keys().set_int("COMPANY_GRUZ_ALL", 42);
  keys().set_int("LICENSE", 3);
  enter();
  EXPECT_FALSE(visible(kBuyPanel));
  EXPECT_TRUE(visible(kOffice));
  EXPECT_EQ(text(kOffice + std::string("/WELCOME2")), "Transport company\n \"Вектор\"");
  EXPECT_EQ(text(kOffice + std::string("/WELCOME")), "Hello Director! Your transport company \"Вектор\" at your disposal!");
  EXPECT_EQ(text(kOffice + std::string("/LIDER")), "+20 %");
  EXPECT_EQ(text(kOffice + std::string("/MONEY_24")), "3100 Rub");
  EXPECT_EQ(text(kOffice + std::string("/MONEY_ALL")), "91000 Rub");
  EXPECT_EQ(text(kOffice + std::string("/GRUZ_ALL")), "42");
  EXPECT_EQ(text(kOffice + std::string("/LICENSE")), "3 / 5");
  click(kOffice + std::string("/RENAME"));
  EXPECT_TRUE(visible(kNamePanel));
  EXPECT_FALSE(visible(kOffice));
  type_name("Volga Cargo");
  click(kNamePanel + std::string("/OK"));
  EXPECT_EQ(GAME::MY_COMPANY_NAME, "Volga Cargo");
  EXPECT_EQ(key_string("MY_COMPANY_NAME"), "Volga Cargo");
  EXPECT_EQ(GAME::PLAYER_MONEY, 1000);
  EXPECT_EQ(GAME::MY_COMPANY, 1);
  EXPECT_EQ(text(kOffice + std::string("/WELCOME2")), "Transport company\n \"Volga Cargo\"");
}

TEST_F(CompanyTest, DriverListYearsStatusesAndDeletesThatStopTheReports) {
  restart({{1, "Иван", 4, 1500}, {4, "Пётр", 5, 200}}, true, "Вектор");
  for (const char* language : {"RUSSIAN", "ENGLISH"}) {
    SCOPED_TRACE(language);
    GAME::LANGUAGE = language;
    const bool ru = std::string(language) == "RUSSIAN";
    // The status is a field of the office component, not a stored key, so it is set on the
    // component of the current scene before the list opens.
    office->STATUS_DR1 = 1;
    office->STATUS_DR4 = 1;
    COMPANY_SERVICE::V_COMPANY = 0;
    enter();
    EXPECT_EQ(text(kOffice + std::string("/DRIVERS")), "2 / 5");
    click(kOffice + std::string("/DRIVERS_OPEN"));
    EXPECT_TRUE(visible(kDrivers));
    EXPECT_FALSE(visible(kOffice));
    const std::string s1 = std::string(kDrivers) + "/SLOT1", s4 = std::string(kDrivers) + "/SLOT4";
    EXPECT_EQ(text(s1 + "/CARD/NAME"), "Иван");
    EXPECT_EQ(text(s1 + "/CARD/XP"), ru ? "4 Год" : "4 Year");
    // The word changes between 4 and 5 years: 4 still takes the first form and 5 takes the second,
    // in both languages.
    EXPECT_EQ(text(s4 + "/CARD/XP"), ru ? "5 Лет" : "5 Years");
    EXPECT_EQ(text(s1 + "/CARD/MONEY"), ru ? "1500 Руб" : "1500 Rub");
    EXPECT_EQ(text(s1 + "/CARD/STATUS"), ru ? "В рейсе" : "In road");
    // Slot 4 writes its English status with a capital R, unlike slot 1, so the slots do not share
    // one text.
    EXPECT_EQ(text(s4 + "/CARD/STATUS"), ru ? "В рейсе" : "In Road");
    EXPECT_TRUE(visible(s1 + "/CARD"));
    EXPECT_FALSE(visible(s1 + "/EMPTY"));
    EXPECT_EQ(require<engine::Image>(s1).color, (engine::Color{0, 1, 0, 0.5f}));
    EXPECT_TRUE(require<engine::Button>(s1 + "/DELETE").interactable);
    const std::string s2 = std::string(kDrivers) + "/SLOT2";
    EXPECT_FALSE(visible(s2 + "/CARD"));
    EXPECT_TRUE(visible(s2 + "/EMPTY"));
    EXPECT_EQ(require<engine::Image>(s2).color, (engine::Color{0, 0, 0, 0.5f}));
    EXPECT_FALSE(require<engine::Button>(s2 + "/DELETE").interactable);
    // The list returns to the office, and the office has to be quit as well before the next
    // language can drive up and enter again.
    click(kDrivers + std::string("/CLOSE"));
    click(kOffice + std::string("/QUIT"));
  }
  COMPANY_SERVICE::V_COMPANY = 0;
  enter();
  click(kOffice + std::string("/DRIVERS_OPEN"));
  click(kDrivers + std::string("/SLOT1/DELETE"));
  EXPECT_EQ(key_int("DRIVER_1"), 0);
  EXPECT_EQ(key_string("DRIVER_1_NAME"), "");
  EXPECT_EQ(key_int("DRIVER_1_XP"), 0);
  EXPECT_EQ(key_int("DRIVER_1_MONEY"), 0);
  for (const char* k : {"DRIVER_1", "DRIVER_1_NAME", "DRIVER_1_XP", "DRIVER_1_MONEY"}) EXPECT_TRUE(saved(k)) << k;
  EXPECT_TRUE(visible(kDrivers + std::string("/SLOT1/EMPTY")));
  EXPECT_FALSE(require<engine::Button>(kDrivers + std::string("/SLOT1/DELETE")).interactable);
  EXPECT_EQ(office->driver_int, 2);  // counted again when the list closes
  click(kDrivers + std::string("/SLOT4/DELETE"));
  click(kDrivers + std::string("/CLOSE"));
  EXPECT_EQ(text(kOffice + std::string("/DRIVERS")), "0 / 5");
  click(kOffice + std::string("/QUIT"));

  // No drivers: days are noted but never reported.
  COMPANY_SERVICE::NEW_DAY = true;
  // The trigger looks at frames divisible by 300, and 620 frames in a row hold at least two of
  // them, so the check has had its chance.
  frames(620);
  EXPECT_FALSE(visible(kReport));
  EXPECT_TRUE(COMPANY_SERVICE::NEW_DAY);
}

TEST_F(CompanyTest, DailyTriggerWaitsForAFreeScreenAndReportsOnceADay) {
  restart({{2, "Олег", 3}}, true, "Вектор");
  GAME::BLUR_UI = true;
  COMPANY_SERVICE::NEW_DAY = true;
  // A run of 301 frames is sure to contain one divisible by 300. The blocked day is kept, not
  // dropped: the flag stays set until the screen is free.
  frames(301);
  EXPECT_FALSE(visible(kReport));
  EXPECT_TRUE(COMPANY_SERVICE::NEW_DAY);
  GAME::BLUR_UI = false;
  ASSERT_TRUE(run_until([] { return visible(kReport); }, 301, "the report"));
  EXPECT_EQ(engine::frame_count() % 300, 0);
  EXPECT_FALSE(COMPANY_SERVICE::NEW_DAY);
  // A single driver of 3 years carries one cargo with the lowest and the highest draw alike, so
  // the total is certain although no numbers are queued.
  EXPECT_EQ(key_int("COMPANY_GRUZ_ALL"), 1);
  click(kReport + std::string("/CLOSE"));
  EXPECT_FALSE(visible(kReport));
  EXPECT_TRUE(GAME::SAVE_GAME);
  // Two more check frames pass in this time, and with the flag cleared neither opens a second
  // report.
  frames(600);
  EXPECT_FALSE(visible(kReport));
  EXPECT_EQ(key_int("COMPANY_GRUZ_ALL"), 1);
}

// Income is cargos * r2 plus 20 per year the drivers have between them, raised by 10 % per
// leadership point. The player gets 40 %, rounded down, less 500 rent; the rest is split evenly,
// and a driver's offset is added to his part. First case: 2000 + 60 = 2060, share 824, player 324,
// driver 1236 - 1000 = 236. Leadership 2 turns the same 2060 into 2472.
TEST_F(CompanyTest, ReportWorkedCases) {
  struct Case {
    const char* name;
    std::vector<Driver> drivers;
    int leadership;
    int r1, r2;
    std::vector<int> offsets;
    int cargos, income, player_gets;
    std::vector<int> driver_gain;  // per hired driver, in slot order
  };
  const Case cases[] = {
      {"one driver of 3 years, lowest draw", {{3, "Олег", 3}}, 0, 1, 2000, {-1000}, 1, 2060, 324, {236}},
      {"one driver of 3 years, highest draw", {{3, "Олег", 3}}, 0, 3, 3999, {999}, 1, 4059, 1123, {3435}},
      {"two drivers of 0 years", {{1, "А", 0}, {5, "Б", 0}}, 0, 3, 2500, {10, -20}, 3, 7500, 2500, {2260, 2230}},
      {"two drivers of 0 years, one cargo", {{1, "А", 0}, {5, "Б", 0}}, 0, 1, 2000, {0, 0}, 1, 2000, 300, {600, 600}},
      {"five drivers of 8 years",
       {{1, "А", 8}, {2, "Б", 8}, {3, "В", 8}, {4, "Г", 8}, {5, "Д", 8}},
       0, 1, 2000, {0, 1, 2, 3, -4}, 12, 24800, 9420, {2976, 2977, 2978, 2979, 2972}},
      {"five drivers of 8 years, most cargos",
       {{1, "А", 8}, {2, "Б", 8}, {3, "В", 8}, {4, "Г", 8}, {5, "Д", 8}},
       0, 3, 2000, {0, 0, 0, 0, 0}, 16, 32800, 12620, {3936, 3936, 3936, 3936, 3936}},
      {"leadership 2 adds a fifth", {{3, "Олег", 3}}, 2, 1, 2000, {0}, 1, 2472, 488, {1484}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart(c.drivers, true, "Вектор");
    GAME::LANGUAGE = "RUSSIAN";
    GAME::PLAYER_XP_LIDER = c.leadership;
    GAME::PLAYER_MONEY = 10000;
    keys().set_int("COMPANY_GRUZ_ALL", 7);
    keys().set_int("COMPANY_MONEY_ALL", 50000);
    // Emptied after the load so that r1 is the next number drawn. The report takes r1, then r2,
    // then one offset per hired driver in slot order.
    engine::random_clear_queue();
    engine::random_queue_int(c.r1);
    engine::random_queue_int(c.r2);
    for (int o : c.offsets) engine::random_queue_int(o);
    require(kReport).set_active(true);
    const auto& report = require<REPORT>(kReport);
    EXPECT_EQ(report.gruzz_all, c.cargos);
    EXPECT_EQ(report.money_all, c.income);
    EXPECT_EQ(GAME::PLAYER_MONEY, 10000 + c.player_gets);
    for (std::size_t i = 0; i < c.drivers.size(); ++i) {
      const std::string n = std::to_string(c.drivers[i].slot);
      EXPECT_EQ(key_int("DRIVER_" + n + "_MONEY"), c.driver_gain[i]) << "slot " << n;
    }
    // The daily figure holds this report's income alone, while the two totals below grow on top of
    // the 7 and 50000 stored above.
    EXPECT_EQ(key_int("COMPANY_MONEY24"), c.income);
    EXPECT_EQ(key_int("COMPANY_GRUZ_ALL"), 7 + c.cargos);
    EXPECT_EQ(key_int("COMPANY_MONEY_ALL"), 50000 + c.income);
    EXPECT_EQ(text("/REPORT_UI/HEADER"), "ТК \"Вектор\"");
    EXPECT_EQ(text("/REPORT_UI/GRUZZ"), std::to_string(c.cargos) + " грузов");
    EXPECT_EQ(text("/REPORT_UI/ALL_ITOG"), std::to_string(c.income) + " Руб");
    // The table's player_gets is already net of rent, so 500 is added back: the screen shows the
    // share of 824 where the player's money grows by 324.
    EXPECT_EQ(text("/REPORT_UI/YOU_ITOG"), std::to_string(c.player_gets + 500) + " Руб");
    // The drivers' line is income less the player's share and leaves out the personal offsets:
    // 2060 - 824 = 1236, although that driver receives 236.
    EXPECT_EQ(text("/REPORT_UI/DRIVER_ITOG"), std::to_string(c.income - c.player_gets - 500) + " Руб");
    EXPECT_EQ(text("/REPORT_UI/ARENDA"), "500 Руб");
    EXPECT_EQ(text("/REPORT_UI/PERSONAL"), std::to_string(c.drivers.size()) + " / 5");
  }
}

// Stored figures come from files; sums of them stop at the int range instead of wrapping.
TEST_F(CompanyTest, ReportSaturatesFiguresOutOfAllProportion) {
  constexpr int kMax = std::numeric_limits<int>::max();
  restart({{1, "А", 1500000000}, {2, "Б", 1500000000}}, true, "Вектор");
  GAME::PLAYER_XP_LIDER = 0;
  GAME::PLAYER_MONEY = 10000;
  keys().set_int("COMPANY_MONEY_ALL", 50000);
  engine::random_clear_queue();
  for (int v : {1, 2000, 0, 0}) engine::random_queue_int(v);
  require(kReport).set_active(true);
  const auto& report = require<REPORT>(kReport);
  // Two times 1500000000 is 3000000000, above the int limit of 2147483647, so the sum of years
  // stops there and the income does the same.
  EXPECT_EQ(report.XP_, kMax);
  EXPECT_EQ(report.money_all, kMax);
  // This is 40 % of 2147483647, rounded down. The share has to be worked out without a product
  // that leaves the int range, or it would come out wrong.
  EXPECT_EQ(report.you_itog_, 858993458);
  EXPECT_EQ(GAME::PLAYER_MONEY, 10000 + 858993458 - 500);
  // The two drivers split what remains, 1288490189, and the odd ruble is cut off: 644245094 for a
  // driver.
  EXPECT_EQ(key_int("DRIVER_1_MONEY"), (kMax - 858993458) / 2);
  EXPECT_EQ(key_int("COMPANY_MONEY_ALL"), kMax);
}

TEST_F(CompanyTest, AModalPanelClosesTheReportAfterItPaid) {
  restart({{1, "Олег", 3}}, true, "TransLine");
  GAME::LANGUAGE = "ENGLISH";
  GAME::PLAYER_MONEY = 0;
  require(kReport).set_active(true);
  const int paid = GAME::PLAYER_MONEY;
  // Nothing is queued here, so the payment may vary. The bounds are the lowest and highest results
  // for one driver of 3 years in the worked cases.
  EXPECT_GE(paid, 324);
  EXPECT_LE(paid, 1123);
  EXPECT_EQ(text("/REPORT_UI/HEADER"), "TC \"TransLine\"");
  GAME::SAVE_GAME = false;
  // The pause menu takes the screen and closes the report in the same step. The payment was made
  // on opening, so closing this way must neither repeat nor undo it.
  press("BACK");
  EXPECT_TRUE(visible("/PAUSE_UI/PAUSE_MAIN"));
  EXPECT_FALSE(visible(kReport));
  EXPECT_TRUE(GAME::SAVE_GAME);
  EXPECT_EQ(GAME::PLAYER_MONEY, paid);
}

// The fixture starts without a company, which gives the hidden case; the restart gives the other.
// Both captions are expected together, with no language set by the test.
TEST_F(CompanyTest, SignShowsOnceACompanyExists) {
  EXPECT_FALSE(visible("/COMPANY_OFFICE/SIGN_POST/SIGN"));
  restart({}, true, "Вектор");
  EXPECT_TRUE(visible("/COMPANY_OFFICE/SIGN_POST/SIGN"));
  EXPECT_EQ(require<engine::Text3D>("/COMPANY_OFFICE/SIGN_POST/SIGN/COMPANY_NAME").text, "Вектор");
  EXPECT_EQ(require<engine::Text3D>("/COMPANY_OFFICE/SIGN_POST/SIGN/CAPTION_EN").text, "Transport Company");
  EXPECT_EQ(require<engine::Text3D>("/COMPANY_OFFICE/SIGN_POST/SIGN/CAPTION").text, "Транспортная компания");
}

}  // namespace
}  // namespace kovr
