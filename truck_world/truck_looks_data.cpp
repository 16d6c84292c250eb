// Scene data of the truck's looks and the driving HUD counters in "CARRER": accessories, skins, paint, rust, horns, the drive toggle, washer jets, water warnings, the overheating gauge and WEATHER_CONTROL's references to them.
#include <array>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "core/scene_refs.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "truck_world/peregrev.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

using enum NodeKind;
using W = WEATHER_CONTROL;

// After core's HUD and the truck's own HUD nodes.
constexpr int kLooksOrder = scene_order::kHud + 8;

// Parents stand before their children here, as OVERHEAD before POLOSA, and rows such as GAME_UI/PP
// hang under a node that is not in this table, which is why the build order above matters. The
// paths return as plain strings in kReferences, build_looks and wire_looks, so renaming a node
// means changing each of those places too.
constexpr auto kLooksNodes = std::to_array<SceneNode>({
    {.path = "/UI/CANVAS/GAME_UI/XP_BAR", .kind = Image, .text = "xp_bar"},
    {.path = "/UI/CANVAS/GAME_UI/XP_BAR/XP_POINTS_MARK", .kind = Image, .text = "xp_points"},
    {.path = "/UI/CANVAS/GAME_UI/MONEY_TXT", .kind = Text},
    {.path = "/UI/CANVAS/GAME_UI/LITRES_TXT", .kind = Text},
    {.path = "/UI/CANVAS/GAME_UI/TIME_TXT", .kind = Text},
    {.path = "/UI/CANVAS/GAME_UI/GEAR_TXT", .kind = Text, .text = "1"},
    {.path = "/UI/CANVAS/GAME_UI/PP", .kind = Button, .active = false},
    {.path = "/UI/CANVAS/GAME_UI/OVERHEAD", .active = false},
    {.path = "/UI/CANVAS/GAME_UI/OVERHEAD/POLOSA", .kind = Image, .text = "heat_bar"},
    {.path = "/UI/CANVAS/GAME_UI/OVERHEAD/ENGINE", .kind = Image, .text = "engine_hot"},
    {.path = "/UI/CANVAS/GAME_UI/OVERHEAD/SOUND", .kind = Audio, .active = false, .text = "engine_boil", .clip_length = 3},
    {.path = "/UI/CANVAS/PEREGREV"},
    {.path = "/UI/CANVAS/XP_WINDOW_UP", .kind = Image, .active = false, .text = "level_up"},
    {.path = "/UI/CANVAS/XP_WINDOW_UP/CLOSE", .kind = Button},
    {.path = "/UI/CANVAS/WAT_LEVEL_UI", .kind = Image, .active = false, .text = "water_rising"},
    {.path = "/KOVR_MAIN/CAB/WATER_FLUID", .active = false},
    {.path = "/KOVR_MAIN/CAB/WATER_FLUID2", .active = false},
    {.path = "/KOVR_MAIN/COLLIDERS_AUDIO", .kind = Audio, .text = "horn_00", .clip_length = 1.2f},
    {.path = "/KOVR_MAIN/SKIN_3D_OBJ1", .active = false},
    {.path = "/KOVR_MAIN/SKIN_3D_OBJ2", .active = false},
    {.path = "/KOVR_MAIN/SKIN_3D_OBJ3", .active = false},
    {.path = "/KOVR_MAIN/SKIN_3D_OBJ4", .active = false},
    {.path = "/KOVR_MAIN/SKIN_3D_OBJ5", .active = false},
    {.path = "/KOVR_MAIN/CAB/ACCESSORIES"},
});

// Cab accessories in key order: "ITEM_" 0..10 stand on the dashboard, 11..21 hang from the mirror.
constexpr std::array<std::string_view, 11> kStaticAccessories{
    "DASH_ICON", "DASH_DOG", "DASH_CLOCK", "DASH_COMPASS", "DASH_RADIO_BOX", "DASH_FLOWERS",
    "DASH_CUP",  "DASH_FAN", "DASH_PHONE", "DASH_BEAR",    "DASH_FLAG"};
