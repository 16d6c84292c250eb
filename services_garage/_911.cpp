// _911: the rescue dialog's prices, the options on offer, the total with its flags, and the call.
#include "services_garage/_911.h"

#include <string>

#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "core/screen_fader.h"
#include "core/show_ad.h"
#include "platform/class_state.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "services_garage/panel_text.h"
#include "services_garage/service_point.h"
#include "story_police_events/dps_patrul.h"
#include "truck_world/damage_system.h"
#include "truck_world/sky_time_module.h"

namespace kovr {

// Runs the rescue dialog from opening to payment. Opening it draws fresh prices and clears the
// choices; while it is open, each update decides which options can be ticked and whether the call
// button works. SEL_ turns the ticked options into the stored total, and CALL_ applies the
// services and charges that total without adding it up again, so SEL_ has to run after a choice
// changes and before the call.
const engine::ClassState rescue_dialog_state{"_911", {
    engine::field("ONLY_BENZ", _911::ONLY_BENZ),
    engine::field("ONLY_ENGINE", _911::ONLY_ENGINE),
}};

namespace {

const engine::InstanceFields rescue_dialog_fields = engine::InstanceFields::of<_911>(
    "_911", {engine::member("evac_", &_911::evac_), engine::member("benz_", &_911::benz_),
             engine::member("engine_", &_911::engine_), engine::member("_911_itog", &_911::_911_itog)});

// The test is strict: 49 litres gets the offer, 50 does not.
constexpr int kFuelOfferBelow = 50;   // litres
constexpr int kDeliveredLitres = 50;
// Price range for one litre, multiplied by the delivered litres: a draw of 30 makes the fuel cost
// 30 * 50 = 1500.
constexpr int kLitreMin = 20, kLitreEnd = 35;
constexpr int kEvacMin = 1000, kEvacEnd = 3000;
constexpr int kEngineMin = 1000, kEngineEnd = 2000;
constexpr float kRepairFrom = 0.5f;   // engine level at or below which a repair is offered

// The order inside each language is fixed: morning, day, evening, night, with Russian before
// English.
constexpr Greetings kGreetings{
    {"Доброе утро! Вас приветствует служба спасения, выберите вид помощи!",
     "Добрый день! Вас приветствует служба спасения, выберите вид помощи!",
     "Добрый вечер! Вас приветствует служба спасения, выберите вид помощи!",
     "Доброй ночи! Вас приветствует служба спасения, выберите вид помощи!"},
    {"Good morning! Welcome to the rescue service, choose the type of assistance!",
     "Good day! Welcome to the rescue service, choose the type of assistance!",
     "Good evening! Welcome to the rescue service, choose the type of assistance!",
     "Good night! Welcome to the rescue service, choose the type of assistance!"}};


}  // namespace

void _911::on_enable() {
  set_interactable(CALL_BUTTON, false);
  set_text(welcome, greeting_text(kGreetings, SKY_TIME_MODULE::GAME_HOUR));
  for (const auto* t : {&EVAC_TOGL, &BENZ_TOGL, &ENGINE_TOGL})
    if (auto* tg = component_of<engine::Toggle>(*t)) tg->is_on = false;
  if (GAME::BENZIN_CURRENT < kFuelOfferBelow) benz_ = engine::random_range(kLitreMin, kLitreEnd) * kDeliveredLitres;
  evac_ = engine::random_range(kEvacMin, kEvacEnd);
  engine_ = engine::random_range(kEngineMin, kEngineEnd);
  set_text(EVAC_TOGL_COST, roubles(evac_));
  set_text(BENZ_TOGL__COST, roubles(benz_));
  set_text(ENGINE_TOGL_COST, roubles(engine_));
  set_text(ITOG_COST, roubles(0));
  _911_itog = benz_ + evac_ + engine_;
  ONLY_BENZ = false;
  ONLY_ENGINE = false;
}

void _911::on_update() {
  if (GAME::BLUR_UI || DPS_PATRUL::CHASE) {
    // Closing itself must not strand the driver: the radio took the HUD and
    // the engine when it opened the dialog, so the way back to driving shows.
    show(ENGINE_RUN, true);
    game_object().set_active(false);
    return;
  }
  // Money is not tested: a call may take the money below 0.
  set_interactable(CALL_BUTTON, toggle_on(EVAC_TOGL) || toggle_on(BENZ_TOGL) || toggle_on(ENGINE_TOGL));
  // Tested on every update, so the offer follows the tank while the dialog is open. Without an
  // offer the label shows 0, but benz_ keeps its drawn price.
  const bool fuel_offered = GAME::BENZIN_CURRENT < kFuelOfferBelow;
  set_text(BENZ_TOGL__COST, roubles(fuel_offered ? benz_ : 0));
  set_interactable(BENZ_TOGL, fuel_offered);
  const bool repair_offered = DAMAGE_SYSTEM::ENGINE_LEVEL <= kRepairFrom;
  set_text(ENGINE_TOGL_COST, roubles(repair_offered ? engine_ : 0));
  set_interactable(ENGINE_TOGL, repair_offered);
}

void _911::SEL_() {
  const bool fuel = toggle_on(BENZ_TOGL), evac = toggle_on(EVAC_TOGL), repair = toggle_on(ENGINE_TOGL);
  // Both flags only rule out evacuation, not each other: fuel and repair ticked together set both
  // to true.
  ONLY_BENZ = fuel && !evac;
  ONLY_ENGINE = repair && !evac;
  if (!fuel && !evac && !repair) {
    set_text(ITOG_COST, roubles(0));
    return;
  }
  // Unticked options add nothing: fuel at 1500 and evacuation at 2000 without repair give 3500.
  _911_itog = (fuel ? benz_ : 0) + (evac ? evac_ : 0) + (repair ? engine_ : 0);
  set_text(ITOG_COST, roubles(_911_itog));
}

void _911::CALL_() {
  const bool fuel = toggle_on(BENZ_TOGL), repair = toggle_on(ENGINE_TOGL);
  // Guards the call on its own, whatever state the button is in: with nothing ticked, nothing is
  // played, saved or charged.
  if (!fuel && !repair && !toggle_on(EVAC_TOGL)) return;
  if (auto* fader = engine::find_component<ScreenFader>()) {
    // Off and then on, so the fader goes through an enable even when it was already on.
    fader->set_enabled(false);
    fader->set_enabled(true);
  }
  if (fuel) {
    GAME::BENZIN_CURRENT += kDeliveredLitres;
    play_at_camera(BENZ_REMONT);
  }
  if (repair) {
    play_at_camera(ENG_REMONT);
    DAMAGE_SYSTEM::ENGINE_LEVEL = 1;
    DAMAGE_SYSTEM::SHOW_ALERT_ = true;
  }
  // The evacuation sound plays only when evacuation is the sole choice; with fuel or repair
  // ticked, their sounds play instead.
  if (!fuel && !repair) play_at_camera(EVAC_SND);
  GAME::SAVE_GAME = true;
  // The total is widened to long long before the minus sign is applied, so the negation is done in
  // the wider type.
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(_911_itog));
  SHOW_AD(AdShowKind::Rewarded);
}

}  // namespace kovr
