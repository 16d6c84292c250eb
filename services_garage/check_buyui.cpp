// The buy gate.
#include "services_garage/check_buyui.h"

#include "core/game.h"
#include "platform/class_state.h"
#include "services_garage/cto_colors.h"
#include "services_garage/gudok_.h"
#include "services_garage/panel_text.h"
#include "services_garage/skin_.h"

namespace kovr {

const engine::InstanceFields check_buyui_fields =
    engine::InstanceFields::of<CHECK_BUYUI>("CHECK_BUYUI", {engine::member("IS_ITEMS", &CHECK_BUYUI::IS_ITEMS)});

// Without items the price is COST_, set by the purchase dialog. With items a selected horn
// overrides SKIN_::COST.
bool buy_affordable(bool items, int money) {
  if (!items) return money >= CTO_COLORS::COST_;
  // Whole roubles, so more than 4999 means at least 5000: exactly the price is enough.
  if (GUDOK_::HORN_SELECT) return money > kHornPrice - 1;
  return money >= SKIN_::COST;
}

void CHECK_BUYUI::on_update() { set_interactable(BUY, buy_affordable(IS_ITEMS, GAME::PLAYER_MONEY)); }

}  // namespace kovr
