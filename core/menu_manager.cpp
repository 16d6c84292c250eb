// The menu scene's component: its class-level fields and the handlers other subsystems rely on.
#include "core/menu_manager.h"

#include "challenge_modes/kubok.h"
#include "platform/class_state.h"

namespace kovr {

const engine::ClassState menu_manager_state{"MENU_MANAGER", {
    engine::field("PREMIUM_VERSION", MENU_MANAGER::PREMIUM_VERSION),
    engine::field("MONEYS", MENU_MANAGER::MONEYS),
    engine::field("SDK_INT", MENU_MANAGER::SDK_INT),
}};

void MENU_MANAGER::PLAY_BONUS() {}
void MENU_MANAGER::PLAY_FUEL() {}
void MENU_MANAGER::PLAY_REMONT() {}
void MENU_MANAGER::ADD_MONEY_() {}
void MENU_MANAGER::ADD_BENZ() {}
void MENU_MANAGER::ADD_REMONT() {}

void MENU_MANAGER::OPEN_NEW_CARRER() {}
void MENU_MANAGER::CLOSE_NEW_CARRER() {}
void MENU_MANAGER::ACCEPT_NEW_CARRER() {}
void MENU_MANAGER::ACCEPT_NEW_CARRER2() {}

void MENU_MANAGER::CHECK_DESIGN() {}

void MENU_MANAGER::OPEN_PARKING() {}
void MENU_MANAGER::OPEN_TRAFFIC() {}
void MENU_MANAGER::OPEN_VOSXOD() {}
void MENU_MANAGER::OPEN_RACING() {}
void MENU_MANAGER::OPEN_RALLY() {}
void MENU_MANAGER::CLOSE_PARKING() {}
void MENU_MANAGER::CLOSE_TRAFFIC() {}
void MENU_MANAGER::CLOSE_VOSXOD() {}
void MENU_MANAGER::CLOSE_RACING() {}
void MENU_MANAGER::CLOSE_RALLY() {}
void MENU_MANAGER::CLOSE_CLOSE_RACING() {}
void MENU_MANAGER::CLOSE_CLOSE_RALLY() {}

void MENU_MANAGER::APPLY_KUBOK() { rebuild_trophy_room(*this); }
engine::Sequence MENU_MANAGER::CEHCK_KBK() { return cup_check_steps(*this); }
void MENU_MANAGER::CHECK_KUBOK() { check_season_cup(*this); }

}  // namespace kovr
