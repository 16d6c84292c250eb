// PAROM_SERVICE: the crossing between the maps and the arrival on the other side.
#include "services_garage/parom_service.h"

#include <string>

#include "cargo_career/passenger_service.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/language.h"
#include "core/menu_manager.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/screen_fader.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/mission_manager.h"
#include "truck_world/damage_system.h"
#include "truck_world/map_changer.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"

namespace kovr {

const engine::ClassState parom_service_state{"PAROM_SERVICE", {
    engine::field("V_PAROM", PAROM_SERVICE::V_PAROM),
}};

namespace {

void set_text(const engine::Ref<engine::GameObject>& o, const std::string& s) {
  if (auto* t = component_of<engine::Text>(o)) t->text = s;
}

// What the arrival touches, copied out of the pier: the sequence outlives a
// pier that the map switch takes away with its scene.
struct Arrival {
  engine::Ref<engine::GameObject> loading, fader, engine_run;
};

engine::Sequence arrival(Arrival a) {
  REPORT_ACHIEVEMENT(AchievementRole::FerryCrossing);
  co_await engine::wait_real_seconds(kFerryLoadingSeconds);
  if (a.fader)
    if (auto* f = a.fader->get_component<ScreenFader>()) f->set_enabled(true);
  show(a.loading, false);
  GAME::SAVE_GAME = true;
  GAME::BLUR_UI = false;
  show(a.engine_run, true);
  if (key::TUTORIAL_2.get() == 0 && MAP_CHANGER::CURRENT_MAP_SNOW) {
    DAMAGE_SYSTEM::TUTORIAL2 = true;
    key::TUTORIAL_2.set(1);
    engine::stored_settings().save();
  }
  SHOW_AD(AdShowKind::Rewarded);
}

}  // namespace

bool PAROM_SERVICE::may_serve() const {
  return key::ZADANIE_[0].get() == 1 && GAME::CARGO_MODE == 0 && !DPS_PATRUL::CHASE &&
         !PASSENGER_SERVICE::PASSENGER_PICKUP && !MISSION_MANAGER::IN_MISSION;
}

void PAROM_SERVICE::while_button_shows() { VTX_Camera::CHANGE_CAM = 1; }

void PAROM_SERVICE::open_panel() {
  set_text(MONEY, std::to_string(GAME::PLAYER_MONEY) + std::string(pick_text(" Руб", " Rub")));
  const bool snow = MAP_CHANGER::CURRENT_MAP_SNOW;
  show(SUMMER_TEXT, snow);
  show(SUMMER_BUTTON, snow);
  show(SNOW_TEXT, !snow);
  show(SNOW_BUTTON, !snow);
  show(PAROM_UI, true);
}

void PAROM_SERVICE::TRAVEL() {
  SKY_TIME_MODULE::ADD_18HOUR = 1;
  show(UI_CANVAS2, false);
  GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, -static_cast<long long>(kFerryPrice));
  const int map = key::CURRENT_MAP.get() == 0 ? 1 : 0;
  key::CURRENT_MAP.set(map);
  MAP_CHANGER::CURRENT_MAP_SNOW = map == 1;
  engine::stored_settings().save();
  show(BACKGR_LOADING, true);
  // The panel stays modal and the engine off until the arrival, whatever the
  // map switch beside this on the travel button brought back.
  GAME::BLUR_UI = true;
  show(ENGINE_RUN, false);
  if (engine::VehicleController* truck = car()) truck->handbrakeInput = 0;
  show(PAROM_UI, false);
  // The game record outlives both piers; a pier's own sequence would die with
  // a pier unloaded by the map switch and leave the loading screen up.
  engine::Component* owner = engine::find_component<GAME>();
  start_sequence(owner ? *owner : *this, arrival({BACKGR_LOADING, CAM_SCREENF, ENGINE_RUN}));
}

void PAROM_SERVICE::QUIT_() {
  if (engine::VehicleController* truck = car()) truck->handbrakeInput = 0;
  if (auto* brake = component_of<engine::Image>(BRAKE_BUTTON)) brake->set_enabled(true);
  show(PAROM_UI, false);
  GAME::SAVE_GAME = true;
  GAME::BLUR_UI = false;
  show(ENGINE_RUN, true);
}

}  // namespace kovr