// Must stay as long as kStaticAccessories, because wire_looks walks both lists with one index.
// Position i here is item 11 + i, so HANG_CROSS at position 1 is item 12. Reordering the names
// changes which accessory an item number shows.
constexpr std::array<std::string_view, 11> kDynamicAccessories{
    "HANG_DICE", "HANG_CROSS", "HANG_TREE", "HANG_BALL", "HANG_SHOE", "HANG_BELL",
    "HANG_STAR", "HANG_HEART", "HANG_SKULL", "HANG_BEADS", "HANG_ANCHOR"};

// The horns the garage sells, in its order.
constexpr int kHornCount = 21;
// Given for each horn clip, and equal to the clip length of the COLLIDERS_AUDIO node, which starts
// out with horn_00.
constexpr float kHornLength = 1.2f;

using Reference = NodeReference<W>;
// Ties WEATHER_CONTROL's members to scene paths. Several targets, such as WATER_END, LEVEL_TXT,
// SLEEP_POINTS and BENZIN_POINTS, are not built by kLooksNodes, so the table can only be applied
// in the wiring step, once the other builders have run.
constexpr auto kReferences = std::to_array<Reference>({
    {&W::WATER_FLUID, "/KOVR_MAIN/CAB/WATER_FLUID"},
    {&W::WATER_FLUID2, "/KOVR_MAIN/CAB/WATER_FLUID2"},
    {&W::WAT_LEVEL_UI, "/UI/CANVAS/WAT_LEVEL_UI"},
    {&W::WAT_LEVEL_UI2, "/UI/CANVAS/WATER_END"},
    {&W::PLAYER_XP, "/UI/CANVAS/GAME_UI/XP_BAR"},
    {&W::PLAYER_XP2, "/UI/CANVAS/GAME_UI/XP_BAR/XP_POINTS_MARK"},
    {&W::PLAYER_XP_TEXT, "/UI/CANVAS/GAME_UI/LEVEL_TXT"},
    {&W::XP_WINDOW_UP, "/UI/CANVAS/XP_WINDOW_UP"},
    {&W::PLAYER_MONEY, "/UI/CANVAS/GAME_UI/MONEY_TXT"},
    {&W::PLAYER_BENZIN, "/UI/CANVAS/GAME_UI/LITRES_TXT"},
    {&W::TIME_TEXT, "/UI/CANVAS/GAME_UI/TIME_TXT"},
    {&W::GEAR, "/UI/CANVAS/GAME_UI/GEAR_TXT"},
    {&W::SLEEP_IMG, "/UI/CANVAS/GAME_UI/SLEEP_POINTS"},
    {&W::BENZIN_IMG, "/UI/CANVAS/GAME_UI/BENZIN_POINTS"},
    {&W::COLLIDERS_AUDIO, "/KOVR_MAIN/COLLIDERS_AUDIO"},
    {&W::PP, "/UI/CANVAS/GAME_UI/PP"},
    {&W::SKIN_3D_OBJ1, "/KOVR_MAIN/SKIN_3D_OBJ1"},
    {&W::SKIN_3D_OBJ2, "/KOVR_MAIN/SKIN_3D_OBJ2"},
    {&W::SKIN_3D_OBJ3, "/KOVR_MAIN/SKIN_3D_OBJ3"},
    {&W::SKIN_3D_OBJ4, "/KOVR_MAIN/SKIN_3D_OBJ4"},
    {&W::SKIN_3D_OBJ5, "/KOVR_MAIN/SKIN_3D_OBJ5"},
});

// Pairs a material slot with the asset that fills it. The slot is a pointer to member, so the
// table can be constant and needs an object only when wire_looks applies it with w->*m.field.
struct MaterialField {
  std::shared_ptr<engine::Material> W::*field;
  std::string_view asset;
};
// The asset names match the member names but are separate strings, so renaming a member leaves the
// asset lookup as it was.
constexpr auto kMaterials = std::to_array<MaterialField>({
    {&W::DIRT_MAT_TANKER, "DIRT_MAT_TANKER"},
    {&W::STEKLO_DIRT, "STEKLO_DIRT"},
    {&W::STEKLO_RAIN, "STEKLO_RAIN"},
    {&W::STEKLO_RAIN2, "STEKLO_RAIN2"},
    {&W::KOVR_COLOR, "KOVR_COLOR"},
    {&W::KOVR_SKIN, "KOVR_SKIN"},
    {&W::KOVR_ALPHA, "KOVR_ALPHA"},
    {&W::RUST_KUZOV, "RUST_KUZOV"},
});

