// GARAGE_THEME: browsing the seven designs on the room, the buy state, the purchase and the close.
#include "services_garage/garage_theme.h"

#include <cstddef>

#include "core/game.h"
#include "core/saturating.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/log.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/panel_text.h"

namespace kovr {
namespace {

constexpr engine::Color kCannotAfford{1, 0, 0, 0.7f};
constexpr engine::Color kCanBuy{0.8f, 0.8f, 0.8f, 0.9f};

const engine::InstanceFields theme_fields = engine::InstanceFields::of<GARAGE_THEME>(
    "GARAGE_THEME", {
                        engine::member("COST_", &GARAGE_THEME::COST_),
                        engine::member("CURRENT_DESINGN", &GARAGE_THEME::CURRENT_DESINGN),
                        engine::member("DESIGN", &GARAGE_THEME::DESIGN),
                    });

bool known_design(int design) { return design >= 0 && design < kGarageDesignCount; }

}  // namespace

void GARAGE_THEME::show_design(int design) {
  const auto i = static_cast<std::size_t>(design);
  if (GARAGE_MATERIAL && i < GARAGE_TEXTURE.size()) GARAGE_MATERIAL->set_main_texture(GARAGE_TEXTURE[i]);
  if (auto* image = component_of<engine::Image>(IMG_GARAGE); image && i < SPR_GARAGE.size())
    image->sprite = SPR_GARAGE[i];
}

void GARAGE_THEME::buy_state() {
  const bool bought = CURRENT_DESINGN == DESIGN;
  set_interactable(BUY_, !bought);
  show(CURRENT, bought);
  auto* image = component_of<engine::Image>(BUY_);
  if (GAME::PLAYER_MONEY < COST_) {
    set_interactable(BUY_, false);
    if (image) image->color = kCannotAfford;
  } else {
    if (!bought) set_interactable(BUY_, true);
    if (image) image->color = kCanBuy;
  }
}

void GARAGE_THEME::write_money() {
  set_text(PLAYER_MONEY, roubles(GAME::PLAYER_MONEY));
  colour_by_money(PLAYER_MONEY);
}

void GARAGE_THEME::write_cost() { set_text(COST, roubles(COST_)); }

// Browsing always starts at the first design, whichever is bought.
void GARAGE_THEME::on_enable() {
  DESIGN = key::GARAGE_DESIGN.get();
  COST_ = kGarageDesignPrice[0];
  CURRENT_DESINGN = 0;
  show_design(0);
  buy_state();
  GAME::PLAYER_MONEY = key::PLAYER_MONEY.get();
  write_money();
  write_cost();
}

void GARAGE_THEME::NEXT() {
  play_at_camera(CLICK);
  CURRENT_DESINGN = CURRENT_DESINGN + 1 >= kGarageDesignCount ? 0 : CURRENT_DESINGN + 1;
  CHECK_DESING();
}

void GARAGE_THEME::PREV() {
  play_at_camera(CLICK);
  CURRENT_DESINGN = CURRENT_DESINGN <= 0 ? kGarageDesignCount - 1 : CURRENT_DESINGN - 1;
  CHECK_DESING();
}

void GARAGE_THEME::CHECK_DESING() {
  show_design(CURRENT_DESINGN);
  COST_ = kGarageDesignPrice[static_cast<std::size_t>(CURRENT_DESINGN)];
  write_cost();
  buy_state();
}

// The button is usable only while the money covers the price, so the
// purchase itself makes no second test.
void GARAGE_THEME::BUY() {
  play_at_camera(BUY__);
  play_at_camera(PAINT);
  key::GARAGE_DESIGN.set(CURRENT_DESINGN);
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(COST_));
  key::PLAYER_MONEY.set(GAME::PLAYER_MONEY);
  engine::stored_settings().save();
  GAME::PLAYER_MONEY = key::PLAYER_MONEY.get();
  write_money();
  DESIGN = key::GARAGE_DESIGN.get();
  set_interactable(BUY_, false);
  show(CURRENT, true);
}

// A browsed but unbought design is dropped: the room shows the bought one again.
void GARAGE_THEME::CLOSE() {
  DESIGN = key::GARAGE_DESIGN.get();
  // A restored or damaged store can hold any number; the room keeps its look then.
  if (!known_design(DESIGN)) {
    engine::log("Garage design " + std::to_string(DESIGN) + " has no texture; the room is left as it is");
    return;
  }
  if (GARAGE_MATERIAL && static_cast<std::size_t>(DESIGN) < GARAGE_TEXTURE.size())
    GARAGE_MATERIAL->set_main_texture(GARAGE_TEXTURE[static_cast<std::size_t>(DESIGN)]);
}

}  // namespace kovr
