// The repair station: the zone step with its readout, the press that holds the
// truck and the camera at the station's pose, the page buttons and the leave.
#include "services_garage/cto_service.h"

#include <string>

#include "core/game.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "platform/camera_effects.h"
#include "platform/class_state.h"
#include "platform/ui.h"
#include "services_garage/cto_stations.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/dps_service_.h"
#include "truck_world/damage_system.h"
#include "truck_world/vtx_camera.h"

namespace kovr {

// Runs the repair station's panel on top of the ServicePoint hooks. While the button shows, the
// zone's own station flag is copied into the static flags; open_panel then looks the station up
// from those statics, so on the summer map the copy has to come first for truck and camera to land
// at the right place. The page methods swap the main page for one other page, and BACK_MAIN
// returns from them. The camera rig is off from open_panel until QUIT_.
const engine::ClassState cto_service_state{"CTO_SERVICE", {
    engine::field("V_CTO", CTO_SERVICE::V_CTO),
    engine::field("CTO_1_", CTO_SERVICE::CTO_1_),
    engine::field("CTO_2_", CTO_SERVICE::CTO_2_),
    engine::field("CTO_3_", CTO_SERVICE::CTO_3_),
}};

namespace {

const engine::InstanceFields cto_service_fields = engine::InstanceFields::of<CTO_SERVICE>(
    "CTO_SERVICE", {engine::member("CTO_1", &CTO_SERVICE::CTO_1), engine::member("CTO_2", &CTO_SERVICE::CTO_2),
                    engine::member("CTO_3", &CTO_SERVICE::CTO_3)});

// Both language lists run morning, day, evening, night, so one position means the same time of day
// in either.
constexpr Greetings kGreetings{
    {"Доброе утро! Станция Технического Обслуживания в вашем распоряжении!",
     "Добрый день! Станция Технического Обслуживания в вашем распоряжении!",
     "Добрый вечер! Станция Технического Обслуживания в вашем распоряжении!",
     "Доброй ночи! Станция Технического Обслуживания в вашем распоряжении!"},
    {"Good morning! The Technical Service Station is at your disposal!",
     "Good day! The Technical Service Station is at your disposal!",
     "Good evening! The Technical Service Station is at your disposal!",
     "Good night! The Technical Service Station is at your disposal!"}};

void set_text(const engine::Ref<engine::GameObject>& o, std::string text) {
  if (auto* t = component_of<engine::Text>(o)) t->text = std::move(text);
}

}  // namespace

void CTO_SERVICE::refresh_readout() {
  set_text(Current_KM_text, std::to_string(GAME::KILOMETER_ALL) + std::string(pick_text(" км", " km")));
  set_text(Current_benzin_text, std::to_string(GAME::BENZIN_CURRENT) + std::string(pick_text(" л", " L")));
  set_text(DTP_ALL_Text, std::to_string(GAME::DTP_ALL));
  // The bar and the percentage below come from the same level, taken as a share where 1 fills the
  // bar.
  if (auto* bar = component_of<engine::Image>(car_status_img)) bar->fill_amount = DAMAGE_SYSTEM::CAR_LEVEL;
  set_text(car_status_text, percent_text(DAMAGE_SYSTEM::CAR_LEVEL));
  const bool wanted = DPS_SERVICE_::DPS_SEARCH_TIME > 0;
  set_text(in_POLICE_SEARCH, std::string(wanted ? pick_text("ДА", "YES") : pick_text("НЕТ", "NO")));
}

// A chase freezes the readout; otherwise it follows while the main page is up.
void CTO_SERVICE::truck_in_zone() {
  if (!DPS_PATRUL::CHASE && active_self(CTO_MAIN_UI)) refresh_readout();
}

engine::Color CTO_SERVICE::zone_tint() const { return DPS_PATRUL::CHASE ? kZoneRed : kZoneGreen; }

bool CTO_SERVICE::may_serve() const { return !active_self(CTO_UI); }

void CTO_SERVICE::while_button_shows() {
  VTX_Camera::CHANGE_CAM = 1;
  // The first flag this zone has names the station; a zone with none (the snow one) leaves them.
  if (!CTO_1 && !CTO_2 && !CTO_3) return;
  // Exactly one static ends up true, tried in the order 1, 2, 3: a zone with CTO_1 and CTO_2 both
  // set gives true, false, false. CTO_3 needs no test of its own here, because after the return
  // above it is the one flag that can still be set.
  CTO_1_ = CTO_1;
  CTO_2_ = !CTO_1 && CTO_2;
  CTO_3_ = !CTO_1 && !CTO_2;
}

void CTO_SERVICE::camera_rig(bool on) { enable(component_of<VTX_Camera>(CAMERA), on); }

void CTO_SERVICE::main_camera_blur(bool on) { enable(component_of<engine::BlurEffect>(CAMERA), on); }

void CTO_SERVICE::open_panel() {
  show(CTO_REPAIR_UI, false);
  show(CTO_MAIN_UI, true);
  // The rig would pull the camera back behind the truck.
  camera_rig(false);
  // On the summer map with no flag set there is no station, and both truck and camera stay where
  // they are.
  if (const auto station = current_cto_station()) {
    const StationPose& pose = of_station(cto_station_poses(), *station);
    if (engine::GameObject* cam = CAMERA.get()) place_camera(*cam, pose.camera);
    if (engine::GameObject* truck = PLAYER.get()) place_truck(*truck, pose);
  }
  write_greeting(kGreetings);
  show(CTO_UI, true);
}

void CTO_SERVICE::QUIT_() {
  // Gives the camera back to the rig that open_panel switched off; without it the view would stay
  // at the station's pose.
  camera_rig(true);
  leave_core();
  show(CTO_UI, false);
}

void CTO_SERVICE::BACK_MAIN() {
  // COLORS_PAGE turns the blur off, so coming back has to turn it on again, whichever page was
  // left.
  main_camera_blur(true);
  show(CTO_MAIN_UI, true);
  for (const auto* page : {&CTO_REPAIR_UI, &CTO_COLORS_UI, &CTO_UPGRADE_UI, &CTO_ACCSES_UI}) show(*page, false);
}

void CTO_SERVICE::REPAIR_PAGE() {
  show(CTO_MAIN_UI, false);
  show(CTO_REPAIR_UI, true);
}

void CTO_SERVICE::COLORS_PAGE() {
  main_camera_blur(false);
  show(CTO_MAIN_UI, false);
  show(CTO_COLORS_UI, true);
}

void CTO_SERVICE::UPGARDE_PAGE() {
  show(CTO_MAIN_UI, false);
  show(CTO_UPGRADE_UI, true);
}

void CTO_SERVICE::ACCSES_PAGE() {
  show(CTO_MAIN_UI, false);
  show(CTO_ACCSES_UI, true);
}

}  // namespace kovr
