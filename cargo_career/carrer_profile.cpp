// CARRER_PROFILE: the reset from the key catalogue's new-career column, and the wizard's three stages.
#include "cargo_career/carrer_profile.h"

#include "core/game.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "core/stored_keys.h"
#include "platform/class_state.h"
#include "platform/log.h"
#include "platform/stored_settings.h"

namespace kovr {
namespace {

constexpr int kLowBalance = 10000;
constexpr int kMediumBalance = 5000;
constexpr int kHighBalance = -10000;  // the hard start: a debt
constexpr int kArcade = 1;
constexpr int kSimulator = 0;

const engine::InstanceFields profile_fields = engine::InstanceFields::of<CARRER_PROFILE>(
    "CARRER_PROFILE", {
                          engine::member("n", &CARRER_PROFILE::n),
                          engine::member("m", &CARRER_PROFILE::m),
                      });

void save() { engine::stored_settings().save(); }

void stages(const CARRER_PROFILE& p, bool first, bool second, bool third) {
  show(p.STADIA1_, first);
  show(p.STADIA2_, second);
  show(p.STADIA3_, third);
}

// One plate field: a text stores and counts as entered; an empty one does neither.
bool store_field(const engine::Ref<engine::InputField>& field, const StringKey& key) {
  const engine::InputField* f = field.get();
  if (!f || f->text().empty()) return false;
  key.set(f->text());
  save();
  return true;
}

}  // namespace

// The reset is written the moment the wizard shows: backing out after the
// confirmation still starts the career over.
void CARRER_PROFILE::on_enable() {
  if (!apply_new_career()) engine::log_error("New career: the reset could not be saved");
  // Every showing asks for the plate again. Kept from an earlier wizard of the
  // run, the old entries would let the career be created at once while the
  // plate stored is the reset's, not the one the fields still show.
  n = false;
  m = false;
  for (const auto* field : {&FILED1, &FILED2})
    if (engine::InputField* f = field->get()) f->set_text("");
  if (engine::Button* create = CREATE_BUTTON.get()) create->interactable = false;
  stages(*this, true, false, false);
}

void CARRER_PROFILE::on_update() {
  if (n && m)
    if (engine::Button* create = CREATE_BUTTON.get()) create->interactable = true;
}

void CARRER_PROFILE::start_money(int roubles) {
  play_at_camera(CLICK);
  stages(*this, false, true, false);
  key::PLAYER_MONEY.set(roubles);
  save();
  GAME::PLAYER_MONEY = key::PLAYER_MONEY.get();
}

void CARRER_PROFILE::LOW_BALANS() { start_money(kLowBalance); }
void CARRER_PROFILE::MED_BALANS() { start_money(kMediumBalance); }
void CARRER_PROFILE::HIGH_BALANS() { start_money(kHighBalance); }

void CARRER_PROFILE::career_mode(int mode) {
  key::CARRER_MODE.set(mode);
  play_at_camera(CLICK);
  stages(*this, false, false, true);
  save();
}

void CARRER_PROFILE::ARCADE() { career_mode(kArcade); }
void CARRER_PROFILE::SIMULATOR() { career_mode(kSimulator); }

void CARRER_PROFILE::END_NOMER() {
  play_at_camera(CLICK);
  if (store_field(FILED1, key::NOMER)) n = true;
}

void CARRER_PROFILE::END_NOMER2() {
  play_at_camera(CLICK);
  if (store_field(FILED2, key::REGION)) m = true;
}

void CARRER_PROFILE::CREATE_PROFILE() {
  play_at_camera(CREATE_CLIP);
  stages(*this, false, false, false);
  key::CARRER.set(1);
  save();
}

}  // namespace kovr
