// The repair page: prices and bars follow the ticks while idle; a repair
// raises every ticked part together and pays for each as it is finished.
#include "services_garage/repair_cto.h"

#include <array>
#include <string>

#include "cargo_career/skills.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "platform/audio.h"
#include "platform/class_state.h"
#include "platform/ui.h"
#include "truck_world/brake_.h"
#include "truck_world/damage_system.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/vtx_lights.h"

namespace kovr {
namespace {

using R = REPAIR_CTO;

// The page runs from this table: each row ties a damage level and its stored key to two price
// factors and the part's widgets, so the loops treat all parts alike. While idle, on_update
// refreshes prices and total every few frames. REPAIR starts a run if the total is positive and
// affordable; progress then raises the ticked levels, and finish charges, unticks and stores each
// part. With no tick left, the next update ends the run. Levels go from 0, broken, to 1, new, and
// are changed in place through the pointers.
const std::array<R::Part, 8> kParts{{
    {&DAMAGE_SYSTEM::ENGINE_LEVEL, &key::ENGINE_LEVEL_, 4000, 3000, true, false, &R::ENGINE_TOGGLE,
     &R::ENGINE_PERCENT, &R::ENGINE_LINE, &R::ENGINE_COST},
    {&DAMAGE_SYSTEM::KUZOV_LEVEL, &key::KUZOV_LEVEL_, 3500, 2500, false, false, &R::KUZOV_TOGGLE,
     &R::KUZOV_PERCENT, &R::KUZOV_LINE, &R::KUZOV_COST},
    {&DAMAGE_SYSTEM::RUL_LEVEL, &key::RUL_LEVEL_, 2400, 1400, false, false, &R::RUL_TOGGLE, &R::RUL_PERCENT,
     &R::RUL_LINE, &R::RUL_COST},
    {&DAMAGE_SYSTEM::LIGHTS_LEVEL, &key::LIGHTS_LEVEL_, 1000, 500, false, true, &R::LIGHT_TOGGLE,
     &R::LIGHT_PERCENT, &R::LIGHT_LINE, &R::LIGHT_COST},
    {&DAMAGE_SYSTEM::BRAKE_LEVEL, &key::BRAKE_LEVEL_, 2200, 1200, false, false, &R::BRAKE_TOGGLE,
     &R::BRAKE_PERCENT, &R::BRAKE_LINE, &R::BRAKE_COST},
    {&DAMAGE_SYSTEM::GEAR_LEVEL, &key::GEAR_LEVEL_, 3000, 2000, false, false, &R::KPP_TOGGLE, &R::KPP_PERCENT,
     &R::KPP_LINE, &R::KPP_COST},
    {&DAMAGE_SYSTEM::DVORN_LEVEL, &key::DVORN_LEVEL_, 1000, 500, false, false, &R::DVORN_TOGGLE,
     &R::DVORN_PERCENT, &R::DVORN_LINE, &R::DVORN_COST},
    {&BRAKE_::DAMAGED, &key::HAND_BRAKE_, 1700, 800, false, false, &R::HANDBRAKE_TOGGLE, &R::HANDBRAKE_PERCENT,
     &R::HANDBRAKE_LINE, &R::HANDBRAKE_COST},
}};

const engine::InstanceFields repair_cto_fields = engine::InstanceFields::of<REPAIR_CTO>(
    "REPAIR_CTO", {engine::member("ITOG", &R::ITOG), engine::member("REPAIR_", &R::REPAIR_),
                   engine::member("ENGINE_COST", &R::ENGINE_COST), engine::member("KUZOV_COST", &R::KUZOV_COST),
                   engine::member("RUL_COST", &R::RUL_COST), engine::member("LIGHT_COST", &R::LIGHT_COST),
                   engine::member("BRAKE_COST", &R::BRAKE_COST), engine::member("KPP_COST", &R::KPP_COST),
                   engine::member("DVORN_COST", &R::DVORN_COST),
                   engine::member("HANDBRAKE_COST", &R::HANDBRAKE_COST)});

constexpr float kRepairSeconds = 6;  // game seconds from broken to new
// Summed float steps need not land on exactly 1, so a part above this counts as done and finish
// sets it to 1, the value the other tests compare with.
constexpr float kFinished = 0.99f;
constexpr int kRefreshFrames = 5;
constexpr int kColourFrames = 50;
constexpr engine::Color kBarRed{1, 0, 0, 0.85f};
constexpr engine::Color kBarYellow{1, 1, 0, 0.85f};
constexpr engine::Color kBarWhite{1, 1, 1, 0.85f};

engine::Color bar_colour(const R::Part& p) {
  const float level = *p.level;
  // At level 0.2 the engine's bar is red, while the other parts, whose rows leave red_band off,
  // show yellow.
  if (p.red_band && level < 0.25f) return kBarRed;
  return level < 0.5f ? kBarYellow : kBarWhite;
}

engine::Toggle* toggle_of(const REPAIR_CTO& page, const R::Part& p) {
  return component_of<engine::Toggle>(page.*p.toggle);
}

void set_interactable(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* s = component_of<engine::Selectable>(o)) s->interactable = on;
}

void set_text(const engine::Ref<engine::GameObject>& o, std::string text) {
  if (auto* t = component_of<engine::Text>(o)) t->text = std::move(text);
}

}  // namespace

