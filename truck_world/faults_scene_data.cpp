// Scene data of the part faults in "CARRER": windscreen cracks, the wiper switch, the engine-failure dialog, the engine smoke and the wear-panel button.
#include <array>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "core/scene_refs.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "truck_world/damage_system.h"

namespace kovr {
namespace {

using enum NodeKind;

// After the truck's HUD, whose overall-condition icon opens the wear panel.
constexpr int kFaultsOrder = scene_order::kHud + 7;

constexpr std::string_view kWearButton = "/UI/CANVAS/GAME_UI/CAR_LEVEL_ANIMATE";
constexpr std::string_view kSmoke = "/KOVR_MAIN/SMOKE";

// Both crack pictures and the failure dialog start inactive. The wear button is not in the table,
// because its icon belongs to the HUD; build_faults only makes that icon clickable.
constexpr auto kFaultNodes = std::to_array<SceneNode>({
    {.path = "/KOVR_MAIN/CAB/BREAK_GLAS1", .kind = Image, .active = false, .text = "windscreen_cracked"},
    {.path = "/KOVR_MAIN/CAB/BREAK_GLAS2", .kind = Image, .active = false, .text = "windscreen_shattered"},
    {.path = kSmoke, .kind = Audio, .text = "engine_smoke", .clip_length = 3.0f},
    {.path = "/UI/CANVAS/GAME_UI/UI_CANVAS2/DVORNIK", .kind = Button},
    {.path = "/UI/CANVAS/ENGINE_END", .kind = Image, .active = false, .text = "engine_failure"},
    {.path = "/UI/CANVAS/ENGINE_END/OK", .kind = Button},
});

using Reference = NodeReference<DAMAGE_SYSTEM>;
// Pairs a member pointer with a scene path, so wire_faults can fill the fields in one pass. Each
// path has to match a node that exists by then.
constexpr auto kReferences = std::to_array<Reference>({
    {&DAMAGE_SYSTEM::BREAK_GLAS1, "/KOVR_MAIN/CAB/BREAK_GLAS1"},
    {&DAMAGE_SYSTEM::BREAK_GLAS2, "/KOVR_MAIN/CAB/BREAK_GLAS2"},
    {&DAMAGE_SYSTEM::SMOKE, kSmoke},
    {&DAMAGE_SYSTEM::DVORNIK, "/UI/CANVAS/GAME_UI/UI_CANVAS2/DVORNIK"},
    {&DAMAGE_SYSTEM::ENGINE_END_UI, "/UI/CANVAS/ENGINE_END"},
});

using FaultButton = ButtonBinding<DAMAGE_SYSTEM>;
constexpr auto kButtons = std::to_array<FaultButton>({
    {"/UI/CANVAS/ENGINE_END/OK", &DAMAGE_SYSTEM::ENGINE_EDN_OK},
    {kWearButton, &DAMAGE_SYSTEM::SHOW_ALERTS},
});

// Runs at kFaultsOrder, before wire_faults needs the nodes.
void build_faults() {
  build_nodes(kFaultNodes);
  if (auto* source = component_at<engine::AudioSource>(kSmoke)) {
    // Heard once the engine is nearly dead.
    source->loop = true;
    // With this set, enabling the source is enough to start the sound. It is therefore disabled
    // here, or the smoke would be heard from the start.
    source->play_on_enable = true;
    source->set_enabled(false);
  }
  add_component_at<engine::Button>(kWearButton);
}

// Without a DAMAGE_SYSTEM on the truck nothing is wired, and the dialog's OK and the wear button
// stay unbound.
void wire_faults() {
  DAMAGE_SYSTEM* d = component_at<DAMAGE_SYSTEM>("/KOVR_MAIN");
  if (!d) return;
  wire_references<DAMAGE_SYSTEM>(*d, kReferences);
  d->GLASS_BREAK_SND = engine::audio_clip("headlight_glass_break", 1.0f);
  bind_buttons<DAMAGE_SYSTEM>(*d, kButtons);
}

// Initialising this constant is what registers the two steps, before any scene is built; its value
// carries no meaning.
const bool carrer_faults = [] {
  engine::add_scene_contributor("CARRER", kFaultsOrder, build_faults);
  engine::add_scene_contributor("CARRER", scene_order::kWiring, wire_faults);
  return true;
}();

}  // namespace
}  // namespace kovr
