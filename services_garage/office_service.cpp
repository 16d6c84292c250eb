// OFFICE_SERVICE: a search rolls one candidate; a hire takes the company's first free driver slot.
#include "services_garage/office_service.h"

#include <array>
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/random.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"

namespace kovr {

// Runs the driver hiring desk as a timed search followed by a hire. SEARCH_ clears the old
// candidate and starts the clock, on_update advances it and at the end calls DRIVER_SEARCH to roll
// a new one, and DRIVER_RECTRUIT takes the money and fills a stored slot. Between roll and hire
// the candidate lives in candidate_, RECRUIT_COST, dr_rnd3 and the text of DRIVER_NAME. may_hire
// relies on driver_int, so read_slots must have run before it.
const engine::ClassState office_service_state{"OFFICE_SERVICE", {
    engine::field("V_OFFICE", OFFICE_SERVICE::V_OFFICE),
}};

namespace {

constexpr Greetings kGreetings{
    {"Доброе утро! Центр занятости приветствует вас, у нас только лучшие вакансии со всего города!",
     "Добрый день! Центр занятости приветствует вас, у нас только лучшие вакансии со всего города!",
     "Добрый вечер! Центр занятости приветствует вас, у нас только лучшие вакансии со всего города!",
     "Доброй ночи!  Центр занятости приветствует вас, у нас только лучшие вакансии со всего города!"},
    {"Good morning! The jobcenter welcomes you, we have only best vacancies from all city!",
     "Good day! The jobcenter welcomes you, we have only best vacancies from all city!",
     "Good evening! The jobcenter welcomes you, we have only best vacancies from all city!",
     "Good night! The jobcenter welcomes you, we have only best vacancies from all city!"}};

struct Words {
  std::string_view russian, english;
};
// The roll takes its upper bound from the table size, so a row can be added without changing other
// code.
constexpr auto kNames = std::to_array<Words>({
    {"Миша", "Michael"}, {"Алексей", "Aleksey"}, {"Дима", "Dima"},   {"Саша", "Alexandr"}, {"Максим", "Max"},
    {"Анатолий", "Anatoliy"}, {"Андрей", "Andrey"}, {"Сергей", "Sergey"}, {"Игорь", "Igor"}, {"Костя", "Kostya"},
    {"Слава", "Slava"}, {"Никита", "Nikita"}, {"Иван", "Ivan"},
});
constexpr auto kTrucks = std::to_array<Words>({
    {"KOVR", "KOVR"}, {"KOVR-131", "KOVR-131"}, {"КамАЗ-54115", "KAMAZ-54115"}, {"КамАЗ-5320", "KAMAZ-5320"},
    {"КамАЗ-63501", "KAMAZ-63501"}, {"ГАЗ-53", "GAZ-53"}, {"Камаз-44108", "KAMAZ-44108"}, {"КрАЗ-255", "KRAZ-255"},
    {"МАЗ 515", "MAZ 515"}, {"МАЗ-6317", "MAZ-6317"}, {"Газель-3302", "Gazel-3302"},
});

// The End values are exclusive: ages run from 30 to 59, and the base cost below from 5000 to 8999.
constexpr int kAgeMin = 30, kAgeEnd = 60;
constexpr int kCostMin = 5000, kCostEnd = 9000, kCostPerYear = 4000;
constexpr float kSearchDone = 0.99f;
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

std::string_view in_language(const Words& w) { return pick_text(w.russian, w.english); }
std::string roubles(int amount) { return std::to_string(amount) + std::string(pick_text(" Руб", " Rub")); }

void set_text(const engine::Ref<engine::GameObject>& o, std::string_view s) {
  if (auto* t = component_of<engine::Text>(o)) t->text = std::string(s);
}
void set_fill(const engine::Ref<engine::GameObject>& o, float f) {
  if (auto* i = component_of<engine::Image>(o)) i->fill_amount = f;
}
// DRIVER_RECTRUIT reads the name back from the card, so the stored name is in the language the
// card was written in.
std::string text_of(const engine::Ref<engine::GameObject>& o) {
  auto* t = component_of<engine::Text>(o);
  return t ? t->text : std::string();
}

}  // namespace


std::string driver_years_text(int years) {
  return std::to_string(years) + std::string(years <= 5 ? pick_text(" год", " year") : pick_text(" лет", " years"));
}

void OFFICE_SERVICE::read_slots() {
  // Slot keys count from 1 and this array from 0, hence the n - 1 below.
  int* slots[kDriverSlots] = {&driver_1, &driver_2, &driver_3, &driver_4, &driver_5};
  driver_int = 0;
  for (int n = 1; n <= kDriverSlots; ++n) {
    *slots[n - 1] = key::DRIVER_[n].get();
    // Summing works as a count because a hire stores 1 in its slot: 1, 1, 0, 0, 0 gives 2 and the
    // text "2 / 5".
    driver_int += *slots[n - 1];
  }
  set_text(FREE_, std::to_string(driver_int) + " / 5");
}

void OFFICE_SERVICE::set_recruit_usable(bool on) {
  if (auto* b = component_of<engine::Button>(RECRUIT_BUTTON)) b->interactable = on;
}

bool OFFICE_SERVICE::may_hire() const {
  // A licence must be left over for the new driver: two drivers with two licences are refused,
  // with three they pass. The cost test rejects the 0 that SEARCH_ leaves, and money equal to the
  // cost is enough.
  return candidate_ && RECRUIT_COST > 0 && driver_int < GAME::PLAYER_LICENSE && driver_int < kDriverSlots &&
         GAME::PLAYER_MONEY >= RECRUIT_COST && GAME::MY_COMPANY == 1;
}

void OFFICE_SERVICE::open_panel() {
  write_greeting(kGreetings);
  read_slots();
  search_time = 0;
  set_recruit_usable(false);
  set_fill(STATUS_IMG, 0);
  set_text(STATUS, pick_text("Ожидание", "Waiting"));
  set_text(STATUS_BIG, pick_text("Нажмите поиск...", "Click search..."));
  set_text(LICENSE, std::to_string(GAME::PLAYER_LICENSE) + " / 5");
  set_text(MY_MONEY, roubles(GAME::PLAYER_MONEY));
  // The balance can be below zero, and a debt is shown in red.
  if (auto* t = component_of<engine::Text>(MY_MONEY)) t->color = GAME::PLAYER_MONEY >= 0 ? kWhite : kRed;
  set_text(RECRUIT, roubles(RECRUIT_COST));
  show(OFFICE_UI, true);
}

void OFFICE_SERVICE::SEARCH_() {
  // Clearing the cost and the flag makes may_hire false until the search ends, so a direct call of
  // DRIVER_RECTRUIT hires nobody meanwhile. A second press starts the search again from zero.
  RECRUIT_COST = 0;
  candidate_ = false;
  // The last candidate is gone from the card: so is the way to hire them.
  set_recruit_usable(false);
  set_text(RECRUIT, roubles(0));
  show(DRIVER_UI, false);
  search_time = 0;
  set_fill(STATUS_IMG, 0);
  search_ = true;
  set_text(STATUS, pick_text("Поиск", "Search"));
  set_text(STATUS_BIG, pick_text("Идет поиск...", "Search..."));
}

void OFFICE_SERVICE::on_update() {
  // While the presence flag is not 1 the search stands still and keeps the progress it had.
  if (V_OFFICE != 1 || !search_) return;
  // search_time is a fraction of the whole search, not seconds, so it can serve directly as the
  // fill amount. A frame lasting a hundredth of kDriverSearchSeconds adds 0.01.
  search_time += engine::delta_time() / kDriverSearchSeconds;
  set_fill(STATUS_IMG, search_time);
  if (search_time <= kSearchDone) return;
  search_time = 1;
  set_fill(STATUS_IMG, 0);
  // Cleared before the roll, so later frames do not replace the candidate.
  search_ = false;
  set_text(STATUS_BIG, "");
  set_text(STATUS, pick_text("Ожидание", "Waiting"));
  DRIVER_SEARCH();
  // Has to follow DRIVER_SEARCH, which sets the candidate_ and RECRUIT_COST that may_hire tests.
  set_recruit_usable(may_hire());
}

void OFFICE_SERVICE::DRIVER_SEARCH() {
  show(DRIVER_UI, true);
  dr_rnd = engine::random_range(0, static_cast<int>(kNames.size()));
  set_text(DRIVER_NAME, in_language(kNames[static_cast<std::size_t>(dr_rnd)]));
  dr_rnd4 = engine::random_range(0, static_cast<int>(kTrucks.size()));
  set_text(DRIVER_CAR, in_language(kTrucks[static_cast<std::size_t>(dr_rnd4)]));
  dr_rnd2 = engine::random_range(kAgeMin, kAgeEnd);
  set_text(DRIVER_AGE, std::to_string(dr_rnd2) + std::string(pick_text(" лет", " years")));
  // The upper bound is exclusive and the halving drops the remainder: level 1 gives 1 or 2 years,
  // level 7 gives 1 to 5.
  dr_rnd3 = engine::random_range(1, GAME::PLAYER_LEVEL / 2 + 3);
  set_text(DRIVER_XP, driver_years_text(dr_rnd3));
  // Experience raises the price: 3 years cost 12000 on top of the base, so between 17000 and
  // 20999.
  RECRUIT_COST = engine::random_range(kCostMin, kCostEnd) + dr_rnd3 * kCostPerYear;
  set_text(RECRUIT, roubles(RECRUIT_COST));
  candidate_ = true;
}

void OFFICE_SERVICE::DRIVER_RECTRUIT() {
  // Counts the slots afresh from the stored keys, so may_hire does not judge by an old driver_int.
  read_slots();
  // The button is not the only way here: a hire that could not be paid, has
  // no licence or slot for the driver, or no candidate, changes nothing.
  if (!may_hire()) {
    set_recruit_usable(false);
    return;
  }
  REPORT_ACHIEVEMENT(AchievementRole::DriverHired);
  set_recruit_usable(false);
  show(DRIVER_UI, false);
  set_text(STATUS_BIG, pick_text("Водитель нанят!", "Driver busy!"));
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(RECRUIT_COST));
  // The candidate is used up here, so a second press fails may_hire and is not charged again.
  candidate_ = false;
  // may_hire has established that driver_int is below five, so with slots holding 0 or 1 at least
  // one is free. The break keeps one hire from filling the remaining free slots.
  for (int n = 1; n <= kDriverSlots; ++n) {
    if (key::DRIVER_[n].get() != 0) continue;
    key::DRIVER_[n].set(1);
    key::DRIVER_NAME[n].set(text_of(DRIVER_NAME));
    // Name and experience are kept with the slot; the age and truck shown on the card are not
    // stored.
    key::DRIVER_XP[n].set(dr_rnd3);
    break;
  }
  engine::stored_settings().save();
  // Read again after the write, so driver_int and the "/ 5" text include the new driver.
  read_slots();
  set_text(MY_MONEY, roubles(GAME::PLAYER_MONEY));
  search_time = 0;
  SHOW_AD(AdShowKind::Rewarded);
}

void OFFICE_SERVICE::QUIT_() {
  show(DRIVER_UI, false);
  show(OFFICE_UI, false);
  leave_core();
}

}  // namespace kovr