float repair_price(float k, float m, float level, int eloquence) {
  // For the engine at level 0.5 this gives 4000 - 0.5 * 4000 = 2000 without the skill and 4000 -
  // 0.5 * 3000 = 2500 with it.
  const float factor = eloquence >= kRepairDiscountEloquence ? m : k;
  const float off = level * factor;
  return k - off;
}

std::span<const R::Part> REPAIR_CTO::parts() { return kParts; }

// A part whose toggle is missing counts as unticked, so it is neither priced nor repaired.
bool REPAIR_CTO::ticked(const Part& p) const {
  const engine::Toggle* t = toggle_of(*this, p);
  return t && t->is_on;
}

bool REPAIR_CTO::any_ticked() const {
  for (const Part& p : kParts)
    if (ticked(p)) return true;
  return false;
}

void REPAIR_CTO::show_level(const Part& p) {
  set_text(this->*p.percent, percent_text(*p.level));
  if (auto* bar = component_of<engine::Image>(this->*p.line)) bar->fill_amount = *p.level;
}

int REPAIR_CTO::total() const {
  int sum = 0;
  // Each price is cut to whole roubles before adding: 1999.6 and 500.5 make 2499, not 2500. finish
  // cuts the same way, so the payments of a run add up to the total shown at its start.
  for (const Part& p : kParts) sum += static_cast<int>(this->*p.cost);
  return sum;
}

void REPAIR_CTO::show_total() { set_text(ITOG_, money_text(ITOG)); }

void REPAIR_CTO::set_status(bool repairing) {
  set_text(STATUS_, std::string(repairing ? pick_text("Ремонт", "Repair") : pick_text("Ожидание", "Waiting")));
}

void REPAIR_CTO::sound(bool on) { enable(game_object().get_component<engine::AudioSource>(), on); }

void REPAIR_CTO::on_enable() {
  // Cleared first, so a page opened again starts idle whatever state it was closed in.
  REPAIR_ = false;
  sound(false);
  for (const Part& p : kParts)
    if (engine::Toggle* t = toggle_of(*this, p)) t->set_is_on(false);
  for (const Part& p : kParts) show_level(p);
  set_text(MY_MONEY, money_text(GAME::PLAYER_MONEY));
  set_status(false);
  for (const Part& p : kParts) set_interactable(this->*p.toggle, *p.level < 1);
  for (const Part& p : kParts) this->*p.cost = 0;
  ITOG = 0;
  show_total();
}

