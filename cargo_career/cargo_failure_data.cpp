// Scene data of a failed cargo job in "CARRER": the regular and the mafia failure windows, their sound and close buttons.
#include <array>
#include <string>
#include <string_view>

#include "cargo_career/cargo_failure.h"
#include "cargo_career/cargo_mode.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "services_garage/service_point.h"

namespace kovr {
namespace {

using enum NodeKind;

// Builds the two failure windows and connects them to CARGO_MODE. build_failure_windows creates
// the nodes and puts a CARGO_FALIED on each window; wire_failure then hands the windows, the sound
// and some shared objects to CARGO_MODE and binds the OK buttons. The wiring looks nodes up by
// path, so it has to run after the building. Both windows start inactive, and their empty texts
// are filled when a failure opens them.
constexpr auto kFailureNodes = std::to_array<SceneNode>({
    {.path = "/Canvas/EVENTS/FALIED_SND", .kind = Audio, .text = "cargo_failed", .clip_length = 2.5f},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI", .active = false},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI/TITLE", .kind = Text, .text = "Груз утерян!"},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI/info", .kind = Text},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI/GRUZ_COST", .kind = Text},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI/MY_MONEY", .kind = Text},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI/ITOG", .kind = Text},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI/OK", .kind = Button},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI_MAFIA", .active = false},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI_MAFIA/TITLE", .kind = Text, .text = "Товар пропал."},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI_MAFIA/info", .kind = Text},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI_MAFIA/GRUZ_COST", .kind = Text},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI_MAFIA/MY_MONEY", .kind = Text},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI_MAFIA/ITOG", .kind = Text},
    {.path = "/Canvas/EVENTS/CARGO_FALIED_UI_MAFIA/OK", .kind = Button},
});

// The order matters: kFailureReferences takes entry 0 as the regular window and entry 1 as the
// mafia one.
constexpr std::string_view kWindows[] = {"/Canvas/EVENTS/CARGO_FALIED_UI", "/Canvas/EVENTS/CARGO_FALIED_UI_MAFIA"};

void build_failure_windows() {
  build_nodes(kFailureNodes);
  // Both windows use the same child names, so one loop serves them. A child renamed in
  // kFailureNodes must be renamed here as well.
  for (std::string_view path : kWindows) {
    const std::string root(path);
    auto* window = add_component_at<CARGO_FALIED>(path);
    if (!window) continue;
    window->GRUZ_COST = node(root + "/GRUZ_COST");
    window->MY_MONEY = node(root + "/MY_MONEY");
    window->ITOG = node(root + "/ITOG");
    window->info = node(root + "/info");
  }
}

// cc_saturation refers to the camera object itself; the failure code looks up the saturation
// effect on it.
constexpr NodeReference<CARGO_MODE> kFailureReferences[] = {
    {&CARGO_MODE::CARGO_FALIED_UI, kWindows[0]},
    {&CARGO_MODE::CARGO_FALIED_UI_MAFIA, kWindows[1]},
    {&CARGO_MODE::FALIED_SND, "/Canvas/EVENTS/FALIED_SND"},
    {&CARGO_MODE::cc_saturation, "/Main Camera"},
    {&CARGO_MODE::ENGINE_RUN, kServiceEngineRun},
    {&CARGO_MODE::BRAKE_BUTTON, kServiceBrakeButton},
    {&CARGO_MODE::UI_CANVAS, kServiceHud},
};

// Each window needs its own handler because the handler decides which window gets hidden.
constexpr ButtonBinding<CARGO_MODE> kCloseButtons[] = {
    {"/Canvas/EVENTS/CARGO_FALIED_UI/OK", &CARGO_MODE::CLOSE_FALIED_UI},
    {"/Canvas/EVENTS/CARGO_FALIED_UI_MAFIA/OK", &CARGO_MODE::CLOSE_FALIED_UI_MAFIA},
};

void wire_failure() {
  auto* mode = component_at<CARGO_MODE>("/CARGO_MODE");
  // Without the CARGO_MODE object nothing is wired, and the windows stay built but unconnected.
  if (!mode) return;
  wire_references(*mode, std::span<const NodeReference<CARGO_MODE>>(kFailureReferences));
  bind_buttons(*mode, std::span<const ButtonBinding<CARGO_MODE>>(kCloseButtons));
}

// The initializer runs during static initialization and registers both steps for the scene; the
// bool only gives the lambda a reason to run.
const bool cargo_failure_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices + 11, build_failure_windows);
  engine::add_scene_contributor("CARRER", scene_order::kWiring + 22, wire_failure);
  return true;
}();

}  // namespace
}  // namespace kovr
