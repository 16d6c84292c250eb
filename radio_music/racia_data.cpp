// Scene data of the CB radio's rescue buttons in "CARRER": the radio's SOS button, and the dialog's call and cancel buttons.
#include <array>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "radio_music/racia_.h"

namespace kovr {
namespace {

using enum NodeKind;
constexpr std::string_view kRadio = "/UI/CANVAS/RACIA_UI";

constexpr auto kRadioNodes = std::to_array<SceneNode>({
    {.path = "/UI/CANVAS/RACIA_UI/SOS", .kind = Button},
    {.path = "/UI/CANVAS/RACIA_UI/CLICK", .kind = Audio, .text = "radio_click", .clip_length = 0.2f},
});

using Reference = NodeReference<RACIA_>;
constexpr auto kReferences = std::to_array<Reference>({
    {&RACIA_::_911_WINDOW, "/UI/CANVAS/_911_UI"},
    {&RACIA_::player, "/KOVR_MAIN"},
    {&RACIA_::UI_CANVAS, "/UI/CANVAS/GAME_UI/UI_PLAYER"},
    {&RACIA_::BRAKE_BUTTON, "/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button"},
    {&RACIA_::ENGINE_RUN, "/UI/CANVAS/ENGINE_RUN"},
    {&RACIA_::BENZ_END, "/UI/CANVAS/BENZ_END"},
    {&RACIA_::WATER_END, "/UI/CANVAS/WATER_END"},
    {&RACIA_::ENGINE_END, "/UI/CANVAS/ENGINE_END"},
    {&RACIA_::TURN_END, "/UI/CANVAS/TURN_END"},
    {&RACIA_::CLICK, "/UI/CANVAS/RACIA_UI/CLICK"},
});

using Binding = ButtonBinding<RACIA_>;
constexpr auto kButtons = std::to_array<Binding>({
    {"/UI/CANVAS/RACIA_UI/SOS", &RACIA_::_OPEN911},
    {"/UI/CANVAS/_911_UI/CALL_BUTTON", &RACIA_::CALL_911},
    {"/UI/CANVAS/_911_UI/CANCEL_BUTTON", &RACIA_::_CLOSE911},
});

void build_radio_rescue() {
  build_nodes(kRadioNodes);
  RACIA_* radio = add_component_at<RACIA_>(kRadio);
  if (!radio) return;
  wire_references(*radio, std::span<const Reference>(kReferences));
  bind_buttons(*radio, std::span<const Binding>(kButtons));
}

// After the dialog's own call handler, so the charge comes before the tow.
const bool radio_rescue_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices + 1, build_radio_rescue);
  return true;
}();

}  // namespace
}  // namespace kovr