void REPAIR_CTO::finish(const Part& p) {
  *p.level = 1;
  if (engine::Toggle* t = toggle_of(*this, p)) {
    // Taking the tick off is also what ends the run, since on_update waits until any_ticked is
    // false.
    t->set_is_on(false);
    t->interactable = false;
  }
  show_level(p);
  // The price is still the one fixed when the run began, as refresh_idle, which would lower it
  // while the level rises, is held back during a run. It must be charged before the next line
  // clears it.
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(this->*p.cost));
  this->*p.cost = 0;
  ITOG = total();
  show_total();
  if (p.lights) {
    VTX_CarControllerV3::DESTROY_FARA = 0;
    VTX_Lights::play_destr = 3;
  }
  DAMAGE_SYSTEM::SHOW_ALERT_ = true;
  // Written with the rest of the truck's state when the driver leaves the station.
  p.key->set(1.0f);
}

void REPAIR_CTO::progress() {
  const float step = engine::delta_time() / kRepairSeconds;
  for (const Part& p : kParts) {
    if (*p.level >= 1 || !ticked(p)) continue;
    *p.level += step;
    show_level(p);
    if (*p.level > kFinished) finish(p);
  }
}

void REPAIR_CTO::colour_bars() {
  for (const Part& p : kParts)
    if (auto* bar = component_of<engine::Image>(this->*p.line)) bar->color = bar_colour(p);
}

void REPAIR_CTO::refresh_idle() {
  for (const Part& p : kParts) {
    if (auto* bar = component_of<engine::Image>(this->*p.line)) bar->fill_amount = *p.level;
    set_interactable(this->*p.toggle, *p.level < 1);
    // An unticked part costs 0, so total can add up every part without looking at the ticks.
    this->*p.cost = ticked(p) ? repair_price(p.k, p.m, *p.level, skill_level(Skill::Eloquence)) : 0.0f;
  }
  ITOG = total();
  set_text(MY_MONEY, money_text(GAME::PLAYER_MONEY));
  show_total();
}

void REPAIR_CTO::on_update() {
  if (REPAIR_) {
    set_status(true);
    // Locked during the whole run so that the player cannot change the set being repaired;
    // refresh_idle unlocks the worn parts afterwards.
    for (const Part& p : kParts) set_interactable(this->*p.toggle, false);
    for (const auto* button : {&REPAIR_BUTTON, &OTMENA_BUTTON, &MARKALL_BUTTON}) set_interactable(*button, false);
    sound(true);
    // Tested before this frame's progress: the repair ends on the frame after its last part.
    if (!any_ticked()) {
      REPAIR_ = false;
      sound(false);
      set_status(false);
    }
    // Also reached on the frame that ends the run, where it changes nothing because no part is
    // ticked.
    progress();
  }
  if (!REPAIR_) set_interactable(OTMENA_BUTTON, true);
  // ITOG may be a few frames old here; REPAIR works it out afresh before it decides.
  set_interactable(REPAIR_BUTTON, !REPAIR_ && any_ticked() && GAME::PLAYER_MONEY >= ITOG);
  bool worn = false;
  for (const Part& p : kParts) worn = worn || *p.level != 1;
  set_interactable(MARKALL_BUTTON, !REPAIR_ && worn);
  const long long frame = engine::frame_count();
  // Bar colours are updated during a repair too, unlike the prices below.
  if (frame % kColourFrames == 0) colour_bars();
  if (frame % kRefreshFrames == 0 && !REPAIR_) refresh_idle();
}

void REPAIR_CTO::REPAIR() {
  if (REPAIR_) return;
  // The prices of what is ticked now: a tick made since the last refresh is paid for too.
  refresh_idle();
  // Money equal to the total is enough. Nothing is charged here; finish takes the money part by
  // part.
  if (ITOG <= 0 || GAME::PLAYER_MONEY < ITOG) return;
  SHOW_AD(AdShowKind::Interstitial);
  REPAIR_ = true;
}

// Sets only the ticks; prices and total follow at the next idle refresh. Parts already at 1 are
// left out.
void REPAIR_CTO::Select_all() {
  for (const Part& p : kParts)
    if (*p.level < 1)
      if (engine::Toggle* t = toggle_of(*this, p)) t->set_is_on(true);
}

}  // namespace kovr
