// BENZIN_SERVICE: the fuel panel, filling litre by litre, the repair closure and the burnt state all stations share.
#include "services_garage/benzin_service.h"

#include <string>

#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "platform/audio.h"
#include "platform/class_state.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "services_garage/panel_text.h"
#include "story_police_events/dps_patrul.h"

namespace kovr {

const engine::ClassState benzin_service_state{"BENZIN_SERVICE", {
    engine::field("V_ZAPRAVKE", BENZIN_SERVICE::V_ZAPRAVKE),
    engine::field("BLOW_", BENZIN_SERVICE::BLOW_),
}};

namespace {

const engine::InstanceFields benzin_service_fields = engine::InstanceFields::of<BENZIN_SERVICE>(
    "BENZIN_SERVICE",
    {engine::member("LITR_COST_", &BENZIN_SERVICE::LITR_COST_), engine::member("ZAPR", &BENZIN_SERVICE::ZAPR),
     engine::member("ZAPRAVKA_NOW", &BENZIN_SERVICE::ZAPRAVKA_NOW), engine::member("cost_rnd", &BENZIN_SERVICE::cost_rnd),
     engine::member("REMONT", &BENZIN_SERVICE::REMONT), engine::member("REMONT_TIME", &BENZIN_SERVICE::REMONT_TIME)});

constexpr int kPriceMin = 20, kPriceEnd = 40;        // 20..39 roubles a litre
constexpr int kRepairDraws = 12;                     // a closure with chance 1 in 12
constexpr int kRepairMin = 40, kRepairEnd = 70;      // 40..69 s
constexpr int kPriceRerollDraws = 6;                 // a new price with chance 1 in 6 per departure
constexpr float kLitresPerSecond = 10;
// From 1 the state needs 27 s of steps to reach kBurntEnd. BLOW_ is shared, so each updating
// station takes its own step off it in every frame.
constexpr float kBurntFade = 30;                     // the burnt state falls by frame time / 30
constexpr float kBurntEnd = 0.1f;
constexpr float kRepairEndSeconds = 0.1f;
constexpr float kTank = 175, kDoubleTank = 350;

constexpr Greetings kGreetings{
    {"Доброе утро! Сеть заправок АЗС 24 приветствует вас!", "Добрый день! Сеть заправок АЗС 24 приветствует вас!",
     "Добрый вечер! Сеть заправок АЗС 24 приветствует вас!", "Доброй ночи! Сеть заправок АЗС 24 приветствует вас!"},
    {"Good morning! The network of gas stations 24 welcomes you!",
     "Good day! The network of gas stations 24 welcomes you!",
     "Good evening! The network of gas stations 24 welcomes you!",
     "Good night! The network of gas stations 24 welcomes you!"}};




// At or above capacity counts as full, so a tank that somehow holds more than BENZIN_ALL takes no
// fuel either.
bool tank_full() { return GAME::BENZIN_CURRENT >= GAME::BENZIN_ALL; }

}  // namespace

// Puts the station into its idle state with a price of its own. BLOW_ is shared, so creating one
// station ends the burnt state of all.
void BENZIN_SERVICE::point_created() {
  if (GAS_STATION_MAT) GAS_STATION_MAT->set_main_texture(GAS_STATION_TEX);
  BLOW_ = 0;
  set_text(STATUS, pick_text("Ожидание", "Waiting"));
  show(OTMENA_BUT2, false);
  ZAPR = -1;
  ZAPRAVKA_NOW = 0;
  show(ZAPRKAVKA_UI, false);
  show(UI_STOP_ENGINE, false);
  LITR_COST_ = engine::random_range(kPriceMin, kPriceEnd);
}

engine::Color BENZIN_SERVICE::zone_tint() const {
  return BLOW_ > 0 || DPS_PATRUL::CHASE ? kZoneRed : kZoneGreen;
}

// An open fuel or repair panel also refuses, so the service cannot be opened a second time over
// itself.
bool BENZIN_SERVICE::may_serve() const {
  return BLOW_ == 0 && !active_in_hierarchy(ZAPRKAVKA_UI) && !active_in_hierarchy(ZAPRAVKA_REMONT_UI) &&
         !GAME::BLUR_UI;
}

void BENZIN_SERVICE::while_button_shows() { set_text(OTMENA_TEXT, pick_text("Выход", "Quit")); }

void BENZIN_SERVICE::open_panel() {
  // A new draw is made only with no repair running. Otherwise REMONT keeps the 1 that started the
  // repair, and the station stays closed until REMONT_TIME is back at 0.
  if (REMONT_TIME == 0) REMONT = engine::random_range(0, kRepairDraws);
  if (REMONT == 1) {
    // Every press while the repair runs starts its time again.
    REMONT_TIME = static_cast<float>(engine::random_range(kRepairMin, kRepairEnd));
    show(ZAPRKAVKA_UI, false);
    show(ZAPRAVKA_REMONT_UI, true);
  } else {
    show(ZAPRKAVKA_UI, true);
  }
  // Done for a closed station too. The fill and cancel buttons set below are children of the fuel
  // panel, so they stay out of sight while that panel is hidden.
  refresh_panel();
  write_greeting(kGreetings);
  show(ZAPR_BUTTON, true);
  show(OTMENA_BUT, true);
  show(OTMENA_BUT2, false);
  money_colour();
}

void BENZIN_SERVICE::refresh_panel() {
  set_text(MY_MONEY, roubles(GAME::PLAYER_MONEY));
  set_text(LITR_COST, roubles(LITR_COST_));
  set_text(BENZ_CUR_ALL, std::to_string(GAME::BENZIN_CURRENT) + " / " + std::to_string(GAME::BENZIN_ALL) +
                             std::string(pick_text(" л", " L")));
  // The bar is measured against the fixed tank sizes, not BENZIN_ALL: 70 litres fill 0.4 of the
  // single tank and 0.2 of the double one.
  const float fill = static_cast<float>(GAME::BENZIN_CURRENT) / (GAME::BENZIN_DOUBLEBAK == 1 ? kDoubleTank : kTank);
  set_fill(BENZ_POLOSA, fill);
  set_fill(ICON, fill);
}

void BENZIN_SERVICE::money_colour() {
  colour_by_money(MY_MONEY);
}

// Does nothing with a full tank, a fill already running or less money than one litre costs. It
// only starts the fill: on_update moves the fuel and the money.
void BENZIN_SERVICE::ZAPRAVKA() {
  if (tank_full() || ZAPRAVKA_NOW == 1 || GAME::PLAYER_MONEY < LITR_COST_) return;
  set_text(OTMENA_TEXT, pick_text("Отмена", "Cancel"));
  set_text(STATUS, pick_text("Заправка", "Fill"));
  if (auto* pump = game_object().get_component<engine::AudioSource>()) pump->play();
  ZAPRAVKA_NOW = 1;
  show(ZAPR_BUTTON, false);
  show(OTMENA_BUT, false);
  show(OTMENA_BUT2, true);
}

// Shared by the cancel button and the natural end of a fill. Buttons and the cancel caption are
// left to the caller, because the two cases want different ones.
void BENZIN_SERVICE::stop_filling() {
  set_text(STATUS, pick_text("Ожидание", "Waiting"));
  ZAPR = 0;
  ZAPRAVKA_NOW = 0;
  if (auto* pump = game_object().get_component<engine::AudioSource>()) pump->stop();
  play_at_camera(ZAPR_END_AUDIO);
}

void BENZIN_SERVICE::burn_step(float dt) {
  if (BLOW_ > 0) {
    if (GAS_STATION_MAT) GAS_STATION_MAT->set_main_texture(GAS_STATION_TEX_BLOW);
    // A quotient never settles on exactly 0, so the state is cut to 0 once below kBurntEnd;
    // may_serve compares with exactly 0.
    BLOW_ -= dt / kBurntFade;
    if (BLOW_ < kBurntEnd) {
      BLOW_ = 0;
      if (GAS_STATION_MAT) GAS_STATION_MAT->set_main_texture(GAS_STATION_TEX);
    }
  } else if (GAS_STATION_MAT && GAS_STATION_MAT->main_texture() != GAS_STATION_TEX) {
    // The burnt state ended elsewhere (another station's step, a sector reset): the building is mended too.
    GAS_STATION_MAT->set_main_texture(GAS_STATION_TEX);
  }
}

void BENZIN_SERVICE::on_update() {
  const float dt = engine::delta_time();
  burn_step(dt);
  if (ZAPRAVKA_NOW == 1) {
    money_colour();
    ZAPR += dt * kLitresPerSecond;
    // At most one litre a frame, however long the frame.
    if (ZAPR > 1) {
      // The part above 1 is dropped, not carried over. With frames of 0.0625 s the timer goes
      // 0.625, 1.25, so a litre takes two frames, or 0.125 s.
      ZAPR = 0;
      GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(LITR_COST_));
      GAME::BENZIN_CURRENT += 1;
      refresh_panel();
    }
    // Tested after the litre is booked, so the fill ends in the same frame that fills the tank or
    // leaves too little money for another litre.
    if (GAME::PLAYER_MONEY < LITR_COST_ || tank_full()) {
      if (tank_full()) REPORT_ACHIEVEMENT(AchievementRole::FullTank);
      SHOW_AD(AdShowKind::Interstitial);
      set_text(OTMENA_TEXT, pick_text("Готово", "Complete"));
      set_text(WELCOME_TEXT, pick_text("Спасибо за выбор нашей АЗС! Удачного пути!",
                                       "Thank you for choosing our gas station! Have a good day!"));
      // Clears ZAPRAVKA_NOW, so this ending runs once per fill. OTMENA_BUT2 stays up with its
      // "Complete" caption, and its next press takes the leaving branch of OTMENA.
      stop_filling();
    }
  }
  if (REMONT_TIME > 0) {
    REMONT_TIME -= dt;
    // Cut to exactly 0, which open_panel needs before it draws again.
    if (REMONT_TIME < kRepairEndSeconds) REMONT_TIME = 0;
  }
}

