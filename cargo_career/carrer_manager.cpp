// CARRER_MANAGER: the page's show step and frame rules, its panel handlers and the garage; the condition components.
#include "cargo_career/carrer_manager.h"

#include <array>

#include "cargo_career/targets_.h"
#include "core/game.h"
#include "core/language.h"
#include "core/menu_manager.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "core/yandex_sdk.h"
#include "platform/ads.h"
#include "platform/class_state.h"
#include "platform/ui.h"
#include "platform/wall_clock.h"
#include "services_garage/garage_theme.h"

namespace kovr {

// Runs the career page: which buttons, offers and panels show, plus the garage view and its
// clean-up. The condition components test stored values when their objects are enabled and leave
// the result in static NEED_SHOW flags. Enabling the page runs CHECK_CONTINUE, which sets the
// layout and requests ads. After that on_update reads the flags each frame and shows a due offer
// once an ad is ready. Panel handlers go through one shared switch step driven by constant tables,
// while the garage handlers swap cameras, backgrounds and pages themselves.
const engine::ClassState carrer_manager_state{"CARRER_MANAGER", {
    engine::field("NEED_SHOW_BONUS", CARRER_MANAGER::NEED_SHOW_BONUS),
    engine::field("NEED_SHOW_FUEL", CARRER_MANAGER::NEED_SHOW_FUEL),
    engine::field("NEED_SHOW_REMONT", CARRER_MANAGER::NEED_SHOW_REMONT),
    engine::field("BONUS_TYPE", CARRER_MANAGER::BONUS_TYPE),
}};

namespace {

using C = CARRER_MANAGER;

// Only x differs between the two places, so the new-game button moves sideways, from -777.32 alone
// to -419.9 beside the career buttons.
constexpr engine::Vec3 kNewGameWithCareer{-419.9f, -545.3f, 0};
constexpr engine::Vec3 kNewGameAlone{-777.32f, -545.3f, 0};
constexpr engine::Color kClear{0, 0, 0, 0};
constexpr engine::Color kStandardPaint{0, 0.68f, 1, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

constexpr int kFuelOfferAbove = 120;            // litres; more needs no offer
constexpr int kDoubleTankFuelOfferAbove = 170;  // the same with the double tank
constexpr float kRepairOfferAbove = 0.65f;      // mean wear level

// Each entry reads as panel shown, panels hidden, blur state. They hold member pointers, so they
// are constant and need no page object. Cancelling leaves MONEY_LOAD hidden, since in this class
// only CHECK_CONTINUE turns it on.
constexpr C::PanelSwitch kBonusOpen{&C::GET_BONUS, {&C::MONEY_LOAD, &C::CARRER_UI}, true};
constexpr C::PanelSwitch kCancelBonus{&C::CARRER_UI, {&C::GET_BONUS, &C::MONEY_LOAD}, false};
constexpr C::PanelSwitch kFuelOpen{&C::GET_FUEL, {&C::MONEY_LOAD, &C::CARRER_UI}, true};
constexpr C::PanelSwitch kCancelFuel{&C::CARRER_UI, {&C::GET_FUEL, &C::MONEY_LOAD}, false};
constexpr C::PanelSwitch kRemontOpen{&C::GET_REMONT, {&C::MONEY_LOAD, &C::CARRER_UI}, true};
constexpr C::PanelSwitch kCancelRemont{&C::CARRER_UI, {&C::GET_REMONT, &C::MONEY_LOAD}, false};
constexpr C::PanelSwitch kOpenTargets{&C::TARGETS_UI, {&C::CARRER_UI, nullptr}, true};
constexpr C::PanelSwitch kCloseTargets{&C::CARRER_UI, {&C::TARGETS_UI, nullptr}, false};
constexpr C::PanelSwitch kCloseComplete{&C::CARRER_UI, {&C::COMPLETE_UI, nullptr}, false};
constexpr C::PanelSwitch kOpenDesign{&C::DESIGN_UI, {&C::CARRER_UI, nullptr}, true};
constexpr C::PanelSwitch kCloseDesign{&C::CARRER_UI, {&C::DESIGN_UI, nullptr}, false};

// The buttons shown only with a career; the new player sees the other start.
constexpr std::array<C::Panel, 6> kCareerButtons{&C::DESIGN_BUTTON,    &C::GARAGE_BUTTON, &C::TARGETS_BUTTON,
                                                 &C::INFO_BOX,         &C::CONTINUE_BUTTON1, &C::CONTINUE_BUTTON};

// A null material is skipped, so callers need not check which materials were wired.
void tint(const std::shared_ptr<engine::Material>& m, const engine::Color& c) {
  if (m) m->set_main_color(c);
}

void no_skin(const std::shared_ptr<engine::Material>& skin) {
  if (!skin) return;
  skin->set_main_texture("");
  skin->set_main_color(kClear);
}

}  // namespace

// ---- shown, and each frame ------------------------------------------------------------

void CARRER_MANAGER::on_enable() { CHECK_CONTINUE(); }

// Runs at each enabling of the page. The steps at the end narrow what the earlier ones showed, so
// their order matters.
void CARRER_MANAGER::CHECK_CONTINUE() {
  // Read before the layout below sets the button, as the page always has.
  NEED_SHOW_BONUS = active_self(GARAGE_BUTTON) && !MENU_MANAGER::PREMIUM_VERSION && !MENU_MANAGER::MONEYS;
  // Must precede write_money_line, which prints GAME::PLAYER_MONEY and not the stored key.
  GAME::PLAYER_MONEY = key::PLAYER_MONEY.get();
  write_money_line();

  // Both keys must be nonzero for the career layout; with either at zero the six career buttons go
  // off and CONTINUE_BUTTON2 comes on.
  const bool career = key::CARRER.get() != 0 && key::FIRST_LAUNCH.get() != 0;
  if (NEW_GAME_BUTTON) NEW_GAME_BUTTON->transform().set_local_position(career ? kNewGameWithCareer : kNewGameAlone);
  for (Panel p : kCareerButtons) show(this->*p, career);
  show(CONTINUE_BUTTON2, !career);

  tint(RUST_KUZOV, kClear);
  tint(DIRT_MAT_WHEEL, kClear);
  tint(DIRT_MAT_KOVR, kClear);
  no_skin(KOVR_SKIN);

  if (MM && !MM->STANDARD_INTERNET) {
    // GARAGE_BUTTON is one of the career buttons set above, so its state now tells whether the
    // career layout is on.
    const bool money_due = NEED_SHOW_BONUS && active_self(GARAGE_BUTTON);
    for (const bool due : {money_due, NEED_SHOW_REMONT, NEED_SHOW_FUEL}) {
      if (!due) continue;
      engine::primary_ads::cache(engine::primary_ads::REWARDED_VIDEO);
      show(MONEY_LOAD, true);
    }
  }

  if (key::ZADANIE_[0].get() == 0) {
    show(FUEL, false);
    show(REMONT, false);
  }
  // Has to follow the ad step, which may just have turned MONEY_LOAD on.
  if (key::CARRER.get() == 0) {
    show(MONEY, false);
    show(MONEY_LOAD, false);
  }
}

bool CARRER_MANAGER::ad_ready() const {
  if (MM && MM->WHITE_LIST_INTERNET) return YANDEX_SDK::IsRewardedReady();
  return engine::primary_ads::is_loaded(engine::primary_ads::REWARDED_VIDEO);
}

// A due offer shows once its ad is ready, and then stays while it is due.
void CARRER_MANAGER::offer(bool due, const Object& button, bool ready) {
  // Three outcomes: not due hides the button and leaves MONEY_LOAD alone; due and ready swaps
  // MONEY_LOAD for the button; due but not ready changes nothing, so a button already showing
  // stays.
  if (!due) {
    show(button, false);
  } else if (ready) {
    show(button, true);
    show(MONEY_LOAD, false);
  }
}

// The MONEYS and PREMIUM_VERSION steps come after the offers they overrule; placed earlier,
// offer() would show those buttons again in the same frame.
void CARRER_MANAGER::on_update() {
  show(CHANGE_MODE, active_self(CONTINUE_BUTTON));
  const bool career = key::CARRER.get() != 0;
  if (!career) {
    show(FUEL, false);
    show(REMONT, false);
  }
  if (key::ZADANIE_[0].get() == 0) show(REMONT, false);

  // Asked once per frame, so the three offers act on the same answer.
  const bool ready = ad_ready();
  offer(NEED_SHOW_BONUS && active_self(GARAGE_BUTTON), MONEY, ready);
  if (MENU_MANAGER::MONEYS) {
    show(MONEY_LOAD, false);
    show(MONEY, false);
  }
  offer(NEED_SHOW_FUEL, FUEL, ready);
  offer(NEED_SHOW_REMONT, REMONT, ready);

  if (MENU_MANAGER::PREMIUM_VERSION) {
    show(MONEY, false);
    show(FUEL, false);
    show(REMONT, false);
    show(PREMIUM, !active_self(GARAGE_UI));
  }
  write_money_line();
  // Runs last, when the buttons have their final state for this frame: one visible offer is enough
  // to drop the loading sign.
  if (active_self(MONEY) || active_self(REMONT) || active_self(FUEL)) show(MONEY_LOAD, false);
}

void CARRER_MANAGER::write_money_line() {
  auto* line = component_of<engine::Text>(PLAYER_MONEY);
  if (!line) return;
  std::string text = money_text(GAME::PLAYER_MONEY);
  // The text is assigned only when it changed, as this runs every frame. The colour is set each
  // time; a balance of 0 is still white and -1 is red.
  if (line->text != text) line->text = std::move(text);
  line->color = GAME::PLAYER_MONEY >= 0 ? kWhite : kRed;
}

// ---- panels ---------------------------------------------------------------------------------

void CARRER_MANAGER::set_blur(bool on) const {
  enable(BLUR.get(), on);
  enable(BLUR2.get(), on);
}

// The new panel is shown before the old ones are hidden. A null entry in hide means there is no
// second panel to hide.
void CARRER_MANAGER::switch_panels(const PanelSwitch& s) {
  play_at_camera(CLICK);
  show(this->*s.show, true);
  for (Panel p : s.hide)
    if (p) show(this->*p, false);
  set_blur(s.blur);
}

void CARRER_MANAGER::BONUS_OPEN() { switch_panels(kBonusOpen); }
void CARRER_MANAGER::CANCEL_BONUS() { switch_panels(kCancelBonus); }
void CARRER_MANAGER::FUEL_OPEN() { switch_panels(kFuelOpen); }
void CARRER_MANAGER::CANCEL_FUEL() { switch_panels(kCancelFuel); }
void CARRER_MANAGER::REMONT_OPEN() { switch_panels(kRemontOpen); }
void CARRER_MANAGER::CANCEL_REMONT() { switch_panels(kCancelRemont); }
void CARRER_MANAGER::OPEN_TARGETS() { switch_panels(kOpenTargets); }
void CARRER_MANAGER::CLOSE_COMPLETE() { switch_panels(kCloseComplete); }
void CARRER_MANAGER::OPEN_DESIGN() { switch_panels(kOpenDesign); }
void CARRER_MANAGER::CLOSE_DESIGN() { switch_panels(kCloseDesign); }

void CARRER_MANAGER::CLOSE_TARGETS() {
  switch_panels(kCloseTargets);
  // The normal close has already brought CARRER_UI back without blur. With the goals complete,
  // these steps replace it with COMPLETE_UI and blur again, and CLOSE_COMPLETE later returns to
  // the page.
  if (!TARGETS_::COKMPLETE) return;
  show(COMPLETE_UI, true);
  show(CARRER_UI, false);
  set_blur(true);
}

// ---- the menu garage ----------------------------------------------------------------------

// Switched off and on (or on and off), so the picker's start-up step runs anew.
void CARRER_MANAGER::restart_colour_picker(bool first, bool second) {
  engine::Component* picker = CP.get();
  if (!picker) return;
  picker->set_enabled(first);
  picker->set_enabled(second);
}

void CARRER_MANAGER::OPEN_GARAGE() {
  show(CAM1, false);
  show(CAM2, false);
  show(MAIN_BACKGROUND, false);
  show(GARAGE_BACKGROUND, true);
  show(GARAGE_UI, true);
  show(CARRER_UI, false);
  // The second value is what remains: the picker stays enabled while the garage is open, and
  // CLOSE_GARAGE leaves it disabled.
  restart_colour_picker(false, true);
  play_at_camera(CLICK);
}

void CARRER_MANAGER::clean_display_truck() {
  tint(RUST_KUZOV, kClear);
  tint(DIRT_MAT_WHEEL, kClear);
  tint(DIRT_MAT_KOVR, kClear);
  if (KOVR_COLOR) {
    // The reflection and the main colour get the same standard paint, and GLOSS supplies the
    // reflection cube, so nothing tried on in the garage stays in these three settings.
    KOVR_COLOR->set_color("_ReflectColor", kStandardPaint);
    KOVR_COLOR->set_main_color(kStandardPaint);
    KOVR_COLOR->set_texture("_Cube", GLOSS);
  }
  no_skin(KOVR_SKIN);
}

void CARRER_MANAGER::CLOSE_GARAGE() {
  // First the pages' own leave steps: the colours page stores the money it
  // charged, and a browsed but unbought design gives the room back.
  if (EXIT_COLORS) EXIT_COLORS();
  if (auto* theme = component_of<GARAGE_THEME>(DESIGN_UI)) theme->CLOSE();
  clean_display_truck();
  show(CAM1, true);
  show(CAM2, true);
  show(MAIN_BACKGROUND, true);
  show(GARAGE_BACKGROUND, false);
  show(GARAGE_UI, false);
  show(CARRER_UI, true);
  restart_colour_picker(true, false);
  play_at_camera(CLICK);
}

// ---- the condition components ------------------------------------------------------------

std::string today_name() {
  static constexpr const char* kDays[] = {"Thursday", "Friday",  "Saturday", "Sunday",
                                          "Monday",   "Tuesday", "Wednesday"};  // 1 January 1970 was a Thursday
  // Whole days since the epoch select the name. Four days gives index 4, Monday, for 5 January
  // 1970. No time zone offset is added here.
  const long long seconds = engine::to_seconds(engine::now());
  long long days = seconds / 86400;
  // Division truncates toward zero, so times before 1970 need one day less: -1 second gives day 0,
  // corrected to -1, which the wrapped remainder turns into index 6, Wednesday.
  if (seconds % 86400 < 0) --days;
  return kDays[((days % 7) + 7) % 7];
}

void CHECK_MONEY::on_enable() {
  data = today_name();
  if (key::DATE.get() == data) {
    game_object().set_active(false);
    // Hiding the object is not enough: with the flag still set, on_update would show the button
    // again once an ad is ready.
    CARRER_MANAGER::NEED_SHOW_BONUS = false;
  } else {
    CARRER_MANAGER::NEED_SHOW_BONUS = true;
  }
}

void CHECK_BENZIN::on_enable() {
  GAME::BENZIN_DOUBLEBAK = key::BENZIN_DOUBLEBAK.get();
  // With 150 litres stored, the single tank gets no offer (150 is above 120) but the double tank
  // does (150 is not above 170).
  const int above = key::BENZIN_DOUBLEBAK.get() == 1 ? kDoubleTankFuelOfferAbove : kFuelOfferAbove;
  if (key::BENZIN_CURRENT.get() > above) {
    game_object().set_active(false);
    CARRER_MANAGER::NEED_SHOW_FUEL = false;
  } else {
    CARRER_MANAGER::NEED_SHOW_FUEL = true;
  }
}

// The lights, the wipers and the hand brake are not counted.
void CHECK_REMONT::on_enable() {
  // One bad part can be outweighed by the others: levels 1, 1, 1, 0.5 and 0 average 0.7, so no
  // repair is offered.
  CAR_LEVEL = (key::ENGINE_LEVEL_.get() + key::GEAR_LEVEL_.get() + key::BRAKE_LEVEL_.get() + key::RUL_LEVEL_.get() +
               key::KUZOV_LEVEL_.get()) /
              5;
  if (CAR_LEVEL > kRepairOfferAbove) {
    CARRER_MANAGER::NEED_SHOW_REMONT = false;
    game_object().set_active(false);
  } else {
    CARRER_MANAGER::NEED_SHOW_REMONT = true;
  }
}

void CHECK_LICENCSE::on_enable() {
  if (key::LICENSE.get() > 0) game_object().set_active(false);
}

}  // namespace kovr
