// The horn and washer buttons, read one frame ahead of the flags they set; the HUD speed gauge.
#include "truck_world/vtx_mobile_buttons.h"

#include <cmath>

#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/input.h"
#include "platform/rendering.h"

namespace kovr {

// Publishes the horn and washer buttons as 0/1 flags, and draws the speed gauge. The button update
// first acts on the inputs stored last frame, then stores new ones, so a press takes effect one
// frame later. The gauge refreshes its bar and needle every 8th frame and its radar blink every
// 25th.
const engine::ClassState vtx_mobile_buttons_state{"VTX_MobileButtons", {
    engine::field("GUDOK_PLAY", VTX_MobileButtons::GUDOK_PLAY),
    engine::field("FLUID_PLAY", VTX_MobileButtons::FLUID_PLAY),
}};

namespace {
constexpr int kSpeedGaugeScene = 2;
}  // namespace

void VTX_MobileButtons::on_update() {
  FLUID_PLAY = FluidInput > 0 ? 1 : 0;
  engine::AudioSource* horn = GUDOK_SOURCE.get();
  if (GudokInput > 0) {
    GUDOK_PLAY = 1;
    if (horn) {
      horn->set_enabled(true);
      horn->mute = false;
    }
  } else {
    GUDOK_PLAY = 0;
    if (horn) {
      horn->set_enabled(false);
      horn->mute = true;
    }
  }
  FluidInput = FLUID ? FLUID->input() : 0.0f;
  GudokInput = GUDOK ? GUDOK->input() : 0.0f;
  // Comes after the on-screen read so that this named button can override a released one.
  if (engine::get_button("GUDOK")) GudokInput = 1;
}

// The offset depends on the speed band: 0 gives 0.18, 90 gives 0.5 + 0.15 = 0.65, and 126 gives
// 0.7 + 0.11 = 0.81.
float VTX_DashboardInputs::bar_fill(float kmh) {
  if (kmh > 110) return kmh / 180 + 0.11f;
  return kmh / 180 + (kmh < 25 ? 0.18f : 0.15f);
}

void VTX_DashboardInputs::on_update() {
  const std::int64_t frame = engine::frame_count();
  if (frame % 25 == 0)
    if (auto* blink = component_of<engine::Animator>(KMH_IMG)) {
      blink->set_enabled(GAME::RADAR_ALERT);
      // The blink may stop at any point of its animation, so the resting colour is put back by
      // hand.
      if (!GAME::RADAR_ALERT)
        if (auto* image = component_of<engine::Image>(KMH_IMG)) image->color = {1, 1, 1, 0.7f};
    }
  const bool speed_scene = engine::active_scene().build_index == kSpeedGaugeScene;
  const engine::VehicleController* car = carController.get();
  const float kmh = car ? car->speed : 0.0f;
  if (frame % 8 == 0) {
    if (auto* bar = component_of<engine::Image>(KMH_)) bar->fill_amount = bar_fill(kmh);
    // At 80 km/h this scene gives 100 and a needle z of -35; the others give 160 and -95.
    if (speed_scene) speed_angle = miles ? kmh * 0.82f : kmh / 0.8f;
    else speed_angle = (miles ? kmh * 0.62f : kmh) * 2;
    if (needle) needle->transform().set_local_euler_angles({0, 0, 65 - std::trunc(speed_angle)});
  }
  // Runs every frame after the refresh above, so the bar stays empty in this scene.
  if (speed_scene)
    if (auto* bar = component_of<engine::Image>(KMH_)) bar->fill_amount = 0;
}

}  // namespace kovr
