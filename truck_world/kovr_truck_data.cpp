// The KOVR truck's builder: body, wheels with their tyre models and sprays, cab, centre of mass, sounds and exhaust from the truck table.
#include "truck_world/kovr_truck_data.h"

#include <array>

#include "platform/physics.h"
#include "platform/rendering.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/vtx_exhaust.h"
#include "truck_world/vtx_wheel_collider.h"

namespace kovr {
namespace {

// Assembles a drivable truck from a parameter table: a root object with a Rigidbody, and child
// objects for the body box, centre of mass, cab, wheels, tyre models and exhaust. The controller
// is added before the wheels because the wheel loop writes each new collider into one of its
// slots. The sounds and the exhaust come last and also refer to that controller. The caller gets
// the root object back.
struct WheelPlace {
  const char* name;
  float side;   // -1 left, 1 right
  float along;  // 1 front axle, -1 rear axle
  // The tyre models of a rear wheel, one per type: standard, all-terrain, high.
  std::array<const char*, 3> rear_models;
};

// The order must match the slots array in build_kovr_truck, which is paired with this table by
// index; swapping two rows would give the controller the wrong wheels. Front rows leave
// rear_models null, which is fine because only rows with a negative along read it.
constexpr std::array<WheelPlace, 4> kWheels{{
    {"WHEEL_FL", -1, 1, {}},
    {"WHEEL_FR", 1, 1, {}},
    {"WHEEL_RL", -1, -1, {"STD_WHEELS", "VEZD_WHEELS", "HIGH_WHEELS"}},
    {"WHEEL_RR", 1, -1, {"STD_WHEELS2", "VEZD_WHEELS2", "HIGH_WHEELS2"}},
}};

}  // namespace

engine::GameObject& build_kovr_truck(std::string name, const engine::Vec3& position, float heading,
                                     const KovrTruckParams& p, engine::GameObject* parent,
                                     const std::function<void(engine::GameObject&)>& before_controller) {
  engine::GameObject& truck = engine::create_object(std::move(name), parent);
  truck.transform().set_position_and_rotation(position, engine::Quat::euler(0, heading, 0));
  if (before_controller) before_controller(truck);
  auto& rb = truck.add_component<engine::Rigidbody>();
  rb.set_mass(p.mass);
  rb.set_angular_drag(0.05f);
  engine::GameObject& body = engine::create_object("BODY", &truck);
  // The box is centred on its object, so it is raised by half its height. With the default numbers
  // the centre is at 0.7 + 0.9 = 1.6 and the top at 2.5.
  body.transform().set_local_position({0, p.body_lift + p.body_size.y * 0.5f, 0});
  body.add_component<engine::BoxCollider>(p.body_size);

  engine::GameObject& com = engine::create_object("COM", &truck);
  com.transform().set_local_position(p.center_of_mass);
  engine::GameObject& cab = engine::create_object("CAB", &truck);
  cab.transform().set_local_position({0, 2.2f, 2.4f});
  engine::GameObject& rul = engine::create_object("RUL", &cab);
  rul.transform().set_local_position({-0.5f, 0.1f, 0.4f});

  auto& c = truck.add_component<VTX_CarControllerV3>();
  c.engineTorque = p.engine_torque;
  c.brake = p.brake;
  c.maxspeed = p.maxspeed;
  c.steerAngle = p.steer_angle;
  c.COM = com.ref();
  c.SteeringWheel = rul.ref();
  // Pointers to the controller's own fields, in the order front left, front right, rear left, rear
  // right, as in kWheels.
  engine::Ref<engine::WheelCollider>* slots[] = {&c.FrontLeftWheelCollider, &c.FrontRightWheelCollider,
                                                 &c.RearLeftWheelCollider, &c.RearRightWheelCollider};
  for (std::size_t i = 0; i < kWheels.size(); ++i) {
    const WheelPlace& place = kWheels[i];
    // Track and wheelbase are full distances, so each wheel takes half. By default WHEEL_FL lands
    // at x -1.1, y 0.55 + 0.3 = 0.85 and z 2.3.
    const engine::Vec3 at{place.side * 0.5f * p.track, p.wheel_radius + p.suspension_distance,
                          place.along * 0.5f * p.wheelbase};
    engine::GameObject& w = engine::create_object(place.name, &truck);
    w.transform().set_local_position(at);
    auto& wc = w.add_component<VTX_WheelCollider>();
    wc.radius = p.wheel_radius;
    wc.mass = p.wheel_mass;
    wc.suspensionDistance = p.suspension_distance;
    wc.suspensionSpring.spring = p.spring;
    wc.suspensionSpring.damper = p.damper;
    wc.forceAppPointDistance = p.force_app_point_distance;
    wc.BACK_WHEELS = place.along < 0;
    if (wc.BACK_WHEELS) {
      // Same order as rear_models: standard, all-terrain, high. Index t ties a model's name to its
      // field.
      engine::Ref<engine::GameObject>* models[] = {&wc.wheelModel_STAND, &wc.wheelModel_VEZD, &wc.wheelModel_HIGH};
      for (std::size_t t = 0; t < place.rear_models.size(); ++t) {
        // The models are children of the truck, not of the wheel object, and all three stand at
        // the same spot.
        engine::GameObject& m = engine::create_object(place.rear_models[t], &truck);
        m.transform().set_local_position(at);
        // Only the standard model starts visible, or three tyres would overlap.
        if (t != 0) m.set_active(false);
        *models[t] = m.ref();
      }
      // Matches the one model left active above.
      wc.wheelModel = wc.wheelModel_STAND;
    } else {
      engine::GameObject& m = engine::create_object(std::string(place.name) + "_MODEL", &truck);
      m.transform().set_local_position(at);
      wc.wheelModel = m.ref();
    }
    engine::add_ground_sprays(wc);
    *slots[i] = wc.ref_as<engine::WheelCollider>();
  }
  engine::add_vehicle_sounds(c);

  engine::GameObject& pipe = engine::create_object("EXHAUST", &truck);
  pipe.transform().set_local_position({0.9f, 0.6f, -3.4f});
  auto& smoke = pipe.add_component<engine::ParticleSystem>();
  // The system plays from the start but with emission off, so no smoke appears until emission is
  // switched on.
  smoke.play_on_enable = true;
  smoke.emission_enabled = false;
  smoke.start_speed = 1;
  auto& exhaust = pipe.add_component<VTX_Exhaust>();
  exhaust.smoke = smoke.ref_as<engine::ParticleSystem>();
  engine::GameObject& haze = engine::create_object("HAZE", &pipe);
  haze.set_active(false);
  exhaust.HAZE = haze.ref();
  exhaust.carController = c.ref_as<engine::VehicleController>();
  return truck;
}

}  // namespace kovr
