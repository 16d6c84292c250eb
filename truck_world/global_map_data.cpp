// Scene data of the world map in "CARRER": its buttons and panels, the map-only objects, the water and road stand-ins and the destination point's template.
#include <array>
#include <string>

#include "core/joystick_menu_control.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/waypoints.h"
#include "truck_world/global_map.h"
#include "truck_world/waypoint_widgets.h"

namespace kovr {
namespace {

using enum NodeKind;

// The starting states match what CLOSE_MAP leaves behind: map-only objects hidden, the driving
// view's water and the open button shown. FOR_MAP_PLAYER carries the tag by which SHOW finds the
// objects to turn flat.
constexpr auto kMapNodes = std::to_array<SceneNode>({
    {.path = "/UI/CANVAS/OPEN_MAP_", .kind = Button},
    {.path = "/UI/CANVAS/EVENT_UI"},
    {.path = "/MAP_UI", .kind = Canvas},
    {.path = "/MAP_UI/WAT_MAP", .kind = Image, .active = false, .text = "map_wait"},
    {.path = "/MAP_UI/CLOSE_MAP_", .kind = Button, .active = false},
    {.path = "/MAP_UI/MAP_NAV", .active = false},
    {.path = "/MAP_UI/MAP_NAV/LEFT_", .kind = Button},
    {.path = "/MAP_UI/MAP_NAV/RIGHT_", .kind = Button},
    {.path = "/MAP_UI/MAP_NAV/UP_", .kind = Button},
    {.path = "/MAP_UI/MAP_NAV/DOWN_", .kind = Button},
    {.path = "/MAP_UI/MAP_NAV/FIND_ME", .kind = Button},
    {.path = "/MAP_UI/MAP_NAV/MAKE_POINT", .kind = Button},
    {.path = "/MAP_UI/MAP_NAV/DEL_POINT", .kind = Button},
    {.path = "/GLOBAL_MAP"},
    {.path = "/GLOBAL_MAP/FOG", .active = false},
    {.path = "/GLOBAL_MAP/WATER_BACK", .active = false},
    {.path = "/GLOBAL_MAP/WATER_MAIN"},
    {.path = "/GLOBAL_MAP/WATER_BACK2"},
    {.path = "/GLOBAL_MAP/GLOBALMAP_OBJ", .active = false},
    {.path = "/GLOBAL_MAP/GLOBALMAP_SNOW_OBJ", .active = false},
    {.path = "/KOVR_MAIN/FOR_MAP_PLAYER", .active = false, .tag = "MAP_OBJ"},
    {.path = "/KOVR_MAIN/FOR_MAP_PLAYER2", .active = false},
    {.path = "/WAYPOINT_UI", .kind = Canvas},
    {.path = "/WAYPOINT_SETTINGS"},
});

// The paths repeat those in kMapNodes and have to change together with them, or a button loses its
// action.
constexpr auto kMapButtons = std::to_array<ButtonBinding<GLOBAL_MAP>>({
    {"/UI/CANVAS/OPEN_MAP_", &GLOBAL_MAP::SHOW_MAP},
    {"/MAP_UI/CLOSE_MAP_", &GLOBAL_MAP::CLOSE_MAP},
    {"/MAP_UI/MAP_NAV/LEFT_", &GLOBAL_MAP::LEFT_},
    {"/MAP_UI/MAP_NAV/RIGHT_", &GLOBAL_MAP::RIGHT_},
    {"/MAP_UI/MAP_NAV/UP_", &GLOBAL_MAP::UP_},
    {"/MAP_UI/MAP_NAV/DOWN_", &GLOBAL_MAP::DOWN_},
    {"/MAP_UI/MAP_NAV/FIND_ME", &GLOBAL_MAP::FIND_ME},
    {"/MAP_UI/MAP_NAV/MAKE_POINT", &GLOBAL_MAP::CREATE_POITNS},
    {"/MAP_UI/MAP_NAV/DEL_POINT", &GLOBAL_MAP::DELETE_POITNS},
});

constexpr float kPointRadius = 12;  // a truck's length either side of the mark
constexpr int kMapLayer = 9;        // objects only the map's view shows

// One marker: its icon and distance text, and the label where it has one.
template <class W>
W& build_widget(const char* name, engine::GameObject& layer, engine::Waypoint& waypoint, bool with_label) {
  engine::GameObject& root = engine::create_object(name, &layer);
  auto& widget = root.add_component<W>();
  engine::GameObject& icon = engine::create_object("ICON", &root);
  icon.add_component<engine::Image>().sprite = "waypoint_icon";
  widget.m_Icon = icon.ref();
  // This is an ordinary if, so a widget type needs an m_Label member even when it is built without
  // a label.
  if (with_label) {
    engine::GameObject& label = engine::create_object("LABEL", &root);
    label.add_component<engine::Text>();
    widget.m_Label = label.ref();
  }
  engine::GameObject& distance = engine::create_object("DISTANCE", &root);
  distance.add_component<engine::Text>();
  widget.m_Distance = distance.ref();
  // Init comes after the icon, label and distance references are filled in, so the widget is
  // complete when it receives its waypoint.
  widget.Init(waypoint);
  return widget;
}

// The destination's two markers on the HUD's waypoint layer.
void build_point_widgets(engine::Waypoint& waypoint) {
  engine::GameObject* layer = engine::find_path("/WAYPOINT_UI");
  // Without the layer the point still works as a mark and a trigger; it just has no HUD markers.
  if (!layer) return;
  build_widget<OnScreenWidget>("POINT_ON_SCREEN", *layer, waypoint, true);
  auto& off = build_widget<OffScreenWidget>("POINT_OFF_SCREEN", *layer, waypoint, false);
  // Only the off-screen marker gets an arrow. It is added after build_widget returns, because the
  // shared builder knows nothing of it.
  engine::GameObject& arrow = engine::create_object("ARROW", &off.game_object());
  auto& texture = arrow.add_component<RotatableGUITexture>();
  texture.m_Texture = "waypoint_arrow";
  off.m_Arrow = texture.ref_as<RotatableGUITexture>();
}

// The destination: a root tagged "POINT_FINISH", its mark "POINT_POS" and the trigger that removes it.
engine::GameObject& build_point(engine::GameObject* parent) {
  // Called through the template registered below, whenever place_point instantiates
  // "POINT_FINISH". The tag and the child's name are part of the contract: deletion and the map
  // picture search by the tag, and place_point looks for "POINT_POS".
  engine::GameObject& root = engine::create_object("POINT", parent);
  root.set_tag("POINT_FINISH");
  engine::GameObject& pos = engine::create_object("POINT_POS", &root);
  pos.add_component<engine::SpriteRenderer>().sprite = "map_point";
  // Sits on the mark, not on the root, so the markers follow the position place_point gives the
  // mark. Its label and colours are set before the widgets receive it.
  auto& waypoint = pos.add_component<engine::Waypoint>();
  waypoint.label = "Destination";
  waypoint.icon_tint = {1.0f, 0.25f, 0.2f, 1.0f};
  waypoint.font_color = {1, 1, 1, 1};
  build_point_widgets(waypoint);
  auto& trigger = root.add_component<engine::SphereCollider>(kPointRadius);
  // As a trigger it reports the truck driving in without stopping it.
  trigger.set_trigger(true);
  // BASE points at the root, so POINT_FINISH destroys the whole point and not just its own
  // component.
  root.add_component<POINT_FINISH>().BASE = root.ref();
  return root;
}

void build_world_map() {
  // Without the truck or the main canvas nothing is built, not even the template, since the map's
  // nodes hang below both.
  if (!object_at("/KOVR_MAIN") || !object_at("/UI/CANVAS")) return;
  build_nodes(kMapNodes);
  // The name has to equal GLOBAL_MAP::PREFAB_POINT, which is what place_point instantiates.
  engine::register_template("POINT_FINISH", build_point);
  auto* map = add_component_at<GLOBAL_MAP>("/GLOBAL_MAP");
  if (!map) return;
  map->NAVI_MAP = std::make_shared<engine::Material>("NAVI_MAP");
  // PLAYER and KOVR are the same object here: PLAYER is read for the truck's position and engine,
  // KOVR for the spot the camera returns to.
  map->PLAYER = node("/KOVR_MAIN");
  map->KOVR = node("/KOVR_MAIN");
  // The map has no camera of its own; panning moves the main camera's object.
  map->CAMERA = node("/Main Camera");
  map->ENGINE_RUN = node("/UI/CANVAS/ENGINE_RUN");
  map->PLAYER_UI = node("/UI/CANVAS/GAME_UI");
  map->EVENT_UI = node("/UI/CANVAS/EVENT_UI");
  map->BRAKE_BUTTON = node("/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button");
  map->OPEN_MAP_ = node("/UI/CANVAS/OPEN_MAP_");
  map->CLOSE_MAP_ = node("/MAP_UI/CLOSE_MAP_");
  map->WAT_MAP = node("/MAP_UI/WAT_MAP");
  map->MAP_NAV = node("/MAP_UI/MAP_NAV");
  map->MAKE_POINT = node("/MAP_UI/MAP_NAV/MAKE_POINT");
  map->DEL_POINT = node("/MAP_UI/MAP_NAV/DEL_POINT");
  map->FOG = node("/GLOBAL_MAP/FOG");
  map->FOR_MAP_PLAYER = node("/KOVR_MAIN/FOR_MAP_PLAYER");
  map->FOR_MAP_PLAYER2 = node("/KOVR_MAIN/FOR_MAP_PLAYER2");
  map->WATER_BACK = node("/GLOBAL_MAP/WATER_BACK");
  map->WATER_MAIN = node("/GLOBAL_MAP/WATER_MAIN");
  map->WATER_BACK2 = node("/GLOBAL_MAP/WATER_BACK2");
  map->GLOBALMAP_OBJ = node("/GLOBAL_MAP/GLOBALMAP_OBJ");
  map->GLOBALMAP_SNOW_OBJ = node("/GLOBAL_MAP/GLOBALMAP_SNOW_OBJ");
  // 1 << 9 is 512, so the driving mask has every bit but that one set and hides the map's layer.
  // The map's mask of -1 has all bits set and shows it.
  map->Layer_ORG = ~(1 << kMapLayer);
  map->Layer_MOD = -1;
  // Applied now as well, because CLOSE_MAP would set it only after the map had been opened once.
  if (engine::Camera* cam = engine::main_camera()) cam->culling_mask = map->Layer_ORG;
  if (auto* settings = add_component_at<engine::WaypointSettings>("/WAYPOINT_SETTINGS")) {
    settings->player = node("/KOVR_MAIN");
    settings->camera = node("/Main Camera");
    settings->off_screen_style = engine::OffScreenStyle::Clamp;
  }
  // A gamepad's stick clicks the step buttons: left, right, up, down.
  if (auto* pad = add_component_at<JOYSTICK_MENU_CONTROL>("/MAP_UI/MAP_NAV")) {
    pad->GLOBAL_MAP_CONTROL = true;
    for (const char* b : {"LEFT_", "RIGHT_", "UP_", "DOWN_"}) pad->GL_BUTTONS.push_back(node(std::string("/MAP_UI/MAP_NAV/") + b));
  }
  // The span is spelled out because deducing a template argument does not convert an array to a
  // span.
  bind_buttons(*map, std::span<const ButtonBinding<GLOBAL_MAP>>(kMapButtons));
}

// Registered at scene_order::kServices when the program initialises its statics; the build itself
// waits for the "CARRER" scene.
const bool carrer_world_map_scene = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_world_map);
  return true;
}();

}  // namespace
}  // namespace kovr
