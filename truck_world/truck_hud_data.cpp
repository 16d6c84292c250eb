// Scene data of the truck systems in "CARRER": the wear panel, fuel gauge, odometer, hand-brake gauge and the truck's HUD references.
#include <array>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "truck_world/brake_.h"
#include "truck_world/damage_system.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

using enum NodeKind;

// These join core's HUD, so they are built after it.
constexpr int kTruckHudOrder = scene_order::kHud + 5;

// The tutorial panels' words, both languages on the panel.
constexpr std::string_view kTutorialText =
    "Газ и тормоз — педали справа, руль — стрелки слева. Следите за топливом, сном и состоянием грузовика.\n"
    "Gas and brake are the pedals on the right, steer with the arrows on the left. Watch the fuel, your sleep and "
    "the truck's condition.";
// The words for "/TUTORIAL_UI2", as kTutorialText is for "/TUTORIAL_UI". The view points at a
// string literal, which lasts as long as the program, so the node table can hold it without a
// copy.
constexpr std::string_view kSnowTutorialText =
    "Северный остров: дороги скользкие, мороз сковывает стекла. Тормозите заранее.\n"
    "The northern island: the roads are slippery and the frost covers the glass. Brake early.";

// Where a parent is in this table too, it stands above its children; keep that order when adding
// nodes. The text field has two uses: on a Text node it holds the words shown, on an Image node a
// name such as "fuel_gauge". Nodes marked inactive start hidden. The paths are repeated as plain
// strings in the icon, reference and button tables below, so a renamed node has to be renamed
// there as well.
constexpr auto kTruckHudNodes = std::to_array<SceneNode>({
    {.path = "/UI/CANVAS/GAME_UI/UI_CANVAS2", .kind = Canvas},
    {.path = "/UI/CANVAS/GAME_UI/UI_CANVAS2/LIGHTS", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/UI_PLAYER/HANDBRAKE", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/UI_PLAYER/HAND_BRAKE_GAUGE", .kind = Image, .text = "hand_brake_gauge"},
    {.path = "/UI/CANVAS/GAME_UI/KILOMETERS", .kind = Text, .text = "00000"},
    {.path = "/UI/CANVAS/GAME_UI/BENZIN_IMG", .kind = Image, .text = "fuel_gauge"},
    {.path = "/UI/CANVAS/GAME_UI/BENZIN_IMG/ADD_BAK", .kind = Image, .active = false, .text = "extra_tank"},
    {.path = "/UI/CANVAS/GAME_UI/DAMAGED_OBJ", .kind = Image, .active = false, .text = "engine_stall"},
    {.path = "/UI/CANVAS/GAME_UI/CAR_LEVEL_ANIMATE", .kind = Image, .text = "car_level_icon"},
    {.path = "/UI/CANVAS/GAME_UI/CAR_LEVEL_ANIMATE/CAR_LEVEL_IMG", .kind = Image, .text = "car_level_fill"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ", .active = false},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/ENGINE_IMG", .kind = Image, .text = "wear_engine"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/ENGINE_IMG/ENGINE_IMG_LEV", .kind = Image, .text = "wear_bar"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/GEAR_IMG", .kind = Image, .text = "wear_gearbox"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/GEAR_IMG/GEAR_IMG_LEV", .kind = Image, .text = "wear_bar"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/BRAKE_IMG", .kind = Image, .text = "wear_brakes"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/BRAKE_IMG/BRAKE_IMG_LEV", .kind = Image, .text = "wear_bar"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/LIGHTS_IMG", .kind = Image, .text = "wear_lights"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/LIGHTS_IMG/LIGHTS_IMG_LEV", .kind = Image, .text = "wear_bar"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/DVORN_IMG", .kind = Image, .text = "wear_wipers"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/DVORN_IMG/DVORN_IMG_LEV", .kind = Image, .text = "wear_bar"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/RUL_IMG", .kind = Image, .text = "wear_steering"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/RUL_IMG/RUL_IMG_LEV", .kind = Image, .text = "wear_bar"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/KUZOV_IMG", .kind = Image, .text = "wear_body"},
    {.path = "/UI/CANVAS/CAR_LEVEL_OBJ/KUZOV_IMG/KUZOV_IMG_LEV", .kind = Image, .text = "wear_bar"},
    {.path = "/UI/CANVAS/HINT_UI", .kind = Image, .active = false, .text = "hint_panel"},
    {.path = "/UI/CANVAS/HINT_UI/HINT_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/RACIA_UI", .active = false},
    {.path = "/TUTORIAL_UI", .kind = Canvas, .active = false},
    {.path = "/TUTORIAL_UI/TEXT", .kind = Text, .text = kTutorialText},
    {.path = "/TUTORIAL_UI/CLOSE", .kind = Button},
    {.path = "/TUTORIAL_UI2", .kind = Canvas, .active = false},
    {.path = "/TUTORIAL_UI2/TEXT", .kind = Text, .text = kSnowTutorialText},
    {.path = "/TUTORIAL_UI2/CLOSE", .kind = Button},
});

