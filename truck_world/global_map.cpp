// The full-screen world map: open and close, panning inside the map's area, finding the truck and the one destination point.
#include "truck_world/global_map.h"

#include "core/game.h"
#include "core/scene_refs.h"
#include "core/time_scales.h"
#include "platform/class_state.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/orbit_camera.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "truck_world/map_changer.h"
#include "truck_world/vtx_camera.h"

namespace kovr {

// Opening and closing swap one set of scene objects: SHOW runs as a timed sequence that replaces
// the driving view's water, road, HUD and camera settings, and CLOSE_MAP puts them back in a
// single call. MAPVIEW gates the work of each frame, where the camera object, used as the rig, is
// panned and the point is placed. POINT_MODE goes from 0 to 1 in CREATE_POITNS, to 2 in
// place_point, and back to 0 in DELETE_POITNS or when the truck reaches the point. Both are
// static, so POINT_FINISH can reset the mode without a reference to the map.
const engine::ClassState global_map_state{"GLOBAL_MAP", {
    engine::field("MAPVIEW", GLOBAL_MAP::MAPVIEW),
    engine::field("POINT_MODE", GLOBAL_MAP::POINT_MODE),
}};

namespace {

constexpr float kOpenWaitSeconds = 0.3f;
constexpr float kOpeningTimeScale = 0.1f;
// The timer starts at 1 and counts as finished below 0.1, so it runs for 0.9 / 65000, about
// 0.000014 scaled seconds. A change to the map's time scale changes the guard's real length too.
constexpr float kGuardRate = 65000;  // the guard lasts about 1.4 s of real time at the map's time scale
// The summer road's two heights differ by about 0.45 units. They are local positions, while the
// snow roads are moved by world position.
constexpr engine::Vec3 kRoadRaised{-1649.194f, -13.0f, -1205.464f};
constexpr engine::Vec3 kRoadLowered{-1649.194f, -13.44688f, -1205.464f};
constexpr engine::Vec3 kSnowRoadRaised{0, 3, 0};

void set_road_colliders(engine::GameObject& road, bool on) {
  for (engine::Collider* c : road.get_components<engine::Collider>()) c->set_enabled(on);
}

engine::Quat straight_down() { return engine::Quat::euler(90, 0, 0); }

}  // namespace

// Looked up at each call, so the limits follow the map that is current at that moment.
const MapArea& current_map_area() { return MAP_CHANGER::CURRENT_MAP_SNOW ? kSnowMapArea : kSummerMapArea; }

void GLOBAL_MAP::SHOW_MAP() {
  if (NAVI_MAP) {
    NAVI_MAP->set_texture("_Shader", MAP_SHADER);  // the platform keeps the shader by name
    NAVI_MAP->set_color("_Color", {1, 1, 1, 0.15f});
    NAVI_MAP->set_color("_Emission", {0, 1, 0, 0});
  }
  engine::start_sequence(*this, SHOW());
}

engine::Sequence GLOBAL_MAP::SHOW() {
  show(WAT_MAP, true);
  // Counted in real seconds, so the delay does not depend on the time scale in force.
  co_await engine::wait_real_seconds(kOpenWaitSeconds);
  engine::set_time_scale(kOpeningTimeScale);
  show(WATER_BACK, true);
  show(WATER_MAIN, false);
  show(WATER_BACK2, false);
  if (MAP_CHANGER::CURRENT_MAP_SNOW) {
    for (engine::GameObject* road : engine::find_all_with_tag("SNOW_ROAD")) {
      set_road_colliders(*road, false);
      road->transform().set_position(kSnowRoadRaised);
    }
  } else if (ROAD) {
    // The colliders go off before the road moves, so the raised road cannot push the truck.
    set_road_colliders(*ROAD, false);
    ROAD->transform().set_local_position(kRoadRaised);
  }
  show(OPEN_MAP_, false);
  // CLOSE_MAP sets both terrain values again: the distance from the camera's far clip, the pixel
  // error to 50.
  engine::set_terrain_base_map_distance(0);
  engine::set_terrain_height_map_pixel_error(8);
  engine::Camera* cam = engine::main_camera();
  if (cam) {
    cam->far_clip = kMapFarClip;
    cam->field_of_view = kMapFieldOfView;
  }
  engine::set_time_scale(kFullMapTimeScale);
  show(FOG, true);
  MAPVIEW = true;
  show(FOR_MAP_PLAYER, true);
  show(FOR_MAP_PLAYER2, true);
  show(OPEN_MAP_, false);
  enable(component_of<engine::Image>(BRAKE_BUTTON), false);
  show(PLAYER_UI, false);
  show(EVENT_UI, false);
  // The driving rig and the orbit camera would pull the view back to the truck.
  enable(component_of<VTX_Camera>(CAMERA), false);
  // These two stay off until CLOSE_MAP, so the rotation and position set below hold.
  enable(component_of<engine::OrbitCamera>(CAMERA), false);
  if (cam) cam->transform().set_rotation(straight_down());
  if (engine::GameObject* r = rig()) {
    const MapArea& a = current_map_area();
    engine::Vec3 p = r->transform().position();
    // Opening clamps the rig straight into the area instead of stepping it back: on the summer map
    // x = 500 becomes 700 and z = 2600 becomes 2500. The height of 1500 is within the far clip of
    // 2100, so the ground below is still drawn.
    if (p.x < a.x_from) p.x = a.x_from;
    if (p.x > a.x_to) p.x = a.x_to;
    if (p.z > a.z_to) p.z = a.z_to;
    if (p.z < a.z_from) p.z = a.z_from;
    p.y = kMapRigHeight;
    r->transform().set_position(p);
  }
  show(CLOSE_MAP_, true);
  show(MAP_NAV, true);
  show(GLOBALMAP_OBJ, !MAP_CHANGER::CURRENT_MAP_SNOW);
  show(GLOBALMAP_SNOW_OBJ, MAP_CHANGER::CURRENT_MAP_SNOW);
  if (cam) cam->culling_mask = Layer_MOD;
  for (engine::GameObject* o : engine::find_all_with_tag("MAP_OBJ")) o->transform().set_rotation(straight_down());
}

void GLOBAL_MAP::on_update() {
  if (!MAPVIEW) return;
  const engine::Vec2 stick = engine::joystick("JOYSTICK_");
  H_ = stick.x;
  V_ = stick.y;
  if (engine::GameObject* r = rig()) {
    engine::Vec3 p = r->transform().position();
    // Whole steps back toward the area; each test sees the position as it stands.
    if (MAP_CHANGER::CURRENT_MAP_SNOW) {
      // The push-back comes before the stick's movement, so a stick held fully right at x = 7200
      // gives 7215, and each later frame steps back to 7200 and out to 7215 again.
      if (p.x < kSnowMapArea.x_from) p.x += kMapPanStep;
      if (p.x > kSnowMapArea.x_to) p.x -= kMapPanStep;
      if (p.z > kSnowMapArea.z_to) p.z -= kMapPanStep;
      if (p.z < kSnowMapArea.z_from) p.z += kMapPanStep;
    } else {
      // The summer tests include the limit itself and leave one extra step at x_to and z_from: x =
      // 700 is pushed to 715, while x = 2410 stays where it is.
      if (p.x <= kSummerMapArea.x_from) p.x += kMapPanStep;
      if (p.x >= kSummerMapArea.x_to + kMapPanStep) p.x -= kMapPanStep;
      if (p.z >= kSummerMapArea.z_to) p.z -= kMapPanStep;
      if (p.z <= kSummerMapArea.z_from - kMapPanStep) p.z += kMapPanStep;
    }
    // Not multiplied by delta time, which is tiny while the map is open; the step is a distance
    // per frame.
    p.x += H_ * kMapPanStep;
    p.z += V_ * kMapPanStep;
    r->transform().set_position(p);
  }
  // In mode 1 neither button can be pressed: a point has to be placed before it can be deleted.
  if (auto* b = component_of<engine::Button>(MAKE_POINT)) b->interactable = POINT_MODE == 0;
  if (auto* b = component_of<engine::Button>(DEL_POINT)) b->interactable = POINT_MODE == 2;
  if (make_point_Timer > 0) {
    make_point_Timer -= engine::delta_time() * kGuardRate;
    // place_point compares the timer with exactly 0, so the last small or negative remainder is
    // snapped to it.
    if (make_point_Timer < 0.1f) make_point_Timer = 0;
  }
  place_point();
}

// Acts only in mode 1 with the guard run out. The guard keeps the press that chose the placing
// mode from also dropping the point.
void GLOBAL_MAP::place_point() {
  const bool held = !engine::touches().empty() || engine::get_key("Mouse0");
  if (!held || POINT_MODE != 1 || make_point_Timer != 0) return;
  engine::Camera* cam = engine::main_camera();
  if (!cam) return;
  const engine::Vec2 at = engine::pointer_position();
  const engine::Ray ray = cam->screen_point_to_ray({at.x, at.y, 0});
  engine::RaycastHit hit;
  // A miss or a pointer over the UI returns with the mode still 1, so the next frame tries again
  // while the press is held.
  if (!engine::physics::raycast(ray.origin, ray.direction, hit) || engine::pointer_over_ui()) return;
  engine::GameObject& point = engine::instantiate(PREFAB_POINT, hit.point, straight_down());
  // Cleared before the lookup, so a point without a "POINT_POS" child does not leave the reference
  // on an earlier mark.
  POINT_OBJECT = {};
  if (engine::GameObject* pos = point.find_child("POINT_POS")) POINT_OBJECT = pos->ref();
  if (POINT_OBJECT) {
    POINT_OBJECT->transform().set_position(hit.point);
    POINT_OBJECT->transform().set_rotation(straight_down());
    vect3 = POINT_OBJECT->transform().position();
  }
  POINT_MODE = 2;
}

// Toward the button's side while inside the area on that side, else back.
void GLOBAL_MAP::step_rig(float engine::Vec3::*axis, bool inside, float sign) {
  engine::GameObject* r = rig();
  if (!r) return;
  engine::Vec3 p = r->transform().position();
  // One step can cross the limit: UP_ at summer z = 2400 gives 2600, past 2500, and with the stick
  // centred on_update brings it back by 15 a frame to 2495.
  p.*axis += (inside ? sign : -sign) * kMapButtonStep;
  r->transform().set_position(p);
}

// The 0 returned without a rig moves nothing, as step_rig makes the same check and returns.
float GLOBAL_MAP::rig_coordinate(float engine::Vec3::*axis) const {
  return rig() ? rig()->transform().position().*axis : 0;
}

void GLOBAL_MAP::LEFT_() { step_rig(&engine::Vec3::x, rig_coordinate(&engine::Vec3::x) > current_map_area().x_from, -1); }
void GLOBAL_MAP::RIGHT_() { step_rig(&engine::Vec3::x, rig_coordinate(&engine::Vec3::x) < current_map_area().x_to, 1); }
void GLOBAL_MAP::UP_() { step_rig(&engine::Vec3::z, rig_coordinate(&engine::Vec3::z) < current_map_area().z_to, 1); }
void GLOBAL_MAP::DOWN_() { step_rig(&engine::Vec3::z, rig_coordinate(&engine::Vec3::z) > current_map_area().z_from, -1); }

void GLOBAL_MAP::FIND_ME() {
  engine::GameObject* r = rig();
  if (!r || !PLAYER) return;
  const engine::Vec3 truck = PLAYER->transform().position();
  // Only x and z follow the truck, so the map's height is kept. The area is not checked here;
  // on_update steps the rig back if the truck is outside it.
  r->transform().set_position({truck.x, r->transform().position().y, truck.z});
}

void GLOBAL_MAP::CREATE_POITNS() {
  if (POINT_MODE != 0) return;
  POINT_MODE = 1;
  make_point_Timer = 1;
}

void GLOBAL_MAP::DELETE_POITNS() {
  if (POINT_MODE != 2) return;
  // Found by tag, so no reference to the point's root has to be kept.
  for (engine::GameObject* o : engine::find_all_with_tag("POINT_FINISH")) engine::destroy(o);
  POINT_MODE = 0;
}

void GLOBAL_MAP::CLOSE_MAP() {
  if (NAVI_MAP) NAVI_MAP->set_texture("_Shader", NOT_MAP_SHADER);
  show(WAT_MAP, false);
  show(FOR_MAP_PLAYER, false);
  show(FOR_MAP_PLAYER2, false);
  // A placement that was started but not finished is dropped, while a placed point, mode 2, stays
  // for the drive.
  if (POINT_MODE == 1) POINT_MODE = 0;
  show(WATER_BACK2, true);
  show(WATER_BACK, false);
  show(WATER_MAIN, true);
  if (MAP_CHANGER::CURRENT_MAP_SNOW) {
    for (engine::GameObject* road : engine::find_all_with_tag("SNOW_ROAD")) {
      set_road_colliders(*road, true);
      road->transform().set_position({0, 0, 0});
    }
  } else if (ROAD) {
    ROAD->transform().set_local_position(kRoadLowered);
    set_road_colliders(*ROAD, true);
  }
  engine::set_terrain_height_map_pixel_error(50);
  // The rig returns to within 8 units of the truck on each axis before the camera components are
  // switched on again.
  if (engine::GameObject* r = rig(); r && KOVR)
    r->transform().set_position(KOVR->transform().position() + engine::Vec3{8, 8, -8});
  show(OPEN_MAP_, true);
  show(CLOSE_MAP_, false);
  show(FOG, false);
  engine::Camera* cam = engine::main_camera();
  if (cam) {
    // The view distance goes back to what the scene's start gave, and the
    // terrain detail with it; the map's own far clip must not leak into either.
    cam->far_clip = GAME::view_distance_far_clip(GAME::CAM_VIEW, cam->far_clip);
    engine::set_terrain_base_map_distance(cam->far_clip + 40);
  }
  show(CLOSE_MAP_, false);
  show(GLOBALMAP_OBJ, false);
  show(GLOBALMAP_SNOW_OBJ, false);
  if (cam) cam->culling_mask = Layer_ORG;
  MAPVIEW = false;
  engine::set_time_scale(kDrivingTimeScale);
  if (cam) cam->transform().set_local_rotation(engine::Quat::euler(-2, 0, 0));
  // With the engine stopped, or no vehicle found, ENGINE_RUN is shown and the HUD and brake image
  // stay hidden.
  auto* car = PLAYER ? PLAYER->get_component<engine::VehicleController>() : nullptr;
  if (car && car->engineRunning) {
    enable(component_of<engine::Image>(BRAKE_BUTTON), true);
    show(PLAYER_UI, true);
  } else {
    show(ENGINE_RUN, true);
  }
  show(EVENT_UI, true);
  enable(component_of<engine::OrbitCamera>(CAMERA), true);
  enable(component_of<VTX_Camera>(CAMERA), true);
  show(MAP_NAV, false);
}

void POINT_FINISH::on_create() { player = GAME::PLAYER; }

namespace {

// The truck's colliders sit on its parts; the tag is on the truck itself.
bool on_player(const engine::GameObject* o) {
  // Walks from the collider's object up through its parents, and gives false when the root is
  // passed without a match or the object is null.
  for (; o; o = o->parent())
    if (o->compare_tag("Player")) return true;
  return false;
}

}  // namespace

// The mode is reset even when BASE is empty, so a new point can be made. BASE is the point's root,
// and its mark goes with it.
void POINT_FINISH::on_trigger_enter(engine::Collider& other) {
  if (!on_player(&other.game_object())) return;
  GLOBAL_MAP::POINT_MODE = 0;
  if (BASE) engine::destroy(BASE.get());
}

}  // namespace kovr
