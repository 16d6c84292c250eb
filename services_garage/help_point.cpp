// HELP_POINT: a region's needs against its delivery counters, and the reward once they are all met.
#include "services_garage/help_point.h"

#include <string>

#include "cargo_career/passenger_service.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/ui.h"
#include "truck_world/vtx_camera.h"

namespace kovr {

// Compares a region's stored delivery counters with its needs and pays a reward once all are met.
// While the button shows, the point copies its region into ID_; open_panel then fills the rows,
// settles the reward and picks one of three pages, and QUIT_ hides them and hands the truck back.
// The stored REGION_ flag goes from 0 to 1 with the reward and decides what later visits show.
const engine::ClassState help_point_state{"HELP_POINT", {
    engine::field("V_HELP", HELP_POINT::V_HELP),
}};

namespace {

struct Title {
  std::string_view russian, english;
};
// Indexed by region id, in the same order as kHelpNeeds and the counter families.
constexpr std::array<Title, kHelpRegions> kTitles{{
    {"Помощь региону ( с. Приморское )", "Help for the region ( Seaside village )"},
    {"Помощь региону ( с. Северное )", "Help for the region ( Northern village )"},
    {"Помощь региону ( Месторождение \"Русское\" )", "Help for the region ( Oilfield \"Russian\" )"},
    {"Помощь региону ( Морской порт )", "Help for the region ( Sea port )"},
    {"Помощь региону ( Метео станция )", "Help for the region ( Meteo station )"},
    {"Помощь региону ( Фабрика )", "Help for the region ( Fabric )"},
}};

// Gives the region's counter family, itself indexed by category 1..8. The region is not checked
// here, so callers must pass it through valid_region first.
const IntFamily& counters(int region) {
  static const std::array<const IntFamily*, kHelpRegions> families{
      &key::REGION_0_, &key::REGION_1_, &key::REGION_2_, &key::REGION_3_, &key::REGION_4_, &key::REGION_5_};
  return *families[static_cast<std::size_t>(region)];
}

bool valid_region(int r) { return r >= 0 && r < kHelpRegions; }

void set_text(const engine::Ref<engine::GameObject>& o, const std::string& s) {
  if (auto* t = component_of<engine::Text>(o)) t->text = s;
}

bool all_regions_helped() {
  for (int r = 0; r < kHelpRegions; ++r)
    if (key::REGION_[r].get() != 1) return false;
  return true;
}

}  // namespace

// No help point serves while PASSENGER_PICKUP is set.
bool HELP_POINT::may_serve() const { return !PASSENGER_SERVICE::PASSENGER_PICKUP; }

void HELP_POINT::while_button_shows() {
  VTX_Camera::CHANGE_CAM = 1;
  // open_panel works from ID_, not ID, so the region has to be copied before the panel opens.
  ID_ = ID;
}

void HELP_POINT::open_panel() {
  // A region outside the table has no needs and no reward: the panel stays shut.
  if (!valid_region(ID_)) return;
  const Title& title = kTitles[static_cast<std::size_t>(ID_)];
  set_text(HELP_NAZVANIE_REGION, std::string(pick_text(title.russian, title.english)));
  const auto& needs = kHelpNeeds[static_cast<std::size_t>(ID_)];
  bool all_met = true;
  // Counters are numbered from 1 while the needs and rows start at 0, hence the c - 1.
  for (int c = 1; c <= kHelpCategories; ++c) {
    const int need = needs[static_cast<std::size_t>(c - 1)];
    const engine::Ref<engine::GameObject>& row = NEED_CAT[static_cast<std::size_t>(c - 1)];
    // A category without a need shows a dash and cannot hold back the reward.
    if (need == 0) {
      set_text(row, "-");
      continue;
    }
    int count = counters(ID_)[c].get();
    // Surplus deliveries are cut back in the store too: a need of 4 with 6 delivered becomes 4 and
    // reads "4 / 4". The equality test below relies on this cut.
    if (count > need) {
      count = need;
      counters(ID_)[c].set(need);
    }
    if (count != need) all_met = false;
    set_text(row, std::to_string(count) + " / " + std::to_string(need));
  }
  // The flag is set along with the payment, so the next opening finds 1 and pays nothing.
  if (key::REGION_[ID_].get() == 0 && all_met) {
    key::REGION_[ID_].set(1);
    show(HELP_UI_FINISH, true);
    GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, kHelpReward);
  }
  show(HELP_UI, true);
  if (key::REGION_[ID_].get() == 1) {
    // Right after the reward the finish page is already up, so the normal page is held back. QUIT_
    // hides the finish page, and later visits get the normal one.
    if (!active_self(HELP_UI_FINISH)) show(HELP_UI_NORMAL, true);
  } else {
    show(HELP_UI_NEED, true);
  }
}

void HELP_POINT::QUIT_() {
  show(HELP_UI_FINISH, false);
  if (engine::VehicleController* truck = car()) truck->handbrakeInput = 0;
  show(HELP_UI, false);
  GAME::SAVE_GAME = true;
  GAME::BLUR_UI = false;
  show(ENGINE_RUN, true);
  show(HELP_UI_NORMAL, false);
  show(HELP_UI_NEED, false);
  // Tested at every close, so it also reports on visits after the last region was helped.
  if (all_regions_helped()) REPORT_ACHIEVEMENT(AchievementRole::AllRegionsHelped);
}

}  // namespace kovr