// The icons that blink while their part is failing.
constexpr auto kAnimatedIcons = std::to_array<std::string_view>({
    "/UI/CANVAS/CAR_LEVEL_OBJ/ENGINE_IMG",
    "/UI/CANVAS/CAR_LEVEL_OBJ/GEAR_IMG",
    "/UI/CANVAS/CAR_LEVEL_OBJ/BRAKE_IMG",
    "/UI/CANVAS/CAR_LEVEL_OBJ/LIGHTS_IMG",
    "/UI/CANVAS/CAR_LEVEL_OBJ/DVORN_IMG",
    "/UI/CANVAS/CAR_LEVEL_OBJ/RUL_IMG",
    "/UI/CANVAS/CAR_LEVEL_OBJ/KUZOV_IMG",
    "/UI/CANVAS/GAME_UI/CAR_LEVEL_ANIMATE",
});

// Every scene reference of DAMAGE_SYSTEM, by path; core's HUD objects where they are the same ones.
using Reference = NodeReference<DAMAGE_SYSTEM>;
// Each row pairs a member pointer with the path of the object it is to hold. The compiler checks
// the member's name but not the path, so a misspelt path shows up only when the scene is built.
// Several rows, such as the camera, the wheel sets and "/UI/CANVAS/ENGINE_RUN", name objects that
// kTruckHudNodes does not create; those must come from other builders before wire_truck runs.
constexpr auto kReferences = std::to_array<Reference>({
    {&DAMAGE_SYSTEM::CAMERA, "/Main Camera"},
    {&DAMAGE_SYSTEM::STD_WHEELS, "/KOVR_MAIN/STD_WHEELS"},
    {&DAMAGE_SYSTEM::STD_WHEELS2, "/KOVR_MAIN/STD_WHEELS2"},
    {&DAMAGE_SYSTEM::VEZD_WHEELS, "/KOVR_MAIN/VEZD_WHEELS"},
    {&DAMAGE_SYSTEM::VEZD_WHEELS2, "/KOVR_MAIN/VEZD_WHEELS2"},
    {&DAMAGE_SYSTEM::HIGH_WHEELS, "/KOVR_MAIN/HIGH_WHEELS"},
    {&DAMAGE_SYSTEM::HIGH_WHEELS2, "/KOVR_MAIN/HIGH_WHEELS2"},
    {&DAMAGE_SYSTEM::UP_LIGHT, "/KOVR_MAIN/UP_LIGHT"},
    {&DAMAGE_SYSTEM::KILOMETERS, "/UI/CANVAS/GAME_UI/KILOMETERS"},
    {&DAMAGE_SYSTEM::BENZIN_TEXT, "/UI/CANVAS/GAME_UI/BENZIN_TXT"},
    {&DAMAGE_SYSTEM::BENZIN_IMG, "/UI/CANVAS/GAME_UI/BENZIN_IMG"},
    {&DAMAGE_SYSTEM::ADD_BAK, "/UI/CANVAS/GAME_UI/BENZIN_IMG/ADD_BAK"},
    {&DAMAGE_SYSTEM::ENGINE_RUN, "/UI/CANVAS/ENGINE_RUN"},
    {&DAMAGE_SYSTEM::BRAKE_BUTON, "/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button"},
    {&DAMAGE_SYSTEM::UI_CANVAS, "/UI/CANVAS/GAME_UI/UI_PLAYER"},
    {&DAMAGE_SYSTEM::UI_CANVAS2, "/UI/CANVAS/GAME_UI/UI_CANVAS2"},
    {&DAMAGE_SYSTEM::LIGHTS, "/UI/CANVAS/GAME_UI/UI_CANVAS2/LIGHTS"},
    {&DAMAGE_SYSTEM::CAR_LEVEL_OBJ, "/UI/CANVAS/CAR_LEVEL_OBJ"},
    {&DAMAGE_SYSTEM::DAMAGED_OBJ, "/UI/CANVAS/GAME_UI/DAMAGED_OBJ"},
    {&DAMAGE_SYSTEM::CAR_LEVEL_ANIMATE, "/UI/CANVAS/GAME_UI/CAR_LEVEL_ANIMATE"},
    {&DAMAGE_SYSTEM::CAR_LEVEL_IMG, "/UI/CANVAS/GAME_UI/CAR_LEVEL_ANIMATE/CAR_LEVEL_IMG"},
    {&DAMAGE_SYSTEM::ENGINE_IMG, "/UI/CANVAS/CAR_LEVEL_OBJ/ENGINE_IMG"},
    {&DAMAGE_SYSTEM::GEAR_IMG, "/UI/CANVAS/CAR_LEVEL_OBJ/GEAR_IMG"},
    {&DAMAGE_SYSTEM::BRAKE_IMG, "/UI/CANVAS/CAR_LEVEL_OBJ/BRAKE_IMG"},
    {&DAMAGE_SYSTEM::LIGHTS_IMG, "/UI/CANVAS/CAR_LEVEL_OBJ/LIGHTS_IMG"},
    {&DAMAGE_SYSTEM::DVORN_IMG, "/UI/CANVAS/CAR_LEVEL_OBJ/DVORN_IMG"},
    {&DAMAGE_SYSTEM::RUL_IMG, "/UI/CANVAS/CAR_LEVEL_OBJ/RUL_IMG"},
    {&DAMAGE_SYSTEM::KUZOV_IMG, "/UI/CANVAS/CAR_LEVEL_OBJ/KUZOV_IMG"},
    {&DAMAGE_SYSTEM::ENGINE_IMG_LEV, "/UI/CANVAS/CAR_LEVEL_OBJ/ENGINE_IMG/ENGINE_IMG_LEV"},
    {&DAMAGE_SYSTEM::GEAR_IMG_LEV, "/UI/CANVAS/CAR_LEVEL_OBJ/GEAR_IMG/GEAR_IMG_LEV"},
    {&DAMAGE_SYSTEM::BRAKE_IMG_LEV, "/UI/CANVAS/CAR_LEVEL_OBJ/BRAKE_IMG/BRAKE_IMG_LEV"},
    {&DAMAGE_SYSTEM::LIGHTS_IMG_LEV, "/UI/CANVAS/CAR_LEVEL_OBJ/LIGHTS_IMG/LIGHTS_IMG_LEV"},
    {&DAMAGE_SYSTEM::DVORN_IMG_LEV, "/UI/CANVAS/CAR_LEVEL_OBJ/DVORN_IMG/DVORN_IMG_LEV"},
    {&DAMAGE_SYSTEM::RUL_IMG_LEV, "/UI/CANVAS/CAR_LEVEL_OBJ/RUL_IMG/RUL_IMG_LEV"},
    {&DAMAGE_SYSTEM::KUZOV_IMG_LEV, "/UI/CANVAS/CAR_LEVEL_OBJ/KUZOV_IMG/KUZOV_IMG_LEV"},
    {&DAMAGE_SYSTEM::HINT_UI, "/UI/CANVAS/HINT_UI"},
    {&DAMAGE_SYSTEM::HINT_TEXT, "/UI/CANVAS/HINT_UI/HINT_TEXT"},
    {&DAMAGE_SYSTEM::RACIA_OBJ, "/UI/CANVAS/RACIA_UI"},
    {&DAMAGE_SYSTEM::TUTORIAL_UI, "/TUTORIAL_UI"},
    {&DAMAGE_SYSTEM::TUTORIAL_UI2, "/TUTORIAL_UI2"},
});

