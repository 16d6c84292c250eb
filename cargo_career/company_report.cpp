// REPORT: one day of the company, computed and paid each time its panel is shown.
#include "cargo_career/company_report.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "cargo_career/company_service.h"
#include "cargo_career/skills.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/random.h"
#include "platform/ui.h"

namespace kovr {
namespace {

// Stored figures come from files: sums of them must not wrap.
int saturate(std::int64_t v) { return saturating_add(0, v); }

void set_text(const engine::Ref<engine::GameObject>& o, const std::string& text) {
  if (auto* t = component_of<engine::Text>(o)) t->text = text;
}

}  // namespace

int& REPORT::taken(int n) {
  switch (n) {
    case 1:
      return driver_1;
    case 2:
      return driver_2;
    case 3:
      return driver_3;
    case 4:
      return driver_4;
    default:
      return driver_5;
  }
}

void REPORT::on_enable() {
  const bool ru = GAME::LANGUAGE == "RUSSIAN";
  const std::string rub = ru ? " Руб" : " Rub";
  ARENDA_ = kRent;
  set_text(HEADER, (ru ? "ТК \"" : "TC \"") + key::MY_COMPANY_NAME.get() + "\"");

  driver_int = 0;
  std::int64_t years = 0;
  for (int n = 1; n <= kDriverSlots; ++n) {
    taken(n) = key::DRIVER_[n].get();
    driver_int += taken(n);
    if (taken(n) == 1) years += key::DRIVER_XP[n].get();
  }
  XP_ = saturate(years);

  const int r1 = engine::random_range(1, 4);
  gruzz_all = saturate(std::int64_t{r1} * (driver_int / 2) + XP_ / 4);
  if (gruzz_all == 0) gruzz_all = 1;
  const int r2 = engine::random_range(2000, 4000);
  std::int64_t income = std::int64_t{r2} * gruzz_all + std::int64_t{XP_} * 20;
  // Leadership organises the drivers better: the window and the office promise this much more.
  income += income * leadership_bonus_percent(GAME::PLAYER_XP_LIDER) / 100;
  money_all = saturate(income);
  you_itog_ = saturate(std::int64_t{money_all} * 40 / 100);
  driver_itog_ = money_all - you_itog_;

  set_text(ALL_ITOG, std::to_string(money_all) + rub);
  set_text(PERSONAL, std::to_string(driver_int) + " / 5");
  set_text(GRUZZ, std::to_string(gruzz_all) + (ru ? " грузов" : " cargos"));
  set_text(DRIVER_ITOG, std::to_string(driver_itog_) + rub);
  set_text(YOU_ITOG, std::to_string(you_itog_) + rub);
  set_text(ARENDA, std::to_string(kRent) + rub);

  ALL_MONEY = you_itog_ - kRent;
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, ALL_MONEY);

  // A slot taken with no count can only come from a damaged store; it gets no share.
  const int share = driver_int > 0 ? driver_itog_ / driver_int : 0;
  for (int n = 1; n <= kDriverSlots; ++n) {
    if (taken(n) != 1) continue;
    const int offset = engine::random_range(-1000, 1000);
    key::DRIVER_MONEY[n].set(saturating_add(key::DRIVER_MONEY[n].get(), std::int64_t{offset} + share));
  }

  key::COMPANY_MONEY24.set(money_all);
  gruz_all_company = saturating_add(key::COMPANY_GRUZ_ALL.get(), gruzz_all);
  money_all_company = saturating_add(key::COMPANY_MONEY_ALL.get(), money_all);
  key::COMPANY_GRUZ_ALL.set(gruz_all_company);
  key::COMPANY_MONEY_ALL.set(money_all_company);
}

void REPORT::on_update() {
  if (!GAME::BLUR_UI) return;
  game_object().set_active(false);
  GAME::SAVE_GAME = true;
}

void REPORT::CLOSE() {
  game_object().set_active(false);
  GAME::SAVE_GAME = true;
}

}  // namespace kovr