// Serves every cancel button. During a fill it stops the pump and returns to the idle panel,
// keeping the litres already paid for; otherwise it closes the panel and leaves the service.
void BENZIN_SERVICE::OTMENA() {
  if (engine::VehicleController* truck = car()) truck->handbrakeInput = 0;
  show(ZAPRAVKA_REMONT_UI, false);
  if (ZAPRAVKA_NOW == 1) {
    set_text(OTMENA_TEXT, pick_text("Выход", "Quit"));
    show(ZAPR_BUTTON, true);
    show(OTMENA_BUT, true);
    show(OTMENA_BUT2, false);
    stop_filling();
    return;
  }
  leave_core();
  if (auto* pump = game_object().get_component<engine::AudioSource>()) pump->stop();
  show(ZAPRKAVKA_UI, false);
}

// From -1 the timer has 2 to climb instead of 1, so the first litre after this takes about 0.2 s
// rather than 0.1 s.
void BENZIN_SERVICE::body_left(engine::Collider&) { ZAPR = -1; }

// Leaving without a draw of 1 keeps the old price, and a re-roll may land on the same price again.
void BENZIN_SERVICE::truck_left() {
  cost_rnd = engine::random_range(0, kPriceRerollDraws);
  if (cost_rnd == 1) LITR_COST_ = engine::random_range(kPriceMin, kPriceEnd);
}

}  // namespace kovr