using SystemsButton = ButtonBinding<DAMAGE_SYSTEM>;
// Both tutorial panels share one close method, so a change to it affects the summer and the snow
// panel alike.
constexpr auto kSystemsButtons = std::to_array<SystemsButton>({
    {"/TUTORIAL_UI/CLOSE", &DAMAGE_SYSTEM::CLOSE_TUROTIAL},
    {"/TUTORIAL_UI2/CLOSE", &DAMAGE_SYSTEM::CLOSE_TUROTIAL},
});

using ControllerButton = ButtonBinding<VTX_CarControllerV3>;
// GEAR_BUT1 shifts up and GEAR_BUT2 shifts down. Neither button is in kTruckHudNodes, so both have
// to exist already when wire_truck binds them.
constexpr auto kControllerButtons = std::to_array<ControllerButton>({
    {"/UI/CANVAS/GAME_UI/UI_PLAYER/GEAR_BUT1", &VTX_CarControllerV3::GEAR_UP},
    {"/UI/CANVAS/GAME_UI/UI_PLAYER/GEAR_BUT2", &VTX_CarControllerV3::GEAR_DOWN},
});

// Creates the HUD objects and adds the components that need nothing from the truck. Whatever has
// to reach DAMAGE_SYSTEM or the controller is left to wire_truck.
void build_truck_hud() {
  // This has to come first: the lookups below go by path to nodes of this table. Run any earlier,
  // they would find no object, and the null checks would leave out the animators and the gauge
  // component.
  build_nodes(kTruckHudNodes);
  // The hint panel is the one animator here that is given a default clip.
  if (engine::GameObject* hint = object_at("/UI/CANVAS/HINT_UI"))
    hint->add_component<engine::Animator>().default_clip = "slide_in";
  // These animators get no clip here, so starting a blink is up to the code that holds the icons;
  // DAMAGE_SYSTEM receives the same eight objects through kReferences. A path without an object is
  // skipped and the loop goes on to the next.
  for (std::string_view path : kAnimatedIcons)
    if (engine::GameObject* o = object_at(path)) o->add_component<engine::Animator>();
  // The component sits on the gauge but is handed the HANDBRAKE button, the gauge's sibling under
  // UI_PLAYER. Both nodes come from the table built above.
  if (engine::GameObject* gauge = object_at("/UI/CANVAS/GAME_UI/UI_PLAYER/HAND_BRAKE_GAUGE"))
    gauge->add_component<BRAKE_>().BRAKE = node("/UI/CANVAS/GAME_UI/UI_PLAYER/HANDBRAKE");
}

