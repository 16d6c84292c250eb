// Scene data of the HUD widgets in "CARRER": which messages time themselves, the cab phone, the hint zones and the gamepad panels.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/hint_.h"
#include "core/hud_widgets.h"
#include "core/joystick_menu_control.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/truck_placement_data.h"

namespace kovr {
namespace {

using enum NodeKind;

constexpr auto kHudWidgetNodes = std::to_array<SceneNode>({
    {.path = "/UI/CANVAS/RADAR_FLASH", .kind = Image, .active = false, .text = "flash_white"},
    {.path = "/KOVR_MAIN/CAB/PHONE"},
    {.path = "/KOVR_MAIN/CAB/PHONE/TIME"},
    {.path = "/KOVR_MAIN/CAB/PHONE/TEMPER"},
    {.path = "/KOVR_MAIN/CAB/PHONE/SPR"},
});

// A hint zone near a place the hint is about, ahead of a pose along its heading.
struct HintZone {
  std::string_view kind;
  const TruckPose* near;
  float ahead;  // metres
  float size;   // across and along
};
const std::array<HintZone, 10> kHintZones{{
    {"BENZIN", &kSpawnPoints[30], 70, 30},
    {"HOUSE", &kHomePose, -40, 30},
    {"WASH", &kSpawnPoints[2], 60, 25},
    {"BASE", &kSpawnPoints[4], 80, 40},
    {"CTO", &kSpawnPoints[7], 50, 25},
    {"OFFICE", &kSpawnPoints[11], 40, 25},
    {"COMPANY", &kSpawnPoints[15], 40, 30},
    {"SLEEP", &kSpawnPoints[20], 60, 30},
    {"BANDIT", &kSpawnPoints[25], 90, 40},
    {"PASSENGER", &kSpawnPoints[29], 30, 20},
}};

// The panels worked with the gamepad, their buttons in navigation order.
struct GamepadPanel {
  std::string_view panel;
  std::vector<std::string_view> buttons;
};
const std::array<GamepadPanel, 5> kGamepadPanels{{
    {"/PAUSE_UI/PAUSE_MAIN", {"RESUME", "RESTART", "SETTINGS", "SKILLS", "PHOTO", "QUIT"}},
    {"/PAUSE_UI/PAUSE_RESTART", {"YES", "NO"}},
    {"/PAUSE_UI/MENUQUIT", {"YES", "NO"}},
    {"/XP_WINDOW", {"CLOSE"}},
    {"/QUIT_RACE", {"CONTINUE"}},
}};

void build_hint_zones() {
  const TerrainLayout& L = kCarrerTerrain;
  for (const HintZone& z : kHintZones) {
    const engine::Quat facing = engine::Quat::euler(0, z.near->heading, 0);
    engine::Vec3 at = engine::Vec3{z.near->x, 0, z.near->z} + facing * engine::Vec3::forward() * z.ahead;
    at.y = L.base_y + carrer_terrain_data().height_at_local(at.x - L.origin_x, at.z - L.origin_z);
    auto& o = engine::create_object("HINT_" + std::string(z.kind));
    o.transform().set_position_and_rotation(at, facing);
    auto& volume = o.add_component<engine::BoxCollider>(engine::Vec3{z.size, 8, z.size}, engine::Vec3{0, 4, 0});
    volume.set_trigger(true);
    o.add_component<HINT_>().HINT_TYPE_ = std::string(z.kind);
  }
}

// The truck's own trigger volume, which zones in the world answer to.
void build_truck_trigger() {
  engine::GameObject* truck = object_at("/KOVR_MAIN");
  if (!truck) return;
  auto& t = engine::create_object("PLAYER_TRIGGER", truck);
  t.set_tag("Player2");
  t.add_component<engine::BoxCollider>(engine::Vec3{2.6f, 3, 8}, engine::Vec3{0, 1.5f, 0}).set_trigger(true);
}

void build_phone() {
  engine::GameObject* phone = object_at("/KOVR_MAIN/CAB/PHONE");
  if (!phone) return;
  for (const char* part : {"TIME", "TEMPER"})
    if (engine::GameObject* o = phone->find_child(part)) o->add_component<engine::Text3D>();
  if (engine::GameObject* o = phone->find_child("SPR")) o->add_component<engine::SpriteRenderer>().sprite = "phone_sun";
  auto& ui = phone->add_component<MOBILE_UI>();
  ui.TIME = node("/KOVR_MAIN/CAB/PHONE/TIME");
  ui.TEMPER = node("/KOVR_MAIN/CAB/PHONE/TEMPER");
  ui.SPR = node("/KOVR_MAIN/CAB/PHONE/SPR");
  ui.SUN = "phone_sun";
  ui.CLOUD = "phone_cloud";
  ui.RAIN = "phone_rain";
  phone->add_component<PHONE_SND>().SND = engine::audio_clip("phone_ring", 1.2f);
}

void build_hud_widgets() {
  build_nodes(kHudWidgetNodes);
  build_phone();
  build_truck_trigger();
}

// A message that times itself out; it hides early while a warning claims the screen.
AUTO_HIDE_MSG* auto_hide(std::string_view path) {
  auto* m = add_component_at<AUTO_HIDE_MSG>(path);
  if (!m) return nullptr;
  m->BENZ_LOW = node("/UI/CANVAS/BENZ_UI");
  m->SLEEP_LOW = node("/UI/CANVAS/SLEEP_UI");
  return m;
}

void wire_hud_widgets() {
  // The save icon outlasts the sleep warning; the respect meter pops in.
  if (AUTO_HIDE_MSG* save = auto_hide("/UI/CANVAS/SAVE_GAME_OBJ")) save->SAVE = true;
  if (AUTO_HIDE_MSG* respect = auto_hide("/UI/CANVAS/RESPECT_UI")) respect->game_object().add_component<UI_MSG_EFFECT>();
  add_component_at<HIDE_MESSAGE>("/PAUSE_UI/PHOTO_MODE2/SHOT_MESSAGE");
  add_component_at<radar_effect>("/UI/CANVAS/RADAR_FLASH");
  // The driver-status dialog keeps the stop key from being pressed under it.
  // It may come up with the ignition panel open, which must stay: nothing
  // would bring it back, so this one hides no panel.
  if (auto* hide = add_component_at<HIDE_ENGINE>("/UI/CANVAS/DRIVER_STATUS_UI"))
    hide->STOP_KEY = node("/UI/CANVAS/GAME_UI/UI_CANVAS2/STOP_KEY");
  for (const GamepadPanel& p : kGamepadPanels) {
    auto* nav = add_component_at<JOYSTICK_MENU_CONTROL>(p.panel);
    if (!nav) continue;
    for (std::string_view b : p.buttons) nav->BUTTONS.push_back(node(std::string(p.panel) + "/" + std::string(b)));
  }
}

const bool carrer_hud_widgets = [] {
  engine::add_scene_contributor("CARRER", scene_order::kWorld + 5, build_hint_zones);
  engine::add_scene_contributor("CARRER", scene_order::kHud + 8, build_hud_widgets);
  engine::add_scene_contributor("CARRER", scene_order::kWiring, wire_hud_widgets);
  return true;
}();

}  // namespace
}  // namespace kovr
