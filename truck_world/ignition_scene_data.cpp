// Scene data of the ignition and the driver-status pop-up in "CARRER": the key, the start and stop buttons, sounds and their references.
#include <array>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "core/scene_refs.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/orbit_camera.h"
#include "platform/ui.h"
#include "truck_world/damage_system.h"

namespace kovr {
namespace {

using enum NodeKind;

// Adds the ignition controls, two lights and the driver-status pop-up to the "CARRER" scene and
// connects them to the DAMAGE_SYSTEM on /KOVR_MAIN. The work is split into two scene contributors:
// build_ignition creates the nodes, and wire_ignition finds them again by path to fill references
// and attach handlers. The paths are therefore the only link between the tables, and a renamed
// node must be changed in each of them.
constexpr auto kIgnitionNodes = std::to_array<SceneNode>({
    {.path = "/UI/CANVAS/ENGINE_RUN/ENG_SCROLLBAR"},
    {.path = "/UI/CANVAS/ENGINE_RUN/START", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/UI_CANVAS2/STOP_KEY", .kind = Button},
    {.path = "/KOVR_MAIN/CAB/LIGHTS_", .kind = Light, .active = false},
    {.path = "/KOVR_MAIN/BRAKE_LIGHT", .kind = Light, .active = false},
    {.path = "/UI/CANVAS/DRIVER_STATUS_UI", .kind = Image, .active = false, .text = "driver_status"},
    {.path = "/UI/CANVAS/DRIVER_STATUS_UI/TITLE", .kind = Text},
    {.path = "/UI/CANVAS/DRIVER_STATUS_UI/OK", .kind = Button},
});

using Reference = NodeReference<DAMAGE_SYSTEM>;
// The exhaust particles are the truck's own exhaust pipe.
constexpr auto kReferences = std::to_array<Reference>({
    {&DAMAGE_SYSTEM::ENG_SCROLLBAR, "/UI/CANVAS/ENGINE_RUN/ENG_SCROLLBAR"},
    {&DAMAGE_SYSTEM::STOP_KEY_, "/UI/CANVAS/GAME_UI/UI_CANVAS2/STOP_KEY"},
    {&DAMAGE_SYSTEM::LIGHTS_, "/KOVR_MAIN/CAB/LIGHTS_"},
    {&DAMAGE_SYSTEM::ENGINE_PARTICLE, "/KOVR_MAIN/EXHAUST"},
    {&DAMAGE_SYSTEM::BRAKE_LIGHT, "/KOVR_MAIN/BRAKE_LIGHT"},
    {&DAMAGE_SYSTEM::DRIVER_STATUS_UI, "/UI/CANVAS/DRIVER_STATUS_UI"},
    {&DAMAGE_SYSTEM::DRIVER_STATUS_UI_text, "/UI/CANVAS/DRIVER_STATUS_UI/TITLE"},
});

using IgnitionButton = ButtonBinding<DAMAGE_SYSTEM>;
// START calls ENGINE_RUN_, while ENGINE_START_ is tied to letting go of the key scrollbar in
// wire_ignition.
constexpr auto kButtons = std::to_array<IgnitionButton>({
    {"/UI/CANVAS/ENGINE_RUN/START", &DAMAGE_SYSTEM::ENGINE_RUN_},
    {"/UI/CANVAS/GAME_UI/UI_CANVAS2/STOP_KEY", &DAMAGE_SYSTEM::STOP_ENGINE},
});

void build_ignition() {
  build_nodes(kIgnitionNodes);
  add_component_at<engine::Scrollbar>("/UI/CANVAS/ENGINE_RUN/ENG_SCROLLBAR");
}

// With no DAMAGE_SYSTEM on /KOVR_MAIN nothing gets wired, not even the pop-up's OK button.
void wire_ignition() {
  DAMAGE_SYSTEM* d = component_at<DAMAGE_SYSTEM>("/KOVR_MAIN");
  if (!d) return;
  wire_references<DAMAGE_SYSTEM>(*d, kReferences);
  d->KEY_JANGLE = engine::audio_clip("key_jangle", 1.0f);
  d->ENGINE_SND = engine::audio_clip("ignition_start", 2.5f);
  bind_buttons<DAMAGE_SYSTEM>(*d, kButtons);
  // Has to follow wire_references: the handler keeps its own copy of DRIVER_STATUS_UI, taken at
  // this moment.
  if (auto* button = component_at<engine::Button>("/UI/CANVAS/DRIVER_STATUS_UI/OK"))
    button->on_click([popup = d->DRIVER_STATUS_UI] { show(popup, false); });
  if (auto* key = component_at<engine::Scrollbar>("/UI/CANVAS/ENGINE_RUN/ENG_SCROLLBAR")) {
    // Dragging the key takes the finger, so it does not also turn the orbit camera.
    key->on_value_changed([](float v) {
      if (v > 0) engine::OrbitCamera::BUSY = true;
    });
    // The handler holds a reference and looks the component up again at each release, so it does
    // nothing once that lookup gives null.
    key->on_released([systems = d->ref_as<DAMAGE_SYSTEM>()] {
      if (DAMAGE_SYSTEM* target = systems.get()) target->ENGINE_START_();
    });
  }
}

// Initialising this constant runs the lambda during static initialisation, which registers both
// steps before any scene code asks for them.
const bool carrer_ignition = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_ignition);
  engine::add_scene_contributor("CARRER", scene_order::kWiring + 2, wire_ignition);
  return true;
}();

}  // namespace
}  // namespace kovr