// Connects the finished scene to the two components on "/KOVR_MAIN". It is a step of its own
// because its tables reach across objects of several builders: the HUD, the truck's wheels and the
// camera.
void wire_truck() {
  DAMAGE_SYSTEM* d = component_at<DAMAGE_SYSTEM>("/KOVR_MAIN");
  // Without DAMAGE_SYSTEM nothing at all is wired, and that includes the gear buttons, even if the
  // controller is present.
  if (!d) return;
  wire_references<DAMAGE_SYSTEM>(*d, kReferences);
  bind_buttons<DAMAGE_SYSTEM>(*d, kSystemsButtons);
  d->POPUP_SND = engine::audio_clip("hint_popup", 0.6f);
  // The controller is optional: if it is absent the two gear buttons stay unbound, while the
  // DAMAGE_SYSTEM wiring done above still stands.
  if (auto* controller = component_at<VTX_CarControllerV3>("/KOVR_MAIN"))
    bind_buttons<VTX_CarControllerV3>(*controller, kControllerButtons);
}

// Initialising this constant is what runs the lambda and registers both steps; the value itself is
// not read. The steps do their work later, when the scene's contributors are run.
const bool carrer_truck_hud = [] {
  engine::add_scene_contributor("CARRER", kTruckHudOrder, build_truck_hud);
  // Wiring is registered under its own order value instead of being called at the end of
  // build_truck_hud, so it can take its place after objects that other contributors create.
  engine::add_scene_contributor("CARRER", scene_order::kWiring, wire_truck);
  return true;
}();

}  // namespace
}  // namespace kovr
