// DAMAGE_SYSTEM's ignition: the key on the ignition panel, the gamepad start, the engine-start sequence and the stop button.
#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/audio.h"
#include "platform/class_state.h"
#include "platform/input.h"
#include "platform/orbit_camera.h"
#include "platform/rendering.h"
#include "platform/sequence.h"
#include "platform/ui.h"
#include "truck_world/damage_system.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

const engine::InstanceFields ignition_fields = engine::InstanceFields::of<DAMAGE_SYSTEM>(
    "DAMAGE_SYSTEM", {
                         engine::member("SCRL_DELAY", &DAMAGE_SYSTEM::SCRL_DELAY),
                         engine::member("STOP_KEY", &DAMAGE_SYSTEM::STOP_KEY),
                         engine::member("eng_snd", &DAMAGE_SYSTEM::eng_snd),
                     });

constexpr float kKeyTurned = 0.95f;     // released above this, the key starts the engine
constexpr float kKeySpringRate = 2;     // key travel per second on the way back
constexpr float kKeyRest = 0.1f;        // below this the key snaps to rest
constexpr float kStartSeconds = 3;      // game time until the driving controls come back


void set_image_on(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* image = component_of<engine::Image>(o)) image->set_enabled(on);
}

void set_interactable(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* b = component_of<engine::Button>(o)) b->interactable = on;
}


}  // namespace

void DAMAGE_SYSTEM::ignition_panel_upkeep() {
  if (active_in_hierarchy(ENGINE_RUN) && active_in_hierarchy(UI_CANVAS) && !STOP_KEY) {
    set_image_on(BRAKE_BUTON, false);
    show(UI_CANVAS, false);
  }
  if (active_in_hierarchy(ENGINE_RUN) && !eng_snd) {
    play_at_camera(KEY_JANGLE);
    eng_snd = true;
  }
  if (SCRL_DELAY <= 0) return;
  auto* key = component_of<engine::Scrollbar>(ENG_SCROLLBAR);
  if (!key) {
    SCRL_DELAY = 0;
    return;
  }
  key->set_value(key->value() - kKeySpringRate * engine::delta_time());
  if (key->value() < kKeyRest) {
    key->set_value(0);
    SCRL_DELAY = 0;
  }
}

void DAMAGE_SYSTEM::gamepad_engine_start() {
  if (!active_in_hierarchy(ENGINE_RUN) || GAME::JOYSTICK_ENABLE != 1 || !engine::get_button_down("START_ENGINE"))
    return;
  begin_engine_start();
}

void DAMAGE_SYSTEM::ENGINE_START_() {
  auto* key = component_of<engine::Scrollbar>(ENG_SCROLLBAR);
  if (!key) return;
  if (key->value() <= kKeyTurned) {
    SCRL_DELAY = 1;
    return;
  }
  SCRL_DELAY = 0;
  key->set_value(0);
  ENGINE_RUN_();
  set_interactable(STOP_KEY_, false);
  if (VTX_CarControllerV3* car = CAR_CONTROLLER.get()) {
    // Only a stopped engine is started: the controller's operation would stop a running one.
    if (!car->engineRunning && !car->engineStarting) car->KillOrStartEngine();
    car->engineRunning = true;
  }
}

void DAMAGE_SYSTEM::ENGINE_RUN_() {
  if (engine::GameObject* cam = CAMERA.get()) {
    if (auto* orbit = cam->get_component<engine::OrbitCamera>()) orbit->set_enabled(false);
    if (auto* touch = cam->get_component<engine::OrbitCameraTouchInput>()) touch->set_enabled(false);
  }
  if (auto* key = component_of<engine::Scrollbar>(ENG_SCROLLBAR)) key->set_value(0);
  begin_engine_start();
}

void DAMAGE_SYSTEM::begin_engine_start() {
  TURNTRUCK = 0;
  show(ENGINE_RUN, false);
  play_at_camera(ENGINE_SND);
  engine::start_sequence(*this, RUN_ENGINE());
}

engine::Sequence DAMAGE_SYSTEM::RUN_ENGINE() {
  co_await engine::wait_seconds(kStartSeconds);
  STOP_KEY = false;
  GAME::BLUR_UI = false;
  show(UI_CANVAS2, true);
  show(LIGHTS_, true);
  show(UI_CANVAS, true);
  set_image_on(BRAKE_BUTON, true);
  if (VTX_CarControllerV3* car = CAR_CONTROLLER.get()) car->engineRunning = true;
  show(ENGINE_PARTICLE, true);
  show(BRAKE_LIGHT, true);
  eng_snd = false;
  set_interactable(STOP_KEY_, true);
}

void DAMAGE_SYSTEM::STOP_ENGINE() {
  set_interactable(STOP_KEY_, false);
  STOP_KEY = true;
  show(ENGINE_RUN, true);
  engine::GameObject* truck = GAME::PLAYER.get();
  auto* car = truck ? truck->get_component<VTX_CarControllerV3>() : CAR_CONTROLLER.get();
  // A start still under way is cancelled too, so the engine does not come back behind the panel.
  if (car) car->KillEngine();
}

}  // namespace kovr
