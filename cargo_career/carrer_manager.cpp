// CARRER_MANAGER's class-level fields with their process-start values, and the offers it hides.
#include "cargo_career/carrer_manager.h"

#include "core/menu_manager.h"
#include "core/scene_refs.h"
#include "platform/class_state.h"

namespace kovr {

const engine::ClassState carrer_manager_state{"CARRER_MANAGER", {
    engine::field("NEED_SHOW_BONUS", CARRER_MANAGER::NEED_SHOW_BONUS),
    engine::field("NEED_SHOW_FUEL", CARRER_MANAGER::NEED_SHOW_FUEL),
    engine::field("NEED_SHOW_REMONT", CARRER_MANAGER::NEED_SHOW_REMONT),
    engine::field("BONUS_TYPE", CARRER_MANAGER::BONUS_TYPE),
}};

// Each offer's dialog shows an ad; the ad-free edition offers none of them.
// The money offer pays once per run, and the menu is built anew after every
// drive, so the page hides it again each time it opens.
void CARRER_MANAGER::on_enable() {
  if (MENU_MANAGER::PREMIUM_VERSION) {
    show(FUEL, false);
    show(REMONT, false);
  }
  if (MENU_MANAGER::PREMIUM_VERSION || MENU_MANAGER::MONEYS) show(MONEY, false);
}

}  // namespace kovr
