// Scene data of the truck's driving loop in "CARRER": warnings, dialogs, fatigue overlays, the cruise-control button and their references.
#include <array>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "truck_world/damage_system.h"

namespace kovr {
namespace {

using enum NodeKind;

// After the truck's own HUD, under which the cruise-control button sits.
constexpr int kTruckSystemsOrder = scene_order::kHud + 6;

// The rows for BENZ_END/OK and TURN_END/OK add only the buttons; the dialogs around them are not
// in this table and must be built earlier. SLEEP_SPR and SLEEP_SPR2 are not marked inactive
// themselves but stay hidden through their parent SLEEP_OBJ, so switching that one object shows or
// hides both.
constexpr auto kTruckSystemsNodes = std::to_array<SceneNode>({
    {.path = "/UI/CANVAS/GAME_UI/UI_CANVAS2/CC", .kind = Button},
    {.path = "/UI/CANVAS/BENZ_UI", .kind = Image, .active = false, .text = "low_fuel_warning"},
    {.path = "/UI/CANVAS/SLEEP_UI", .kind = Image, .active = false, .text = "sleep_warning"},
    {.path = "/UI/CANVAS/SLEEP_OBJ", .active = false},
    {.path = "/UI/CANVAS/SLEEP_OBJ/SLEEP_SPR", .kind = Image, .text = "fatigue_top"},
    {.path = "/UI/CANVAS/SLEEP_OBJ/SLEEP_SPR2", .kind = Image, .text = "fatigue_bottom"},
    {.path = "/UI/CANVAS/SLEEP_SPR3", .kind = Image, .active = false, .text = "micro_sleep"},
    {.path = "/UI/CANVAS/BENZ_END/OK", .kind = Button},
    {.path = "/UI/CANVAS/TURN_END/OK", .kind = Button},
    {.path = "/UI/CANVAS/_911_UI", .active = false},
    {.path = "/UI/CANVAS/XP_FREE_UP", .kind = Image, .active = false, .text = "xp_bonus"},
    {.path = "/UI/CANVAS/BARRIER_MSG", .kind = Text, .active = false, .text = "Посигнальте, чтобы открыть шлагбаум"},
    {.path = "/UI/CANVAS/ENGINE_OFF_UI", .active = false},
    {.path = "/UI/CANVAS/ENGINE_OFF_UI2", .active = false},
});

using Reference = NodeReference<DAMAGE_SYSTEM>;
// The stranding dialogs are the same objects GAME knows as BENZ_END and TURN_END.
constexpr auto kReferences = std::to_array<Reference>({
    {&DAMAGE_SYSTEM::CC, "/UI/CANVAS/GAME_UI/UI_CANVAS2/CC"},
    {&DAMAGE_SYSTEM::BENZ_UI, "/UI/CANVAS/BENZ_UI"},
    {&DAMAGE_SYSTEM::SLEEP_UI, "/UI/CANVAS/SLEEP_UI"},
    {&DAMAGE_SYSTEM::SLEEP_OBJ, "/UI/CANVAS/SLEEP_OBJ"},
    {&DAMAGE_SYSTEM::SLEEP_SPR, "/UI/CANVAS/SLEEP_OBJ/SLEEP_SPR"},
    {&DAMAGE_SYSTEM::SLEEP_SPR2, "/UI/CANVAS/SLEEP_OBJ/SLEEP_SPR2"},
    {&DAMAGE_SYSTEM::SLEEP_SPR3, "/UI/CANVAS/SLEEP_SPR3"},
    {&DAMAGE_SYSTEM::BENZ_END_UI, "/UI/CANVAS/BENZ_END"},
    {&DAMAGE_SYSTEM::TURBTRUCK_END_UI, "/UI/CANVAS/TURN_END"},
    {&DAMAGE_SYSTEM::_911_UI, "/UI/CANVAS/_911_UI"},
    {&DAMAGE_SYSTEM::XP_WINDOW, "/XP_WINDOW"},
    {&DAMAGE_SYSTEM::XP_FREE_UP, "/UI/CANVAS/XP_FREE_UP"},
    {&DAMAGE_SYSTEM::BARRIER_MSG, "/UI/CANVAS/BARRIER_MSG"},
    {&DAMAGE_SYSTEM::ENGINE_OFF_UI, "/UI/CANVAS/ENGINE_OFF_UI"},
    {&DAMAGE_SYSTEM::ENGINE_OFF_UI2, "/UI/CANVAS/ENGINE_OFF_UI2"},
});

using SystemsButton = ButtonBinding<DAMAGE_SYSTEM>;
// Each path here must also be a Button row in kTruckSystemsNodes. The OK buttons sit inside the
// two stranding dialogs, whose references go to BENZ_END_UI and TURBTRUCK_END_UI.
constexpr auto kButtons = std::to_array<SystemsButton>({
    {"/UI/CANVAS/GAME_UI/UI_CANVAS2/CC", &DAMAGE_SYSTEM::CC_ENABLE_},
    {"/UI/CANVAS/BENZ_END/OK", &DAMAGE_SYSTEM::BENZ_EDN_OK},
    {"/UI/CANVAS/TURN_END/OK", &DAMAGE_SYSTEM::TURNRTUCK_EDN_OK},
});

// The animator is added after build_nodes because it needs the finished SLEEP_SPR3 object. The
// name "micro_sleep" serves three times, as that node's image, as its animation clip and as a
// sound in wire_truck_systems.
void build_truck_systems() {
  build_nodes(kTruckSystemsNodes);
  if (engine::GameObject* overlay = object_at("/UI/CANVAS/SLEEP_SPR3"))
    overlay->add_component<engine::Animator>().default_clip = "micro_sleep";
}

// Works on the DAMAGE_SYSTEM component of the truck object. If there is none it returns at once,
// and neither the references, the sounds nor the buttons are connected.
void wire_truck_systems() {
  DAMAGE_SYSTEM* d = component_at<DAMAGE_SYSTEM>("/KOVR_MAIN");
  if (!d) return;
  wire_references<DAMAGE_SYSTEM>(*d, kReferences);
  // The two fatigue sounds are clips rather than scene nodes, so they cannot go through
  // kReferences and are assigned directly.
  d->SLEEP_SND = engine::audio_clip("fatigue_pulse", 1.5f);
  d->SLEEP_SND2 = engine::audio_clip("micro_sleep", 2.0f);
  bind_buttons<DAMAGE_SYSTEM>(*d, kButtons);
}

// Registers both steps while the program initialises its globals. Building must come before
// wiring, because wire_truck_systems looks up by path the nodes that build_truck_systems creates.
const bool carrer_truck_systems = [] {
  engine::add_scene_contributor("CARRER", kTruckSystemsOrder, build_truck_systems);
  engine::add_scene_contributor("CARRER", scene_order::kWiring, wire_truck_systems);
  return true;
}();

}  // namespace
}  // namespace kovr