// Unlike MaterialField, the target is a std::string: wiring stores the asset's name in
// WEATHER_CONTROL and loads nothing at that point.
struct TextureName {
  std::string W::*field;
  // Views a string literal, which lives as long as the program; wire_looks copies it into the
  // member.
  std::string_view asset;
};
// Each row stands alone, so the order is free; what counts is that a member is paired with the
// right asset name.
constexpr auto kTextures = std::to_array<TextureName>({
    {&W::PP_FULL, "drive_awd"},
    {&W::PP_RWD, "drive_rwd"},
    {&W::STANDART_TEXTURE, "cube_standard"},
    {&W::GLOSS, "cube_gloss"},
    {&W::METTALIC, "cube_metallic"},
    {&W::CHROME, "cube_chrome"},
    {&W::SKIN_01, "skin_01"}, {&W::SKIN_02, "skin_02"}, {&W::SKIN_03, "skin_03"}, {&W::SKIN_04, "skin_04"},
    {&W::SKIN_05, "skin_05"}, {&W::SKIN_06, "skin_06"}, {&W::SKIN_07, "skin_07"}, {&W::SKIN_08, "skin_08"},
    {&W::SKIN_09, "skin_09"}, {&W::SKIN_10, "skin_10"},
    {&W::SKIN1_01, "skin1_01"}, {&W::SKIN1_02, "skin1_02"}, {&W::SKIN1_03, "skin1_03"}, {&W::SKIN1_04, "skin1_04"},
    {&W::SKIN1_05, "skin1_05"}, {&W::SKIN1_06, "skin1_06"}, {&W::SKIN1_07, "skin1_07"}, {&W::SKIN1_08, "skin1_08"},
    {&W::SKIN1_09, "skin1_09"}, {&W::SKIN1_10, "skin1_10"},
    {&W::SKIN3D_1, "skin3d_1"}, {&W::SKIN3D_2, "skin3d_2"}, {&W::SKIN3D_3, "skin3d_3"}, {&W::SKIN3D_4, "skin3d_4"},
    {&W::SKIN3D_5, "skin3d_5"},
    {&W::KOVR_ALPHA_NORM, "kovr_alpha_norm"},
    {&W::KOVR_ALPHA_SKIN3D_1, "kovr_alpha_3d_1"}, {&W::KOVR_ALPHA_SKIN3D_2, "kovr_alpha_3d_2"},
    {&W::KOVR_ALPHA_SKIN3D_3, "kovr_alpha_3d_3"}, {&W::KOVR_ALPHA_SKIN3D_4, "kovr_alpha_3d_4"},
    {&W::KOVR_ALPHA_SKIN3D_5, "kovr_alpha_3d_5"},
    {&W::RUST_TEX1, "rust_1"}, {&W::RUST_TEX2, "rust_2"}, {&W::RUST_TEX3, "rust_3"},
});

// Pads the number to two digits to match the asset names: 0 gives "horn_00", 9 gives "horn_09" and
// 20 gives "horn_20".
std::string horn_name(int i) { return (i < 10 ? "horn_0" : "horn_") + std::to_string(i); }

// Creates the nodes first, then looks them up again by path to add what a table row does not
// carry: accessories, the blinking icon, the boiling sound's settings and the gauge's watcher. A
// lookup that finds nothing skips its own step and the rest goes on.
void build_looks() {
  build_nodes(kLooksNodes);
  engine::GameObject* shelf = engine::find_any("/KOVR_MAIN/CAB/ACCESSORIES");
  // Makes 22 objects under the shelf, all switched off, so the cab starts bare. wire_looks finds
  // them again through the same two arrays, which keeps the names in step.
  for (const auto* list : {&kStaticAccessories, &kDynamicAccessories})
    for (std::string_view name : *list)
      if (shelf) engine::create_object(std::string(name), shelf).set_active(false);
  if (engine::GameObject* icon = engine::find_any("/UI/CANVAS/GAME_UI/OVERHEAD/ENGINE"))
    icon->add_component<engine::Animator>().default_clip = "blink";
  if (engine::GameObject* boil = engine::find_any("/UI/CANVAS/GAME_UI/OVERHEAD/SOUND")) {
    // The source comes from the Audio kind of the SOUND row, so that row has to keep its kind for
    // these settings to apply.
    auto* src = boil->get_component<engine::AudioSource>();
    src->loop = true;
    // SOUND starts inactive, so the boiling begins when the object is switched on, and looping
    // carries it past the clip's length of 3.
    src->play_on_enable = true;
  }
  // The watch sits beside the gauge it shows and hides.
  if (engine::GameObject* watch = engine::find_any("/UI/CANVAS/PEREGREV")) {
    // These four nodes were made by build_nodes above and can be referenced at once. The vehicle
    // controller is filled in later, by wire_looks.
    auto& heat = watch->add_component<PEREGREV>();
    heat.overhead = node("/UI/CANVAS/GAME_UI/OVERHEAD");
    heat.polosa = node("/UI/CANVAS/GAME_UI/OVERHEAD/POLOSA");
    heat.engine = node("/UI/CANVAS/GAME_UI/OVERHEAD/ENGINE");
    heat.sound = node("/UI/CANVAS/GAME_UI/OVERHEAD/SOUND");
  }
}

