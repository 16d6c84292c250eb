// Scene data of the car washes in "CARRER": the city bay and the port-road bay with their doors, bay trigger, wash zone and machinery, and the shared wash menu.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "services_garage/service_spots.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "services_garage/barrier_control.h"
#include "services_garage/barrier_data.h"
#include "services_garage/service_point.h"
#include "services_garage/wash_cam_trigger.h"
#include "services_garage/wash_control.h"
#include "services_garage/wash_service.h"
#include "services_garage/wash_service_.h"
#include "truck_world/carrer_terrain.h"

namespace kovr {
namespace {

using enum NodeKind;
constexpr std::string_view kStopEngine = "/UI/CANVAS/STOP_ENGINE_WASH";
constexpr std::string_view kMenu = "/UI/CANVAS/WASH_UI";

// The whole menu starts inactive, and PROGRESS is inactive on its own as well, so opening the menu
// shows OPTIONS first. QUIT and VIEW are siblings of OPTIONS, not its children, so they stay on
// screen when OPTIONS is hidden.
constexpr auto kMenuNodes = std::to_array<SceneNode>({
    {.path = kStopEngine, .kind = Button, .active = false},
    {.path = kMenu, .kind = Image, .active = false, .text = "wash_panel"},
    {.path = "/UI/CANVAS/WASH_UI/OPTIONS", .kind = Image, .text = "wash_options"},
    {.path = "/UI/CANVAS/WASH_UI/OPTIONS/WELCOME_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/WASH_UI/OPTIONS/PLAYER_MONEY", .kind = Text},
    {.path = "/UI/CANVAS/WASH_UI/OPTIONS/MAIN_WASH", .kind = Toggle},
    {.path = "/UI/CANVAS/WASH_UI/OPTIONS/CORROSION", .kind = Toggle},
    {.path = "/UI/CANVAS/WASH_UI/OPTIONS/ANTI_DIRT", .kind = Toggle},
    {.path = "/UI/CANVAS/WASH_UI/OPTIONS/ITOGO", .kind = Text},
    {.path = "/UI/CANVAS/WASH_UI/OPTIONS/START", .kind = Button},
    {.path = "/UI/CANVAS/WASH_UI/QUIT", .kind = Button},
    {.path = "/UI/CANVAS/WASH_UI/PROGRESS", .kind = Image, .active = false, .text = "wash_progress"},
    {.path = "/UI/CANVAS/WASH_UI/PROGRESS/PROGRESS_", .kind = Image, .text = "wash_progress_bar"},
    {.path = "/UI/CANVAS/WASH_UI/VIEW", .kind = Button},
});

using MenuReference = NodeReference<WASH_SERVICE_>;
// Mind the names: in this class THIS_UI is the options page and WASH_UI only the progress page. In
// WASH_SERVICE, set up by build_bay, WASH_UI is the entire menu.
constexpr auto kMenuReferences = std::to_array<MenuReference>({
    {&WASH_SERVICE_::THIS_UI, "/UI/CANVAS/WASH_UI/OPTIONS"},
    {&WASH_SERVICE_::WASH_UI, "/UI/CANVAS/WASH_UI/PROGRESS"},
    {&WASH_SERVICE_::START, "/UI/CANVAS/WASH_UI/OPTIONS/START"},
    {&WASH_SERVICE_::MAIN_WASH, "/UI/CANVAS/WASH_UI/OPTIONS/MAIN_WASH"},
    {&WASH_SERVICE_::CORROSION, "/UI/CANVAS/WASH_UI/OPTIONS/CORROSION"},
    {&WASH_SERVICE_::ANTI_DIRT, "/UI/CANVAS/WASH_UI/OPTIONS/ANTI_DIRT"},
    {&WASH_SERVICE_::WELCOME_TEXT, "/UI/CANVAS/WASH_UI/OPTIONS/WELCOME_TEXT"},
    {&WASH_SERVICE_::PLAYER_MONEY, "/UI/CANVAS/WASH_UI/OPTIONS/PLAYER_MONEY"},
    {&WASH_SERVICE_::ITOGO, "/UI/CANVAS/WASH_UI/OPTIONS/ITOGO"},
    {&WASH_SERVICE_::PROGRESS_, "/UI/CANVAS/WASH_UI/PROGRESS/PROGRESS_"},
    {&WASH_SERVICE_::CAMERA, "/Main Camera"},
    {&WASH_SERVICE_::PLAYER, kServiceTruck},
});

using MenuBinding = ButtonBinding<WASH_SERVICE_>;
// These two act on the single WASH_SERVICE_ that sits on the menu object, so they can be bound
// directly to that instance.
constexpr auto kMenuButtons = std::to_array<MenuBinding>({
    {"/UI/CANVAS/WASH_UI/OPTIONS/START", &WASH_SERVICE_::Start_WASH},
    {"/UI/CANVAS/WASH_UI/VIEW", &WASH_SERVICE_::CHANGE_VIEW},
});

using ZoneBinding = ButtonBinding<WASH_SERVICE>;
// QUIT belongs to the zone's class, of which there is one object per bay, so it is bound through
// bind_to_serving instead of to a fixed instance.
constexpr auto kZoneButtons = std::to_array<ZoneBinding>({
    {"/UI/CANVAS/WASH_UI/QUIT", &WASH_SERVICE::QUIT_},
});

// A bay: the wash zone at its middle, the truck facing `yaw` as the bay's
// held pose has it; the entry door behind, the exit door ahead.
struct Bay {
  std::string_view name;
  WashBay pose;
  float x;  // along the bay's road; z and the heading come from the pose
  bool city;
};
// Only x is set here. Moving a bay across its road or turning it means changing its wash_bay_pose,
// which also supplies the z reported by add_car_wash_spots.
constexpr auto kBays = std::to_array<Bay>({
    {"WASH_CITY", WashBay::City, 1827.0f, true},
    {"WASH_PORT_ROAD", WashBay::OtherSummer, 1274.0f, false},
});

// The doors stand at -11 and +11, 22 metres apart. The trigger box is 30 long and reaches 15 each
// way, so it extends 4 metres beyond either door.
constexpr float kDoorFromMiddle = 11;   // metres along the bay
constexpr engine::Vec3 kBaySize{9, 6, 30};
constexpr float kRollerSpin = 240;      // degrees per second

// Builds the parts that wash_control drives and leaves them switched off. Its on_fixed_update
// turns them on and off with WASH_START_, so nothing here starts a wash.
void build_machinery(engine::GameObject& bay) {
  engine::GameObject& machine = engine::create_object("MACHINE", &bay);
  auto& control = machine.add_component<wash_control>();
  engine::GameObject& spray = engine::create_object("PARTICLES", &machine);
  spray.add_component<engine::ParticleSystem>().play_on_enable = true;
  // Together with play_on_enable this makes activation the switch: the spray begins when
  // wash_control shows the object.
  spray.set_active(false);
  control.PARTICLES = spray.ref();
  const std::pair<const char*, engine::Vec3> rollers[] = {
      {"ROL1", {-3.2f, 2, 0}}, {"ROL2", {3.2f, 2, 0}}, {"ROL3", {0, 1, 0}}};
  // Same order as the rollers above; the shared index i is what puts a roller into its own member.
  engine::Ref<engine::GameObject>* refs[] = {&control.ROL1, &control.ROL2, &control.ROL3};
  for (std::size_t i = 0; i < 3; ++i) {
    engine::GameObject& r = engine::create_object(rollers[i].first, &machine);
    r.transform().set_local_position(rollers[i].second);
    auto& spin = r.add_component<WASH_ROLLER_SPIN>();
    spin.degrees_per_second = kRollerSpin;
    // Index 2 is ROL3, the top roller, which lies across the bay and turns about x. The two side
    // rollers stand upright and turn about y.
    spin.axis = i == 2 ? engine::Vec3{1, 0, 0} : engine::Vec3{0, 1, 0};
    spin.set_enabled(false);
    r.add_component<engine::Renderer>();
    *refs[i] = r.ref();
  }
  // Valid only after the loop, which fills control.ROL3.
  engine::GameObject& top = *control.ROL3;
  top.transform().set_local_position({0, 1, 0});
  // The roller needs a solid collider, because wah_roll_y learns of the roof through collision
  // callbacks; a trigger would not raise them.
  top.add_component<engine::BoxCollider>(engine::Vec3{7, 0.6f, 0.6f}, engine::Vec3{});
  // Disabled so that the roller does not sink before a wash; enabling it also resets its descent
  // speed through on_enable.
  top.add_component<wah_roll_y>().set_enabled(false);
  // Sits above the cab height when the wash stops.
  top.transform().set_local_position({0, 4.5f, 0});
  // ROLL carries both the frame's animation and the looping hum. The sound is not played here:
  // wash_control starts and stops it with the wash.
  engine::GameObject& frame = engine::create_object("ROLL", &machine);
  frame.add_component<engine::Animator>().set_enabled(false);
  auto& hum = frame.add_component<engine::AudioSource>();
  hum.clip = engine::audio_clip("wash_rollers", 3.0f);
  hum.loop = true;
  control.ROLL = frame.ref();
}

// The ground height is sampled once, at the bay's middle, and used for the bay and its zone. The
// doors are given as offsets along the bay, while the zone is given by world position and yaw.
void build_bay(engine::GameObject& root, const Bay& b) {
  const WashBayPose& pose = wash_bay_pose(b.pose);
  const float ground = carrer_ground_at(b.x, pose.z);
  engine::GameObject& bay = engine::create_object(std::string(b.name), &root);
  bay.transform().set_position_and_rotation({b.x, ground, pose.z}, engine::Quat::euler(0, pose.yaw, 0));

  engine::GameObject& inside = engine::create_object("WASH_CAM_TRIGGER", &bay);
  // The box is centred at half its height, 3 of 6 metres, so its lower face lies on the bay's
  // ground.
  inside.add_component<engine::BoxCollider>(kBaySize, engine::Vec3{0, kBaySize.y * 0.5f, 0}).set_trigger(true);
  auto& trigger = inside.add_component<WASH_CAM_TRIGGER>();
  engine::GameObject& interior = engine::create_object("INTERIER", &bay);
  interior.add_component<engine::Renderer>();
  // Hidden until WASH_CAM_TRIGGER shows it for the truck.
  interior.set_active(false);
  trigger.INTERIER = interior.ref();

  const ServicePlace zone{"WASH_ZONE", {b.x, ground, pose.z}, pose.yaw, {8, 4, 10}};
  WASH_SERVICE& wash = build_service_point<WASH_SERVICE>(bay, zone, kStopEngine);
  wash.WASH_CITY = b.city;
  wash.WASH_UI = node(kMenu);
  wash.PLAYER = node(kServiceTruck);
  wash.CAMERA = node("/Main Camera");

  build_barrier(bay, BarrierPlace{"ENTRY_DOOR", {0, 0, -kDoorFromMiddle}, BarrierKind::WashEntry});
  build_barrier(bay, BarrierPlace{"EXIT_DOOR", {0, 0, kDoorFromMiddle}, BarrierKind::WashExit});
  build_machinery(bay);
}

// The menu comes first, since the bays look up its node. A single WASH_SERVICE_ on it serves both
// bays, which differ in their own WASH_SERVICE objects.
void build_car_washes() {
  build_nodes(kMenuNodes);
  engine::GameObject* menu_object = object_at(kMenu);
  // Without the menu object no bay is built and no button is bound.
  if (!menu_object) return;
  auto& menu = menu_object->add_component<WASH_SERVICE_>();
  wire_references(menu, std::span<const MenuReference>(kMenuReferences));
  menu.RUST_KUZOV = engine::material_asset("RUST_KUZOV");
  menu.DIRT_MAT_KUZOV = engine::material_asset("DIRT_MAT_KUZOV");
  menu.DIRT_MAT_KOVR = engine::material_asset("DIRT_MAT_KOVR");
  menu.DIRT_MAT_WHEEL = engine::material_asset("DIRT_MAT_WHEEL");
  menu.STEKLO = engine::material_asset("STEKLO_DIRT");
  bind_buttons(menu, std::span<const MenuBinding>(kMenuButtons));

  engine::GameObject& root = engine::create_object("CAR_WASHES");
  for (const Bay& b : kBays) build_bay(root, b);
  bind_stop_engine(kStopEngine, WASH_SERVICE::kMember);
  bind_to_serving(std::span<const ZoneBinding>(kZoneButtons));
}

// The initializer registers the builder before the scene is built; the constant's value itself is
// not read here.
const bool car_wash_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices, build_car_washes);
  return true;
}();

}  // namespace

// The spot is the bay's middle, taken straight from table and pose, with no shift to a roadside as
// for the rest stops.
void add_car_wash_spots(std::vector<GroundStop>& out) {
  for (const Bay& b : kBays) out.push_back({b.x, wash_bay_pose(b.pose).z});
}
}  // namespace kovr
