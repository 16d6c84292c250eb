// The wipers: the gamepad switch, the engine-off rule, the sound and which wiper models show.
#include "truck_world/dvorniki.h"

#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/audio.h"
#include "platform/class_state.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rendering.h"

namespace kovr {

// Each frame settles SWITCH first, from the gamepad button and then from the engine's state, and
// only then sets the sound, the models and the animation from it. SWITCH is static and outlives
// the component, so on_create has to clear it.
const engine::ClassState dvorniki_state{"Dvorniki", {
    engine::field("SWITCH", Dvorniki::SWITCH),
}};

void Dvorniki::on_create() {
  SWITCH = false;
  enable(game_object().get_component<engine::AudioSource>(), false);
}

void Dvorniki::on_update() {
  if (GAME::JOYSTICK_ENABLE == 1 && engine::get_button_up("DVORNIKI_JOYSTICK")) {
    engine::log(std::string("wipers were ") + (SWITCH ? "on" : "off"));
    SWITCH = !SWITCH;
  }
  // Comes after the gamepad toggle, so a button release with the engine stopped cannot leave the
  // wipers on.
  if (engine::VehicleController* car = carController.get(); car && !car->engineRunning) {
    SWITCH = false;
    car->lowBeamHeadLightsOn = false;
    car->highBeamHeadLightsOn = false;
  }
  enable(game_object().get_component<engine::AudioSource>(), SWITCH);
  show(DVORN_LEFT, SWITCH);
  show(DVORN_RIGHT, SWITCH);
  show(DVORN_LEFT1, !SWITCH);
  show(DVORN_RIGHT1, !SWITCH);
  for (const auto* o : {&DVORN_LEFT, &DVORN_RIGHT})
    if (auto* anim = component_of<engine::Animator>(*o)) {
      // Play is called only when nothing is playing, so a sweep under way is not restarted every
      // frame.
      if (SWITCH && !anim->is_playing()) anim->play("wipe");
      if (!SWITCH) anim->stop();
    }
}

}  // namespace kovr
