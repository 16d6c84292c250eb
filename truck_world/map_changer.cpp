// MAP_CHANGER's class-level fields with their process-start values; its operations.
#include "truck_world/map_changer.h"

#include <string>

#include "cargo_career/passenger_service.h"
#include "core/game.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/screen_fader.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "core/time_scales.h"
#include "platform/class_state.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "services_garage/podves_change.h"
#include "story_police_events/mission_manager.h"
#include "truck_world/sector_systems.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/weather_control.h"

namespace kovr {

const engine::ClassState map_changer_state{"MAP_CHANGER", {
    engine::field("CURRENT_MAP_SNOW", MAP_CHANGER::CURRENT_MAP_SNOW),
    engine::field("PUZZLE_FOUND", MAP_CHANGER::PUZZLE_FOUND),
}};

namespace {

const engine::InstanceFields map_changer_fields = engine::InstanceFields::of<MAP_CHANGER>(
    "MAP_CHANGER",
    {engine::member("load_on_start", &MAP_CHANGER::load_on_start), engine::member("prt", &MAP_CHANGER::prt)});

constexpr const char* kSnowIsland = "SNOW_ISLAND";
constexpr const char* kSummerArrivalSector = "SEA_PORT";
constexpr float kSummerMarkerX = -17.1f;
constexpr float kSnowMarkerX = 0.0f;



// The component on the object the scene names, else the one in the loaded scenes.
template <class T>
T* target(const engine::Ref<engine::GameObject>& o) {
  if (T* t = component_of<T>(o)) return t;
  return engine::find_component<T>();
}

void unload_map_sectors(WorldMap map) {
  for (const SectorScene& s : sector_scenes())
    if (s.map == map) unload_sector_scene(s.name);
  // Their volumes start over, so a later visit loads the scene again.
  for (SECTOR_SYSTEMS* v : engine::find_components<SECTOR_SYSTEMS>())
    for (const SectorScene& s : sector_scenes())
      if (s.map == map && v->MAP_NAME == s.name) v->START_OVER();
}

// The board's pieces are "PAZL_PART0" to "PAZL_PART23"; the stored set keeps a 25th key that no piece
// writes, and counting it would let a board read 25 and never be whole.
int puzzle_pieces_found() {
  int found = 0;
  for (int i = 0; i < MAP_CHANGER::kPuzzlePieces; ++i)
    if (key::PAZL_PART[i].get() == 1) ++found;
  return found;
}

}  // namespace

void MAP_CHANGER::place_markers(float x) {
  if (KOVR_FORMAP_SNOW) KOVR_FORMAP_SNOW->transform().set_local_position({x, 50, -9.89f});
  if (KOVR_FORMAP_SNOW2) KOVR_FORMAP_SNOW2->transform().set_local_position({x, 50, -9.9f});
}

void MAP_CHANGER::apply_season(bool snow) {
  if (auto* weather = target<WEATHER_CONTROL>(GAME_MANAGMENT)) {
    weather->TEMPERATURE_CONTROL(true);
    if (snow)
      weather->CHANGE_TO_SNOW();
    else
      weather->CHANGE_TO_SUMMER();
  }
  if (auto* sky = target<SKY_TIME_MODULE>(SKY)) {
    if (snow)
      sky->SET_LIGHT_SNOW();
    else
      sky->SET_LIGHT_SUMMER();
  }
}

void MAP_CHANGER::on_start() {
  PUZZLE_FOUND = false;
  if (load_on_start) return;
  const bool snow = key::CURRENT_MAP.get() == 1;
  if (snow) {
    place_markers(kSnowMarkerX);
    show(CAR_WAYPOINT_SUMMER, false);
    CURRENT_MAP_SNOW = true;
    load_sector_scene(kSnowIsland);
    show(USHANKA, true);
    show(CAR_TRAFFIC_SUMMER, false);
    show(OLD_TERRAIN, false);
    show(OLD_ROAD, false);
    show(AIR_LINERS, false);
  } else {
    place_markers(kSummerMarkerX);
    show(CAR_WAYPOINT_SUMMER, true);
    show(CAR_TRAFFIC_SUMMER, true);
    show(USHANKA, false);
    CURRENT_MAP_SNOW = false;
    show(OLD_TERRAIN, true);
    show(OLD_ROAD, true);
    show(AIR_LINERS, true);
  }
  apply_season(snow);
  load_on_start = true;
}

void MAP_CHANGER::leave_map_common() {
  if (auto* passengers = engine::find_component<PASSENGER_SERVICE>()) passengers->on_start();
  if (auto* missions = engine::find_component<MISSION_MANAGER>()) {
    missions->CANCEL();
    missions->on_start();
  }
  for (engine::GameObject* o : engine::find_all_with_tag("MAFIA")) engine::destroy(o);
}

void MAP_CHANGER::place_truck(const engine::Vec3& at, float yaw) {
  if (KOVR) KOVR->transform().set_position_and_rotation(at, engine::Quat::euler(0, yaw, 0));
  engine::GameObject* player = GAME::PLAYER ? GAME::PLAYER.get() : KOVR.get();
  if (!player) return;
  const engine::Vec3 p = player->transform().position();
  auto& keys = engine::stored_settings();
  key::POS_X.set(p.x);
  key::POS_Y.set(p.y + 0.1f);
  key::POS_Z.set(p.z);
  key::ROT.set(engine::wrap_degrees(player->transform().euler_angles().y));
  keys.save();
}

void MAP_CHANGER::LOAD_SUMMERMAP() {
  leave_map_common();
  unload_map_sectors(WorldMap::Snow);
  load_sector_scene(kSummerArrivalSector);
  place_markers(kSummerMarkerX);
  show(CAR_WAYPOINT_SUMMER, true);
  show(CAR_TRAFFIC_SUMMER, true);
  show(USHANKA, false);
  CURRENT_MAP_SNOW = false;
  unload_sector_scene(kSnowIsland);
  show(AIR_LINERS, true);
  place_truck(kSummerArrival.position, kSummerArrival.yaw);
  show(OLD_TERRAIN, true);
  show(OLD_ROAD, true);
  if (auto* podves = engine::find_component<PODVES_CHANGE>()) podves->APPLY();
  // Arriving on the summer map with the snow map's weather, light and
  // temperature would show them for the rest of the run.
  apply_season(false);
}

void MAP_CHANGER::LOAD_SNOWMAP() {
  leave_map_common();
  place_markers(kSnowMarkerX);
  show(CAR_WAYPOINT_SUMMER, false);
  show(CAR_TRAFFIC_SUMMER, false);
  show(USHANKA, true);
  unload_map_sectors(WorldMap::Summer);
  CURRENT_MAP_SNOW = true;
  load_sector_scene(kSnowIsland);
  show(AIR_LINERS, false);
  place_truck(kSnowArrival.position, kSnowArrival.yaw);
  show(OLD_TERRAIN, false);
  show(OLD_ROAD, false);
  if (auto* podves = engine::find_component<PODVES_CHANGE>()) podves->APPLY();
  apply_season(true);
  // The island's ground comes with its scene a little later; the opening
  // fade holds the truck until it is in, as at a scene start on this map.
  if (auto* fader = engine::find_component<ScreenFader>()) {
    ScreenFader::YES = false;
    fader->set_enabled(true);
  }
}

void MAP_CHANGER::on_update() {
  if (PUZZLE_FOUND) {
    start_sequence(*this, puzzle_view());
    engine::set_time_scale(kPausedTimeScale);
    show(UI_BUTTONS, false);
    if (auto* brake = component_of<engine::Image>(UI_BRAKE)) brake->set_enabled(false);
    show(PUZZLE, true);
    show(PUZZLE2, true);
    prt = puzzle_pieces_found();
    if (auto* text = component_of<engine::Text>(PUZZLE_TEXT))
      text->text = std::to_string(prt) + " / " + std::to_string(kPuzzlePieces);
    if (prt == kPuzzlePieces) {
      show(PUZZLE_UI, true);
      REPORT_ACHIEVEMENT(AchievementRole::AllPuzzlePieces);
    }
    PUZZLE_FOUND = false;
  }
  if (CURRENT_MAP_SNOW) {
    auto* sky = component_of<SKY_TIME_MODULE>(SKY);
    // By day the sky leaves the ambient alone here (its refresh is held off); at night it sets its own.
    if (sky && sky->is_day()) engine::set_ambient_light(kSnowDaylight);
  }
}

engine::Sequence MAP_CHANGER::puzzle_view() {
  // Out of the inside views first, so the board is seen from behind the truck.
  if (VTX_cAM)
    if (auto* rig = VTX_cAM->get_component<VTX_Camera>()) rig->CHG();
  co_await engine::wait_real_seconds(0.3f);
  if (auto* camera = component_of<engine::Camera>(VTX_cAM)) camera->set_enabled(false);
}

void MAP_CHANGER::CLOSE_PUZZLE() {
  // A board closed within the view's first moment must not lose the camera afterwards.
  engine::stop_sequences(*this);
  if (auto* camera = component_of<engine::Camera>(VTX_cAM)) camera->set_enabled(true);
  engine::set_time_scale(kDrivingTimeScale);
  show(UI_BUTTONS, true);
  if (auto* brake = component_of<engine::Image>(UI_BRAKE)) brake->set_enabled(true);
  show(PUZZLE, false);
  show(PUZZLE2, false);
  show(PUZZLE_UI, false);
  SHOW_AD(AdShowKind::Rewarded);
}

void MAP_CHANGER::CLOSE_CLOSE_PUZZLE() { show(PUZZLE_UI, false); }

}  // namespace kovr
