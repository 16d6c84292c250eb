// The lamps: broken glass on every 25th frame, the beam, brake and reverse intensities, the indicators' blink.
#include "truck_world/vtx_lights.h"

#include <algorithm>

#include "core/scene_refs.h"
#include "truck_world/cab_refs.h"
#include "platform/class_state.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {

// Turns the vehicle controller's state into lamp light. Each frame a lamp sets its light from the
// beam flags, brake input, direction or indicator timer, as its lightType says. On every 25th
// frame it first compares the broken flag with play_destr, which is static and so shared between
// instances, and swaps the headlight glass on a change. The outside indicator lamps follow the
// same timer but swap materials instead.
const engine::ClassState vtx_lights_state{"VTX_Lights", {
    engine::field("play_destr", VTX_Lights::play_destr),
}};

void VTX_Lights::set_glass(const std::shared_ptr<engine::Material>& m) {
  set_material(FARA1, m);
  set_material(FARA2, m);
}

void VTX_Lights::on_start() {
  controller_above(carController, *this);
  set_glass(FARA_NORM);
  enable(game_object().get_component<engine::Light>(), true);
}

void VTX_Lights::broken_display() {
  const int broken = VTX_CarControllerV3::DESTROY_FARA;
  // At most one transition happens per call: a restore to 0 needs broken == 0, so the break branch
  // below cannot follow it at once.
  if (broken == 0 && play_destr == 3) {
    set_glass(FARA_NORM);
    play_destr = 0;
  } else if (broken == 1 && play_destr == 2) {
    set_glass(FARA_DESTROY);
    play_destr = 3;
  }
  if (broken == 1 && play_destr == 0) {
    // Clearing the flags on the controller, not just this light, darkens every lamp that reads
    // them.
    if (engine::VehicleController* car = carController.get()) {
      car->lowBeamHeadLightsOn = false;
      car->highBeamHeadLightsOn = false;
    }
    set_glass(FARA_DESTROY);
    if (DESTROY_CLIP) engine::play_clip_at_point(DESTROY_CLIP, transform().position());
    play_destr = 1;
  }
}

void VTX_Lights::on_update() {
  // Runs before the null check, so the glass changes even where this object has no light.
  if (engine::frame_count() % 25 == 0) broken_display();
  engine::VehicleController* car = carController.get();
  auto* light = game_object().get_component<engine::Light>();
  if (!car || !light) return;
  switch (lightType) {
    case HeadLight:
      if (!car->lowBeamHeadLightsOn && !car->highBeamHeadLightsOn) {
        light->intensity = 0;
        break;
      }
      light->intensity = 3;
      // High beam wins when both flags are set.
      light->range = car->highBeamHeadLightsOn ? 150.0f : 100.0f;
      light->spot_angle = car->highBeamHeadLightsOn ? 100.0f : 80.0f;
      transform().set_local_euler_angles({5, 0, 0});
      break;
    case BrakeLight:
      // Input 0.05 gives 0.5, and 0.1 or more gives full light. With low beam on, the floor of 0.3
      // keeps the lamp glowing unbraked.
      light->intensity = std::clamp(car->brakeInput * 10.0f, car->lowBeamHeadLightsOn ? 0.3f : 0.0f, 1.0f);
      break;
    case ReverseLight:
      light->intensity = car->direction == -1 ? 1.0f : 0.0f;
      break;
    case Indicator:
      light->intensity = car->indicatorsOn != engine::Indicators::Off && car->indicatorTimer < 0.5f ? 1.0f : 0.0f;
      break;
  }
}

void VTX_Light::on_start() { controller_above(carController, *this); }

void VTX_Light::on_update() {
  enable(game_object().get_component<engine::Light>(), VTX_Camera::camera_mod != 1);
  const engine::VehicleController* car = carController.get();
  if (!car) return;
  const engine::Indicators on = car->indicatorsOn;
  const bool lit = car->indicatorTimer < 0.5f;
  // All lights both sides together.
  const bool left = on == engine::Indicators::Left || on == engine::Indicators::All;
  const bool right = on == engine::Indicators::Right || on == engine::Indicators::All;
  for (const auto* o : {&LEFT_INDICATOR1, &LEFT_INDICATOR2}) set_material(*o, left && lit ? INDICATOR_ON : INDICATOR_OFF);
  for (const auto* o : {&RIGHT_INDICATOR1, &RIGHT_INDICATOR2})
    set_material(*o, right && lit ? INDICATOR_ON : INDICATOR_OFF);
}

}  // namespace kovr
