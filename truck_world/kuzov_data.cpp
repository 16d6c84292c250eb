// Scene data of the truck's bodies and trailers: the body mount, the five rear configurations, the rear lights and the HUD mark.
#include <array>
#include <span>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/vehicle.h"
#include "truck_world/kovr_truck_data.h"
#include "truck_world/kuzov_select.h"

namespace kovr {
namespace {

// A jointed body's frame: origin at the coupling, +x running back along the
// trailer, y up, z across. Boxes are (length, height, width) about a centre.
struct BodyBox {
  engine::Vec3 size;
  engine::Vec3 center;
};

struct JointedBody {
  const char* name;
  const BodyRestPose* rest;
  float mass;
  std::span<const BodyBox> boxes;
  float tank_radius;          // > 0: a tank along x over the boxes
  float tank_length;
  engine::Vec3 tank_center;
  float axle;                 // the rear axle, metres behind the coupling
  float half_track;
};

constexpr std::array<BodyBox, 1> kLongBodyBoxes{{{{9.0f, 2.8f, 2.5f}, {4.0f, 0.9f, 0}}}};
constexpr std::array<BodyBox, 1> kTankerBoxes{{{{8.6f, 0.3f, 1.8f}, {4.3f, -0.55f, 0}}}};
constexpr std::array<BodyBox, 2> kLowLoaderBoxes{{
    {{1.6f, 0.6f, 1.4f}, {0.4f, -0.2f, 0}},     // gooseneck over the coupling
    {{9.4f, 0.35f, 2.6f}, {5.5f, -0.55f, 0}},   // low deck
}};

const std::array<JointedBody, 3> kJointedBodies{{
    {"LONG_KUZOV", &kLongBodyRest, 3000.0f, kLongBodyBoxes, 0, 0, {}, 7.0f, 1.0f},
    {"TANKER", &kTrailerRest, 3500.0f, kTankerBoxes, 1.1f, 8.8f, {4.3f, 0.6f, 0}, 7.2f, 1.0f},
    {"TRAL", &kTrailerRest, 2500.0f, kLowLoaderBoxes, 0, 0, {}, 8.8f, 1.1f},
}};

// Where the coupling sits on the truck, above the rear axle's front.
constexpr engine::Vec3 kCoupling{0, 1.6f, -1.6f};
// The mount turns the rest poses' 93.7 degrees into a body running straight back.
constexpr float kMountYaw = -3.7f;

// A wheel rolls along its own forward; the body's frame runs along x.
constexpr float kWheelYaw = -90.0f;

constexpr float kTrailerSpring = 90000.0f;
constexpr float kTrailerDamper = 9000.0f;

struct RearLight {
  const char* name;
  float side;
};
constexpr std::array<RearLight, 2> kRearLights{{{"REAR_LIGHT_L", -1}, {"REAR_LIGHT_R", 1}}};

engine::GameObject& build_jointed(const JointedBody& b, engine::GameObject& mount) {
  const KovrTruckParams& t = kKovrTruck;
  engine::GameObject& o = engine::create_object(b.name, &mount);
  o.transform().set_local_position(b.rest->position);
  o.transform().set_local_rotation(engine::Quat::euler(0, b.rest->yaw, 0));
  auto& rb = o.add_component<engine::Rigidbody>();
  rb.set_mass(b.mass);
  for (const BodyBox& box : b.boxes) o.add_component<engine::BoxCollider>(box.size, box.center);
  if (b.tank_radius > 0) {
    auto& tank = o.add_component<engine::CapsuleCollider>(b.tank_radius, b.tank_length, 0);
    tank.set_center(b.tank_center);
  }
  // Wheel centres at the truck's own wheel height, so the trailer stands level.
  const float wheel_y = t.wheel_radius + t.suspension_distance - kCoupling.y;
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject& w = engine::create_object(side < 0 ? "WHEEL_L" : "WHEEL_R", &o);
    w.transform().set_local_position({b.axle, wheel_y, side * b.half_track});
    w.transform().set_local_rotation(engine::Quat::euler(0, kWheelYaw, 0));
    auto& wc = w.add_component<engine::WheelCollider>();
    wc.radius = t.wheel_radius;
    wc.mass = t.wheel_mass;
    wc.suspensionDistance = t.suspension_distance;
    wc.suspensionSpring.spring = kTrailerSpring;
    wc.suspensionSpring.damper = kTrailerDamper;
    wc.forceAppPointDistance = t.force_app_point_distance;
  }
  auto& joint = o.add_component<engine::ConfigurableJoint>();
  joint.set_anchor({});
  o.set_active(false);
  return o;
}

engine::GameObject& build_dressing(const char* name, engine::GameObject& truck) {
  engine::GameObject& o = engine::create_object(name, &truck);
  o.set_active(false);
  return o;
}

// The HUD mark joins the truck HUD, so it is built after core's HUD.
constexpr int kBodyHudOrder = scene_order::kHud + 6;
constexpr auto kBodyHudNodes = std::to_array<SceneNode>({
    {.path = "/UI/CANVAS/GAME_UI/KUZOV_UI", .kind = NodeKind::Image, .active = false, .text = "body_fitted"},
});

const bool body_hud = [] {
  engine::add_scene_contributor("CARRER", kBodyHudOrder, [] { build_nodes(kBodyHudNodes); });
  engine::add_scene_contributor("CARRER", scene_order::kWiring, [] {
    if (auto* selector = component_at<KUZOV_SELECT>("/KOVR_MAIN")) selector->KUZOV_UI = node(kBodyHudNodes[0].path);
  });
  return true;
}();

}  // namespace

void build_truck_bodies(engine::GameObject& truck) {
  const KovrTruckParams& t = kKovrTruck;
  auto* truck_body = truck.get_component<engine::Rigidbody>();
  auto& selector = truck.add_component<KUZOV_SELECT>();
  selector.KOVR_MAIN = truck_body->ref_as<engine::Rigidbody>();

  for (const RearLight& l : kRearLights) {
    engine::GameObject& o = engine::create_object(l.name, &truck);
    o.transform().set_local_position({l.side * 0.9f, t.body_lift + 0.4f, -0.5f * t.body_size.z});
    auto& light = o.add_component<engine::Light>();
    light.color = {1, 0.1f, 0.1f, 1};
    light.range = 4;
    selector.LIGHTS_KOVR.push_back(o.ref());
  }

  selector.NO_KUZOV = build_dressing("NO_KUZOV", truck).ref();
  engine::GameObject& short_body = build_dressing("SHORT_KUZOV", truck);
  // Part of the truck's own body: it has no joint and no mass of its own.
  const float deck = t.body_lift + t.body_size.y;
  short_body.add_component<engine::BoxCollider>(engine::Vec3{2.5f, 1.4f, 3.4f}, engine::Vec3{0, deck + 0.7f, -1.8f});
  selector.SHORT_KUZOV = short_body.ref();

  // Placed so that the long body's rest pose lands its coupling on the truck's.
  engine::GameObject& mount = engine::create_object("KUZOV_MOUNT", &truck);
  const engine::Quat mount_turn = engine::Quat::euler(0, kMountYaw, 0);
  mount.transform().set_local_rotation(mount_turn);
  mount.transform().set_local_position(kCoupling - mount_turn * kLongBodyRest.position);
  engine::Ref<engine::GameObject>* slots[] = {&selector.LONG_KUZOV, &selector.TANKER, &selector.TRAL};
  for (std::size_t i = 0; i < kJointedBodies.size(); ++i)
    *slots[i] = build_jointed(kJointedBodies[i], mount).ref();
}

}  // namespace kovr
