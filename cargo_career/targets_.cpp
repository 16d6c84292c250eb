// TARGETS_: each goal against its keys, the bar and the icon by the number met, and the completion recorded once.
#include "cargo_career/targets_.h"

#include <string>

#include "core/language.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"

namespace kovr {

// Fills the career goals panel from the stored keys and animates its truck icon. Each showing
// recounts the goals in on_enable, colours and words their labels, and uses the number met to look
// up the bar's fill and the icon's target. on_update then drives the icon towards that target
// frame by frame. When all twelve goals are met, the completion is stored once and COKMPLETE is
// raised for the career page.
const engine::ClassState targets_state{"TARGETS_", {engine::field("COKMPLETE", TARGETS_::COKMPLETE)}};

namespace {

const engine::InstanceFields targets_fields = engine::InstanceFields::of<TARGETS_>(
    "TARGETS_", {
                    engine::member("PROGRESS", &TARGETS_::PROGRESS),
                    engine::member("NEED_X_POS", &TARGETS_::NEED_X_POS),
                    engine::member("houses", &TARGETS_::houses),
                    engine::member("prt", &TARGETS_::prt),
                });

// Equal to the x of the first kProgress entry, so with no goal met the icon is already at its
// target and stays there.
constexpr float kIconStartX = 425;
constexpr float kIconY = 394.4f;
constexpr float kIconSpeed = 200;  // units a second
constexpr engine::Color kDone{0, 1, 0, 1};
constexpr engine::Color kNotDone{1, 0, 0, 1};

constexpr int kPuzzleKeys = 25;    // "PAZL_PART0" .. "PAZL_PART24"
constexpr int kPuzzleBoard = 24;   // the pieces the board shows
constexpr int kHouses = 9;

// Where the icon stands and how full the bar is, by the number of goals met.
struct ProgressStep {
  int x;
  float fill;
};
// Indexed by the number of goals met, 0 to 12, hence one entry more than there are goals. Three
// goals met give x 654 and a bar filled to 0.24.
constexpr ProgressStep kProgress[kCareerGoals + 1] = {
    {425, 0},      {470, 0.085f},  {565, 0.16f},  {654, 0.24f},  {745, 0.32f},  {840, 0.4f}, {920, 0.47f},
    {1022, 0.56f}, {1128, 0.65f},  {1218, 0.73f}, {1320, 0.82f}, {1417, 0.9f},  {1488, 1},
};

// Adds the key values instead of counting the keys that hold 1. The goal compares the sum with
// exactly 5.
int drivers_hired() {
  int sum = 0;
  for (int n = 1; n <= 5; ++n) sum += key::DRIVER_[n].get();
  return sum;
}

// House keys are numbered from 1 to 9. The goal asks for more than 8, which means all nine.
int houses_owned() {
  int owned = 0;
  for (int n = 1; n <= kHouses; ++n)
    if (key::HOUSE_[n].get() == 1) ++owned;
  return owned;
}

bool all_regions_helped() {
  for (int r = 0; r <= 5; ++r)
    if (key::REGION_[r].get() != 1) return false;
  return true;
}

}  // namespace

int puzzle_pieces_found() {
  int found = 0;
  for (int n = 0; n < kPuzzleKeys; ++n)
    if (key::PAZL_PART[n].get() == 1) ++found;
  return found;
}

// Reads the keys afresh on each call and keeps nothing. The thresholds are written as "greater
// than the number below": level 15 meets goal 3, and 100 cargoes meet goal 5. A goal number
// outside 0..11 counts as not met.
bool career_goal_met(int goal) {
  switch (goal) {
    case 0: return key::COMPLETE_STORY.get() == 1;
    case 1: return key::COMPANY.get() == 1;
    case 2: return drivers_hired() == 5;
    case 3: return key::PLAYER_LEVEL.get() > 14;
    case 4: return key::PLAYER_KILOMETER_ALL.get() > 999;
    case 5: return key::CARGO_ALL.get() > 99;
    case 6: return key::ALL_BOOK.get() > 16;
    case 7: return key::MAXIMUM_UPGRADE.get() == 1;
    case 8: return key::COMPANY_MONEY_ALL.get() > 999999;
    case 9: return houses_owned() > 8;
    case 10: return all_regions_helped();
    // The board's 24 pieces; a 25th key set on top (piece 0 is one too) must
    // not take the goal away again.
    case 11: return puzzle_pieces_found() >= kPuzzleBoard;
    default: return false;
  }
}

void TARGETS_::on_enable() {
  PROGRESS = 0;
  houses = houses_owned();
  prt = puzzle_pieces_found();
  driver_int = 0;
  int* drivers[] = {&driver_1, &driver_2, &driver_3, &driver_4, &driver_5};
  // Copies each key into its driver_ field and adds it to the sum in the same step. The array
  // starts at 0 and the keys at 1, hence i + 1.
  for (int i = 0; i < 5; ++i) driver_int += *drivers[i] = key::DRIVER_[i + 1].get();
  // Puts the icon back to the start, so the drive plays again at every showing.
  if (TRUCK_POS) TRUCK_POS->transform().set_local_position({kIconStartX, kIconY, 0});

  for (int goal = 0; goal < kCareerGoals; ++goal) {
    const bool met = career_goal_met(goal);
    // Counted before the label is looked up, so a goal whose label object is absent still moves
    // the bar.
    if (met) ++PROGRESS;
    if (auto* label = component_of<engine::Text>(TARGETS[static_cast<std::size_t>(goal)])) {
      label->color = met ? kDone : kNotDone;
      label->text = std::string(met ? pick_text("Выполнено", "Done") : pick_text("Не выполнено", "Not done"));
    }
  }

  // The loop above adds at most one per goal, so PROGRESS stays within 0..12 and the index is
  // inside the table.
  const ProgressStep& step = kProgress[PROGRESS];
  NEED_X_POS = step.x;
  if (auto* bar = component_of<engine::Image>(PROGRESS_IMG)) bar->fill_amount = step.fill;

  if (PROGRESS < kCareerGoals) return;
  show(FINISH, false);
  REPORT_ACHIEVEMENT(AchievementRole::CareerComplete);
  // The steps above run at every showing with all goals met; the stored key limits the flag and
  // the save to the first time.
  if (key::COMPLETE_CARRER.get() == 0) {
    COKMPLETE = true;
    key::COMPLETE_CARRER.set(1);
    engine::stored_settings().save();
  }
}

void TARGETS_::on_update() {
  if (!TRUCK_POS) return;
  engine::Vec3 p = TRUCK_POS->transform().local_position();
  // The test comes before the step, so the icon may stop a little past the target, by less than
  // one frame's travel: at 0.02 seconds a frame a step is 4 units.
  if (p.x >= static_cast<float>(NEED_X_POS)) return;
  p.x += kIconSpeed * engine::delta_time();
  TRUCK_POS->transform().set_local_position(p);
}

}  // namespace kovr
