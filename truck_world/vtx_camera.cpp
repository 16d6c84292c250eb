// The driving camera rig: view steps, the view-change request, the follow table by body, frost and heat haze, the wash bay.
#include "truck_world/vtx_camera.h"

#include "core/game.h"
#include "core/scene_refs.h"
#include "truck_world/cab_refs.h"
#include "platform/camera_effects.h"
#include "platform/class_state.h"
#include "platform/input.h"
#include "platform/orbit_camera.h"
#include "platform/ui.h"
#include "services_garage/wash_cam_trigger.h"
#include "truck_world/cab_objects.h"
#include "truck_world/map_changer.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/weather_control.h"

namespace kovr {

// Runs the driving camera and whatever changes with the view. Each late update applies weather
// effects, the wash bay and the follow distances, then handles view requests, sets up the cab and
// HUD for the chosen view and finally lets VehicleCamera place the camera, unless the orbit camera
// is running. cameraSwitchCount is the view being asked for, and cameraMode is the one settled on
// after views without a marker have been skipped. The static fields link the rig to other code:
// the police driver sets POLICE_SIREN, CHANGE_CAM takes a request, and camera_mod tells whether a
// cab view is on.
const engine::ClassState vtx_camera_state{"VTX_Camera", {
    engine::field("camera_mod", VTX_Camera::camera_mod),
    engine::field("CHANGE_CAM", VTX_Camera::CHANGE_CAM),
    engine::field("POLICE_SIREN", VTX_Camera::POLICE_SIREN),
    engine::field("distance_", VTX_Camera::distance_),
}};

namespace {

const engine::InstanceFields vtx_camera_fields = engine::InstanceFields::of<VTX_Camera>(
    "VTX_Camera", {
                      engine::member("cameraSwitchCount", &VTX_Camera::cameraSwitchCount),
                      engine::member("cameraMode", &VTX_Camera::cameraMode),
                      engine::member("distance", &VTX_Camera::distance),
                      engine::member("height", &VTX_Camera::height),
                      engine::member("fieldOfView", &VTX_Camera::fieldOfView),
                      engine::member("PARKING", &VTX_Camera::PARKING),
                  });

// Compared with the active scene's build index, so changing the order of the scenes in the build
// means changing these numbers.
constexpr int kDrivingScene = 4;
constexpr int kHillClimbScene = 6;
// Both temperature limits are inclusive: frost needs -32 or colder on a snow map, haze 27 or
// warmer on any other.
constexpr int kFrostTemperature = -32;
constexpr int kHazeTemperature = 27;
constexpr float kNearClip = 0.35f;
// Shorter than the normal distance so that cab parts right in front of the camera are not cut
// away.
constexpr float kCabNearClip = 0.15f;

struct Follow {
  // Matched against GAME::KUZOV_SELECT.
  int kuzov;
  float distance, height, tilt;
};
// The body numbers jump from 4 to 99, so follow_settings searches by value instead of indexing. A
// body without a row keeps the settings already in force.
constexpr std::array<Follow, 9> kFollow{{
    {0, 11, 3, 0},
    {1, 11, 3.5f, 1},
    {2, 18, 5, 5},
    {3, 19, 5, 5},
    {4, 19, 5, 5},
    {99, 16, 7, -3},
    {100, 32, 14, 5},
    {101, 32, 35, 1},
    {102, 20, 2, -5},
}};

int scene_index() { return engine::active_scene().build_index; }

// What each view shows of the cab and the HUD.
struct ViewSetUp {
  bool cab;             // cab interior, mirror, back camera, washer button, camera_mod
  int outside_objects;  // indicator lamp and driver: 1 shown, 0 hidden, -1 unchanged
  // Grey level from 0 to 1 for the VIEW image, used alike for red, green and blue.
  float view_tint;
};
// Indexed directly by the view number, so the rows must keep the order of the view constants.
constexpr std::array<ViewSetUp, VTX_Camera::kViews> kViewSetUp{{
    {false, 1, 0.95f},
    {true, 0, 0.65f},
    {false, 1, 0.65f},
    {false, -1, 0.65f},
}};

}  // namespace

// Takes the first object tagged Player that carries a VTX_CarControllerV3, since others may share
// the tag. It is called again in every late update, which costs nothing once the truck is found
// and picks up one that appears later.
void VTX_Camera::find_truck() {
  if (playerCar) return;
  for (engine::GameObject* o : engine::find_all_with_tag("Player"))
    if (auto* c = o->get_component<VTX_CarControllerV3>()) {
      playerCar = c->ref_as<engine::VehicleController>();
      return;
    }
}

void VTX_Camera::on_create() {
  if (scene_index() == kDrivingScene) show(FLUID_BUTTON, false);
  find_truck();
  show(INDICATOR_LEFT, true);
  set_material(salon, lod_SALON_ON);
  show(MIRROR, false);
  if (auto* c = game_object().get_component_in_children<engine::Camera>(true)) camera = c->ref_as<engine::Camera>();
  show(BACK_VIEW_CAMERA, false);
  camera_mod = 0;
  cameraSwitchCount = 0;
  cameraMode = TPS;
  // Copied into the instance, so later code reads the field of view from the camera's own list.
  targetFieldOfView.assign(kFieldOfView.begin(), kFieldOfView.end());
  if (engine::Camera* main = engine::main_camera()) main->near_clip = kNearClip;
}

void VTX_Camera::ChangeCamera() {
  const int from = cameraSwitchCount;
  ++cameraSwitchCount;
  // While parked, leaving the outside view goes straight to WHEEL, and the rain is turned to suit
  // it. set_up_view turns the rain back once the outside view returns.
  if (PARKING && from == TPS) {
    cameraSwitchCount = WHEEL;
    if (HEAVYRAIN) HEAVYRAIN->transform().set_local_euler_angles({-90, 0, 10});
  }
  if (cameraSwitchCount >= kViews) cameraSwitchCount = TPS;
}

// Leaves FPS with two steps and WHEEL with one; other views stay as they are. The else keeps the
// second case from acting on the result of the first.
void VTX_Camera::CHG() {
  if (cameraSwitchCount == FPS) {
    ChangeCamera();
    ChangeCamera();
  } else if (cameraSwitchCount == WHEEL) {
    ChangeCamera();
  }
}

void VTX_Camera::CHANGE_SALON_HQ() { set_material(salon, lod_SALON_OFF); }

void VTX_Camera::weather_effects() {
  auto* frost = frost_.of(FROST);
  // With the setting at any other value, frost and haze are left as they were, but the orbit and
  // sleep checks below still run.
  if (GAME::WEATHER_EFFECTS == 1) {
    const int t = WEATHER_CONTROL::CURRENT_TEMPERATURE;
    if (MAP_CHANGER::CURRENT_MAP_SNOW) {
      const bool on = t <= kFrostTemperature && cameraSwitchCount != FPS;
      if (frost) {
        frost->set_enabled(on);
        // Colder means thicker frost: -32 gives 0.32 and -40 gives 0.4.
        if (on) frost->amount = -static_cast<float>(t) / 100.0f;
      }
      show(WAVES, false);
    } else {
      show(WAVES, t >= kHazeTemperature);
      if (frost) frost->set_enabled(false);
    }
  }
  auto* orbit = orbit_.of(&game_object());
  if (orbit && orbit->enabled() && cameraSwitchCount == FPS) ChangeCamera();
  // Comes last so that it overrides the haze switched on above.
  if (SLEEP && SLEEP->active_in_hierarchy()) show(WAVES, false);
}

void VTX_Camera::follow_settings() {
  // Saved before the table is applied, so it holds the distance that was in force until this call.
  distance_ = distance;
  for (const Follow& f : kFollow)
    if (f.kuzov == GAME::KUZOV_SELECT) {
      distance = f.distance;
      height = f.height;
      tilt_ = f.tilt;
    }
  // Overrides the table but leaves the height: body 101 keeps height 35 and gets distance 23 with
  // no tilt.
  if (scene_index() == kHillClimbScene) {
    tilt_ = 0;
    distance = 23;
  }
}

// Returns null for a view that cannot be shown now, and also for TPS, which has no marker; callers
// therefore test for TPS themselves.
engine::GameObject* VTX_Camera::marker(int view) const {
  if (view == CAPOT) return CAPOT_CAM ? CAPOT_CAM.get() : nullptr;
  engine::VehicleController* car = playerCar.get();
  if (!car) return nullptr;
  if (view == FPS)
    if (auto* m = car->game_object().get_component_in_children<VTXHoodCamera>()) return &m->game_object();
  if (view == WHEEL)
    if (auto* m = car->game_object().get_component_in_children<VTXWheelCamera>()) return &m->game_object();
  return nullptr;
}

// Runs every late update while there is an active truck, so changes made elsewhere to these
// objects last only until the next one.
void VTX_Camera::set_up_view(int view) {
  const ViewSetUp& s = kViewSetUp[static_cast<std::size_t>(view)];
  const bool driving = scene_index() == kDrivingScene;
  if (engine::Camera* main = engine::main_camera()) {
    if (view == FPS) main->near_clip = kCabNearClip;
    else if (driving) main->near_clip = kNearClip;
  }
  if (driving) show(FLUID_BUTTON, s.cab);
  camera_mod = s.cab ? 1 : 0;
  set_material(salon, s.cab ? lod_SALON_OFF : lod_SALON_ON);
  show(MIRROR, s.cab);
  // A value of -1 leaves the lamp and the driver as the previous view set them.
  if (s.outside_objects >= 0) {
    show(INDICATOR_LEFT, s.outside_objects == 1);
    show(DRIVER, s.outside_objects == 1);
  }
  for (const auto* o : {&KABINA_INTERIER, &KABINA_INTERIER1, &KABINA_INTERIER2}) show(*o, s.cab);
  show(BACK_VIEW_CAMERA, s.cab);
  if (auto* image = view_image_.of(VIEW)) image->color = {s.view_tint, s.view_tint, s.view_tint, 1};
  show(FLUID, view == FPS);
  if (PARKING && view == TPS && HEAVYRAIN) HEAVYRAIN->transform().set_local_euler_angles({20, 0, 10});
}

void VTX_Camera::on_late_update() {
  const int scene = scene_index();
  if (scene == kHillClimbScene) transform().set_local_scale(engine::Vec3::one());
  if (scene == kDrivingScene) weather_effects();
  if (WASH_CAM_TRIGGER::CAM_WASH) {
    // The two checks are separate on purpose of order: when parked, this step leads from TPS to
    // WHEEL, and the next check then moves on from there in the same frame.
    if (cameraSwitchCount == TPS) ChangeCamera();
    if (cameraSwitchCount == WHEEL) {
      ChangeCamera();
      ChangeCamera();
    }
  }
  show(POLICE_SIREN_OBJ, POLICE_SIREN);
  // While BLUR_UI is set, distance, height and tilt keep their last values.
  if (!GAME::BLUR_UI) follow_settings();
  rotationDamping = 10;
  find_truck();
  engine::VehicleController* car = playerCar.get();
  // Without an active truck no view is changed, and a waiting CHANGE_CAM request stays set for a
  // later frame.
  if (!car || !car->game_object().active_in_hierarchy()) return;

  if (engine::get_key_down("C") || engine::get_button_down("CHANGE_CAMERA")) ChangeCamera();
  // A request made in the outside view is dropped. In other views it moves two places, one here
  // and one in ChangeCamera, which also wraps past the last view to TPS.
  if (cameraSwitchCount == TPS) {
    CHANGE_CAM = 0;
  } else if (CHANGE_CAM == 1) {
    ++cameraSwitchCount;
    ChangeCamera();
    CHANGE_CAM = 0;
  }
  // A missing marker steps on, as a request does; the outside view needs none.
  for (int tries = 0; tries < kViews && cameraSwitchCount != TPS && !marker(cameraSwitchCount); ++tries) {
    ++cameraSwitchCount;
    ChangeCamera();
  }
  // Taken only after the loop, so the mode is either TPS or a view whose marker exists. The marker
  // lookup below relies on that.
  cameraMode = cameraSwitchCount;
  set_up_view(cameraMode);

  // The orbit camera owns the pose while it runs (before the engine starts, in photo mode).
  auto* orbit = orbit_.of(&game_object());
  const bool orbiting = orbit && orbit->enabled();
  viewMarkers.assign(kViews, nullptr);
  if (cameraMode != TPS) viewMarkers[static_cast<std::size_t>(cameraMode)] = marker(cameraMode)->ref();
  if (!orbiting) {
    VehicleCamera::on_late_update();
    // Applied after the base update, which sets the pose; the multiplication on the right tilts
    // the camera about its own sideways axis.
    if (cameraMode == TPS && tilt_ != 0)
      transform().set_rotation(transform().rotation() * engine::Quat::euler(tilt_, 0, 0));
  } else {
    // The base update is skipped here, so the field of view is taken straight from the view's
    // target.
    fieldOfView = targetFieldOfView[static_cast<std::size_t>(cameraMode)];
  }
  if (engine::Camera* c = camera.get()) c->field_of_view = fieldOfView;
}

}  // namespace kovr
