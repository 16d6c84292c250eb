// Scene data of the rescue dialog in "CARRER": its options with their prices, the total, the greeting, the call and cancel buttons and the three sounds.
#include <array>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "core/scene_refs.h"
#include "platform/ui.h"
#include "services_garage/_911.h"
#include "services_garage/service_point.h"

namespace kovr {
namespace {

using enum NodeKind;
// Builds the rescue dialog when the "CARRER" scene is put together: first its child nodes, then a
// _911 component on the dialog object, then the component's references and handlers. The call
// button leads to CALL_, and a change of any of the three option toggles leads to SEL_. Paths tie
// the tables together, so the order of these steps matters.
constexpr std::string_view kDialog = "/UI/CANVAS/_911_UI";

// BENZ_TOGL__COST has a double underscore, and the reference table must spell it the same way. The
// audio rows use text for the clip's name and also give its length.
constexpr auto kDialogNodes = std::to_array<SceneNode>({
    {.path = "/UI/CANVAS/_911_UI/welcome", .kind = Text},
    {.path = "/UI/CANVAS/_911_UI/EVAC_TOGL", .kind = Toggle},
    {.path = "/UI/CANVAS/_911_UI/EVAC_TOGL_COST", .kind = Text},
    {.path = "/UI/CANVAS/_911_UI/BENZ_TOGL", .kind = Toggle},
    {.path = "/UI/CANVAS/_911_UI/BENZ_TOGL__COST", .kind = Text},
    {.path = "/UI/CANVAS/_911_UI/ENGINE_TOGL", .kind = Toggle},
    {.path = "/UI/CANVAS/_911_UI/ENGINE_TOGL_COST", .kind = Text},
    {.path = "/UI/CANVAS/_911_UI/ITOG_COST", .kind = Text},
    {.path = "/UI/CANVAS/_911_UI/CALL_BUTTON", .kind = Button},
    {.path = "/UI/CANVAS/_911_UI/CANCEL_BUTTON", .kind = Button},
    {.path = "/UI/CANVAS/_911_UI/EVAC_SND", .kind = Audio, .text = "rescue_tow_truck", .clip_length = 4.0f},
    {.path = "/UI/CANVAS/_911_UI/BENZ_REMONT", .kind = Audio, .text = "rescue_fuel_can", .clip_length = 3.0f},
    {.path = "/UI/CANVAS/_911_UI/ENG_REMONT", .kind = Audio, .text = "rescue_engine_repair", .clip_length = 4.0f},
});

using Reference = NodeReference<_911>;
// ENGINE_RUN is the one row whose node is not created by the table above; its path is a shared
// constant.
constexpr auto kReferences = std::to_array<Reference>({
    {&_911::welcome, "/UI/CANVAS/_911_UI/welcome"},
    {&_911::EVAC_TOGL, "/UI/CANVAS/_911_UI/EVAC_TOGL"},
    {&_911::EVAC_TOGL_COST, "/UI/CANVAS/_911_UI/EVAC_TOGL_COST"},
    {&_911::BENZ_TOGL, "/UI/CANVAS/_911_UI/BENZ_TOGL"},
    {&_911::BENZ_TOGL__COST, "/UI/CANVAS/_911_UI/BENZ_TOGL__COST"},
    {&_911::ENGINE_TOGL, "/UI/CANVAS/_911_UI/ENGINE_TOGL"},
    {&_911::ENGINE_TOGL_COST, "/UI/CANVAS/_911_UI/ENGINE_TOGL_COST"},
    {&_911::ITOG_COST, "/UI/CANVAS/_911_UI/ITOG_COST"},
    {&_911::CALL_BUTTON, "/UI/CANVAS/_911_UI/CALL_BUTTON"},
    {&_911::CANCEL_BUTTON, "/UI/CANVAS/_911_UI/CANCEL_BUTTON"},
    {&_911::EVAC_SND, "/UI/CANVAS/_911_UI/EVAC_SND"},
    {&_911::BENZ_REMONT, "/UI/CANVAS/_911_UI/BENZ_REMONT"},
    {&_911::ENG_REMONT, "/UI/CANVAS/_911_UI/ENG_REMONT"},
    {&_911::ENGINE_RUN, kServiceEngineRun},
});

using Binding = ButtonBinding<_911>;
// The call button also runs the radio's call step, bound after this one.
constexpr auto kButtons = std::to_array<Binding>({
    {"/UI/CANVAS/_911_UI/CALL_BUTTON", &_911::CALL_},
});

void build_rescue_dialog() {
  build_nodes(kDialogNodes);
  _911* dialog = add_component_at<_911>(kDialog);
  // Without the component there is nothing to wire, so the remaining steps are skipped.
  if (!dialog) return;
  wire_references(*dialog, std::span<const Reference>(kReferences));
  bind_buttons(*dialog, std::span<const Binding>(kButtons));
  // The handlers keep this reference instead of the raw pointer and test it on each call, so they
  // do nothing once it yields no dialog.
  const engine::Ref<_911> target = dialog->ref_as<_911>();
  // Reads the toggles through the dialog's own fields, so wire_references must have filled them by
  // now.
  for (const auto* t : {&dialog->EVAC_TOGL, &dialog->BENZ_TOGL, &dialog->ENGINE_TOGL})
    if (auto* toggle = component_of<engine::Toggle>(*t)) toggle->on_value_changed([target](bool) {
        // The new toggle state is ignored: SEL_ takes no argument, which lets one handler serve
        // all three options.
        if (_911* d = target.get()) d->SEL_();
      });
}

// Initialising this constant registers the builder; the value itself is not used.
const bool rescue_dialog_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_rescue_dialog);
  return true;
}();

}  // namespace
}  // namespace kovr
