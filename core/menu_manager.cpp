// The menu scene's component: its class-level fields and the cup handlers that call into the challenge modes.
#include "core/menu_manager.h"

#include "challenge_modes/kubok.h"
#include "platform/class_state.h"

namespace kovr {

const engine::ClassState menu_manager_state{"MENU_MANAGER", {
    engine::field("PREMIUM_VERSION", MENU_MANAGER::PREMIUM_VERSION),
    engine::field("MONEYS", MENU_MANAGER::MONEYS),
    engine::field("SDK_INT", MENU_MANAGER::SDK_INT),
}};

void MENU_MANAGER::APPLY_KUBOK() { rebuild_trophy_room(*this); }
engine::Sequence MENU_MANAGER::CEHCK_KBK() { return cup_check_steps(*this); }
void MENU_MANAGER::CHECK_KUBOK() { check_season_cup(*this); }

}  // namespace kovr