// Fills WEATHER_CONTROL from the tables above and then connects the buttons and the gauge. It has
// to run after build_looks, since it finds the accessories, the PP button and the PEREGREV
// component by path.
void wire_looks() {
  engine::GameObject* gm = engine::find_any("/GAME_MANAGMENT");
  W* w = gm ? gm->get_component<W>() : nullptr;
  // Without WEATHER_CONTROL the whole step ends here, so the close button and the gauge's
  // controller stay unconnected as well, and the log line is the only sign of it.
  if (!w) {
    engine::log_error("scene data: no WEATHER_CONTROL for the truck's looks");
    return;
  }
  wire_references<W>(*w, kReferences);
  // One index serves both lists: at i = 10, STATIC_ gets DASH_FLAG and DYNAMIC_ gets HANG_ANCHOR.
  // Both members must hold at least 11 entries.
  for (std::size_t i = 0; i < kStaticAccessories.size(); ++i) {
    w->STATIC_[i] = node("/KOVR_MAIN/CAB/ACCESSORIES/" + std::string(kStaticAccessories[i]));
    w->DYNAMIC_[i] = node("/KOVR_MAIN/CAB/ACCESSORIES/" + std::string(kDynamicAccessories[i]));
  }
  for (const MaterialField& m : kMaterials) w->*m.field = engine::material_asset(m.asset);
  for (const TextureName& t : kTextures) w->*t.field = std::string(t.asset);
  // Emptied first so that the list ends with exactly kHornCount entries and position i is horn i,
  // from 0 to 20, even if it held something before.
  w->HORNS.clear();
  for (int i = 0; i < kHornCount; ++i) w->HORNS.push_back(engine::audio_clip(horn_name(i), kHornLength));
  bind_buttons<W>(*w, std::to_array<ButtonBinding<W>>({{"/UI/CANVAS/GAME_UI/PP", &W::CHANGE_PP}}));
  // Closing only hides the window, so a lambda holding the window's reference does it without a
  // WEATHER_CONTROL method. The reference is looked up once, when the button is wired.
  if (engine::GameObject* close = engine::find_any("/UI/CANVAS/XP_WINDOW_UP/CLOSE"))
    if (auto* button = close->get_component<engine::Button>())
      button->on_click([window = node("/UI/CANVAS/XP_WINDOW_UP")] { show(window, false); });
  // The overheating gauge watches the truck's controller.
  if (engine::GameObject* watch = engine::find_any("/UI/CANVAS/PEREGREV"))
    if (auto* heat = watch->get_component<PEREGREV>())
      if (engine::GameObject* truck = engine::find_any("/KOVR_MAIN"))
        if (auto* car = truck->get_component<engine::VehicleController>())
          heat->currentCarController = car->ref_as<engine::VehicleController>();
}

// Initialising this constant is what registers both steps, so nothing has to call this code by
// name; the value itself carries no information. The separate order numbers let other contributors
// to the scene build their nodes before wire_looks searches for them.
const bool carrer_truck_looks = [] {
  engine::add_scene_contributor("CARRER", kLooksOrder, build_looks);
  engine::add_scene_contributor("CARRER", scene_order::kWiring, wire_looks);
  return true;
}();

}  // namespace
}  // namespace kovr
