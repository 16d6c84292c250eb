// INFO_BOX_CARRER: the career's mode, money, counters, reputation and driver status from the stored keys.
#include "cargo_career/info_box_carrer.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "cargo_career/skills.h"
#include "cargo_career/targets_.h"
#include "core/game.h"
#include "core/language.h"
#include "core/report_achievement.h"
#include "core/respect_titles.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/ui.h"

namespace kovr {
namespace {

// Fills the career panel from the stored keys whenever it is enabled, then keeps only the money
// current. on_enable restarts its sums, writes each text and copies language, respect and driver
// status into GAME. on_update calls write_money, which reads the balance each frame but rewrites
// the text only after a change.
constexpr int kArcade = 1;
constexpr int kSimulator = 0;

const engine::InstanceFields info_box_fields = engine::InstanceFields::of<INFO_BOX_CARRER>(
    "INFO_BOX_CARRER", {
                           engine::member("rty", &INFO_BOX_CARRER::rty),
                           engine::member("driver_int", &INFO_BOX_CARRER::driver_int),
                           engine::member("book", &INFO_BOX_CARRER::book),
                           engine::member("region_", &INFO_BOX_CARRER::region_),
                       });

void write(const engine::Ref<engine::GameObject>& o, std::string_view s) {
  auto* t = component_of<engine::Text>(o);
  // Text that already matches is left alone, so it is not assigned again.
  if (t && t->text != s) t->text = std::string(s);
}

std::string out_of(int count, int all) { return std::to_string(count) + " / " + std::to_string(all); }

}  // namespace

void INFO_BOX_CARRER::on_enable() {
  // The puzzle count is added to rty further down, so without this reset a second opening would
  // show double.
  rty = 0;
  GAME::LANGUAGE = key::LANGUAGE.get();
  const bool russian = language_is_russian();

  const int mode = key::CARRER_MODE.get();
  // A stored mode other than 0 or 1 leaves the text as it was.
  if (mode == kArcade) write(MODE, pick_text("АРКАДА", "ARCADE"));
  if (mode == kSimulator) write(MODE, pick_text("СИМУЛЯТОР", "SIMULATOR"));

  // Forces the money text to be written on each opening, even if the balance is the same as last
  // time.
  money_written_ = false;
  write_money();
  write(LEVEL, std::to_string(key::PLAYER_LEVEL.get()) + std::string(pick_text(" ур.", " Lv")));
  write(ALL_KM, std::to_string(key::PLAYER_KILOMETER_ALL.get()) + std::string(pick_text(" Км", " Km")));
  write(DTP, std::to_string(key::DTP_ALL.get()));
  write(ORDERS, std::to_string(key::ORDERS.get()));
  write(LICENSE, out_of(key::LICENSE.get(), 5));

  int* drivers[] = {&driver_1, &driver_2, &driver_3, &driver_4, &driver_5};
  driver_int = 0;
  // The assignment runs first, so each key lands in its own field and is then added to the sum.
  // Driver keys count from 1, while the region keys below count from 0.
  for (int i = 0; i < 5; ++i) driver_int += *drivers[i] = key::DRIVER_[i + 1].get();
  write(DRIVERS, out_of(driver_int, 5));

  book = key::ALL_BOOK.get();
  write(BOOKS, out_of(book, 17));
  GAME::RESPECT = key::RESPECT.get();

  rty += puzzle_pieces_found();
  write(PUZZLE, out_of(rty, 24));

  int* regions[] = {&reg_1, &reg_2, &reg_3, &reg_4, &reg_5, &reg_6};
  region_ = 0;
  for (int i = 0; i < 6; ++i) region_ += *regions[i] = key::REGION_[i].get();
  write(REGION, out_of(region_, 6));

  // A stored respect outside 0..10 (an unclamped raise saved as it was) reads
  // as the nearer end, the way the driving scene's meter shows it.
  const int respect = std::clamp(GAME::RESPECT, 0, kTopRespect);
  // A stored 12 shows the title for 10 and reports the top achievement, and -3 counts as 0.
  // GAME::RESPECT itself keeps the stored value.
  write(REPUTATION, respect_title(respect, russian));
  if (respect == 0) REPORT_ACHIEVEMENT(AchievementRole::RespectLawAbiding);
  if (respect == kTopRespect) REPORT_ACHIEVEMENT(AchievementRole::RespectBandit);

  GAME::PLAYER_DRIVER_STATUS = key::PLAYER_DRIVER_STATUS.get();
  const std::string_view title = driver_status_title(GAME::PLAYER_DRIVER_STATUS, russian, TitleForm::Career);
  // A status without a title keeps the text already there.
  if (!title.empty()) write(STAJ, title);
}

// A bonus taken on the career page shows at once.
void INFO_BOX_CARRER::on_update() { write_money(); }

void INFO_BOX_CARRER::write_money() {
  const int money = key::PLAYER_MONEY.get();
  // The flag is needed because shown_money_ starts at 0: without it, a first balance of 0 would
  // look already written.
  if (money_written_ && money == shown_money_) return;
  write(MONEY, money_text(money));
  shown_money_ = money;
  money_written_ = true;
}

}  // namespace kovr
