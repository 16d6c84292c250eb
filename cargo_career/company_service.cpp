// COMPANY_SERVICE: the office's zone, the purchase and the name, the office screen, the drivers and the daily trigger.
#include "cargo_career/company_service.h"

#include <string>
#include <string_view>

#include "cargo_career/skills.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/random.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"

namespace kovr {

// Runs the company office: buying it, naming it, showing its figures, dismissing drivers and
// opening the daily report. open_panel shows the purchase panel while MY_COMPANY is 0 and the
// office screen otherwise. Buying only marks a purchase as pending; END_NAME stores the name, lets
// found_company take the price, and saves once. The driver count and the cards come from slot
// values cached by read_slots, so the office screen, which refreshes them, comes before the driver
// list. NEW_DAY is shared static state: on_update spends it by showing REPORT_UI, and
// found_company drops it.
const engine::ClassState company_service_state{"COMPANY_SERVICE", {
    engine::field("V_COMPANY", COMPANY_SERVICE::V_COMPANY),
    engine::field("NEW_DAY", COMPANY_SERVICE::NEW_DAY),
}};

namespace {

// At 60 frames a second this looks for a due report about every five seconds.
constexpr int kReportFrames = 300;
constexpr engine::Color kBuyBlocked{1, 0, 0, 1}, kBuyOpen{0.75f, 0.75f, 0.75f, 1};
constexpr engine::Color kSlotTaken{0, 1, 0, 0.5f}, kSlotFree{0, 0, 0, 0.5f};

bool russian() { return GAME::LANGUAGE == "RUSSIAN"; }
std::string_view rub() { return russian() ? " Руб" : " Rub"; }

void set_text(const engine::Ref<engine::GameObject>& o, std::string_view text) {
  if (auto* t = component_of<engine::Text>(o)) t->text = std::string(text);
}

void set_usable(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* b = component_of<engine::Button>(o)) b->interactable = on;
}

void set_image_colour(const engine::Ref<engine::GameObject>& o, const engine::Color& c) {
  if (auto* i = component_of<engine::Image>(o)) i->color = c;
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

std::string driver_years_text(int years, bool russian) {
  const char* unit = years <= 4 ? (russian ? " Год" : " Year") : (russian ? " Лет" : " Years");
  return std::to_string(years) + unit;
}

// The members are references into this component, so writing s.taken changes the matching driver_
// field. Numbers outside 1..5 fall to the fifth slot, so callers must stay in range.
COMPANY_SERVICE::Slot COMPANY_SERVICE::slot(int n) {
  switch (n) {
    case 1:
      return {driver_1, STATUS_DR1, DR1_OBJ, DR1_EMPTY, DR1_BACK, DR1_DELETE};
    case 2:
      return {driver_2, STATUS_DR2, DR2_OBJ, DR2_EMPTY, DR2_BACK, DR2_DELETE};
    case 3:
      return {driver_3, STATUS_DR3, DR3_OBJ, DR3_EMPTY, DR3_BACK, DR3_DELETE};
    case 4:
      return {driver_4, STATUS_DR4, DR4_OBJ, DR4_EMPTY, DR4_BACK, DR4_DELETE};
    default:
      return {driver_5, STATUS_DR5, DR5_OBJ, DR5_EMPTY, DR5_BACK, DR5_DELETE};
  }
}

// The sum is a head count only while the keys hold 0 or 1: keys 1, 0, 1, 1, 0 give 3. It restarts
// at zero because this runs many times in one component's life.
void COMPANY_SERVICE::read_slots() {
  driver_int = 0;
  for (int n = 1; n <= kDriverSlots; ++n) {
    int& taken = slot(n).taken;
    taken = key::DRIVER_[n].get();
    driver_int += taken;
  }
}

void COMPANY_SERVICE::show_driver_count() {
  read_slots();
  set_text(Drivers_text, std::to_string(driver_int) + " / 5");
}

void COMPANY_SERVICE::point_created() { read_slots(); }

// A day that begins while no report can open stays noted until one can.
void COMPANY_SERVICE::on_update() {
  if (engine::frame_count() % kReportFrames != 0) return;
  // Showing the panel pays the day, and REPORT hides itself while BLUR_UI is set, so opening it
  // under another modal panel would pay a report nobody sees. NEW_DAY is left set on this return.
  if (GAME::BLUR_UI || !NEW_DAY || GAME::MY_COMPANY != 1 || driver_int <= 0) return;
  show(REPORT_UI, true);
  for (int n = 1; n <= kDriverSlots; ++n) slot(n).status = engine::random_range(0, 2);
  NEW_DAY = false;
}

// Exactly 300000 is enough. In the simulator a level 4 player is refused whatever the money, while
// arcade skips the level test and hides its notice.
void COMPANY_SERVICE::open_panel() {
  if (GAME::MY_COMPANY != 0) {
    ENTER_TO_COMPANY();
    return;
  }
  show(MYCOMP_BUY_UI, true);
  const bool simulator = GAME::ARCADE_MODE != 1;
  show(NEED_LEVEL, simulator);
  const bool level_ok = !simulator || GAME::PLAYER_LEVEL >= kCompanyLevel;
  const bool can_buy = level_ok && GAME::PLAYER_MONEY >= kCompanyPrice;
  set_image_colour(BUY_BUTTON, can_buy ? kBuyOpen : kBuyBlocked);
  set_usable(BUY_BUTTON, can_buy);
}

// The charge waits for the name: see found_company.
void COMPANY_SERVICE::BUY_COMPANY() {
  purchase_pending_ = true;
  show(MYCOMP_BUY_UI, false);
  show(SET_NAME_UI, true);
}

void COMPANY_SERVICE::CHANGE_NAME() {
  if (auto* field = component_of<engine::InputField>(NAME_FIELD)) set_text(NAME, field->text());
}

// An empty field or a missing input leaves the naming panel open and stores nothing. The preview
// filled by CHANGE_NAME is preferred over the raw field. A rename takes the same path but skips
// found_company, so it costs nothing.
void COMPANY_SERVICE::END_NAME() {
  const auto* field = component_of<engine::InputField>(NAME_FIELD);
  if (!field || field->text().empty()) return;
  // Only a bought company or a rename reaches the naming panel.
  if (GAME::MY_COMPANY == 0 && !purchase_pending_) return;
  const auto* preview = component_of<engine::Text>(NAME);
  GAME::MY_COMPANY_NAME = preview ? preview->text : field->text();
  // Stored before ENTER_TO_COMPANY, which builds its welcome texts from this key and not from
  // GAME::MY_COMPANY_NAME.
  key::MY_COMPANY_NAME.set(GAME::MY_COMPANY_NAME);
  if (GAME::MY_COMPANY == 0) found_company();
  engine::stored_settings().save();
  show(SET_NAME_UI, false);
  ENTER_TO_COMPANY();
  GAME::SAVE_GAME = true;
}

// The price, the company and its name reach the stored settings in one save,
// so no run can end with the money gone and no company, or the reverse.
void COMPANY_SERVICE::found_company() {
  // Clearing the flag and setting MY_COMPANY below make a later confirmation a rename, so the
  // price is taken once.
  purchase_pending_ = false;
  REPORT_ACHIEVEMENT(AchievementRole::CompanyFounded);
  // A balance of 450000 becomes 150000. The stored key is set as well, so the save in END_NAME
  // carries the new balance together with COMPANY.
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(kCompanyPrice));
  key::PLAYER_MONEY.set(GAME::PLAYER_MONEY);
  // A day that passed before the company existed is not reported.
  NEW_DAY = false;
  GAME::MY_COMPANY = 1;
  key::COMPANY.set(1);
  SHOW_AD(AdShowKind::Rewarded);
}

void COMPANY_SERVICE::CHANGE_NAME_AGAIN() {
  show(SET_NAME_UI, true);
  show(MYCOMP_UI, false);
}

// The money and cargo totals are the ones REPORT last wrote to the keys. Quotes are added to the
// name only for display; the key holds it bare.
void COMPANY_SERVICE::ENTER_TO_COMPANY() {
  show(MYCOMP_UI, true);
  set_text(Money_24, std::to_string(key::COMPANY_MONEY24.get()) + std::string(rub()));
  set_text(Money_all, std::to_string(key::COMPANY_MONEY_ALL.get()) + std::string(rub()));
  set_text(GRUZ_all, std::to_string(key::COMPANY_GRUZ_ALL.get()));
  set_text(LICENSE, std::to_string(key::LICENSE.get()) + " / 5");
  const std::string name = quoted(key::MY_COMPANY_NAME.get());
  set_text(welcome_text2, russian() ? "Транспортная компания " + name : "Transport company\n " + name);
  set_text(welcome_text, russian() ? "Здравствуйте директор! Ваша трансортная компания " + name + " в вашем распоряжении!"
                                   : "Hello Director! Your transport company " + name + " at your disposal!");
  if (const auto bonus = leadership_bonus_text(GAME::PLAYER_XP_LIDER)) set_text(lider_text, *bonus);
  show_driver_count();
}

void COMPANY_SERVICE::DRIVERS_OPEN() {
  show(MYCOMP_UI, false);
  show(DRIVERS_UI, true);
  const bool ru = russian();
  for (int n = 1; n <= kDriverSlots; ++n) {
    const Slot s = slot(n);
    // Keys and slots count from 1 but the text arrays from 0, so driver 1 uses DRIVER_NAME[0].
    const auto i = static_cast<std::size_t>(n - 1);
    const bool taken = s.taken != 0;
    // A free slot keeps its old texts, which do not show because its card is hidden below.
    if (taken) {
      set_text(DRIVER_NAME[i], key::DRIVER_NAME[n].get());
      set_text(DRIVER_XP[i], driver_years_text(key::DRIVER_XP[n].get(), ru));
      set_text(DRIVER_MONEY[i], std::to_string(key::DRIVER_MONEY[n].get()) + std::string(rub()));
      if (s.status == 1)
        set_text(DRIVER_STATUS[i], ru ? "В рейсе" : (n == 2 || n == 4 ? "In Road" : "In road"));
      else if (s.status == 0)
        set_text(DRIVER_STATUS[i], ru ? "Отдых" : "Rest");
    }
    set_image_colour(s.back, taken ? kSlotTaken : kSlotFree);
    set_usable(s.remove, taken);
    show(s.card, taken);
    show(s.empty, !taken);
  }
}

void COMPANY_SERVICE::DRIVERS_CLOSE() {
  show(MYCOMP_UI, true);
  show(DRIVERS_UI, false);
  show_driver_count();
}

// Clears the driver's name, years and earnings along with the slot, and saves at once. The open
// list is updated in place; driver_int keeps the old sum until DRIVERS_CLOSE reads the slots
// again.
void COMPANY_SERVICE::delete_driver(int n) {
  const Slot s = slot(n);
  s.taken = 0;
  key::DRIVER_[n].set(0);
  key::DRIVER_NAME[n].set("");
  key::DRIVER_XP[n].set(0);
  key::DRIVER_MONEY[n].set(0);
  set_usable(s.remove, false);
  set_image_colour(s.back, kSlotFree);
  show(s.card, false);
  show(s.empty, true);
  engine::stored_settings().save();
}

void COMPANY_SERVICE::DRIVER1_DELETE() { delete_driver(1); }
void COMPANY_SERVICE::DRIVER2_DELETE() { delete_driver(2); }
void COMPANY_SERVICE::DRIVER3_DELETE() { delete_driver(3); }
void COMPANY_SERVICE::DRIVER4_DELETE() { delete_driver(4); }
void COMPANY_SERVICE::DRIVER5_DELETE() { delete_driver(5); }

void COMPANY_SERVICE::QUIT_() {
  // The zone may have opened either panel, so both are hidden before leaving.
  show(MYCOMP_UI, false);
  show(MYCOMP_BUY_UI, false);
  leave_core();
}

}  // namespace kovr
