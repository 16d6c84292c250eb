// The physics test scene and the plain test vehicle (with its sounds and sprays): ground, the truck "KOVR_MAIN", a crate and a trigger zone.
#include "platform/physics.h"
#include "platform/vehicle.h"

namespace engine {

// Assembles a drivable test truck and registers a small scene around it. build_test_vehicle makes
// the rigidbody root, a raised body box, the controller and four wheels, each stored in its
// controller slot, and adds the sounds once the wheels are in place. The scene's contributor lays
// the ground first, then calls it for the truck and hands the truck's controller to the camera.
// Registration runs during static initialization.
GameObject& build_test_vehicle(std::string name, const Vec3& position, const TestVehicleParams& params, GameObject* parent) {
  GameObject& car = create_object(std::move(name), parent);
  car.transform().set_position(position);
  auto& rb = car.add_component<Rigidbody>();
  rb.set_mass(params.mass);
  rb.set_center_of_mass(params.center_of_mass);
  rb.set_angular_drag(0.05f);
  GameObject& body = create_object("BODY", &car);
  // Half the box's height is added, so its underside sits body_lift above the root.
  body.transform().set_local_position({0, params.body_lift + params.body_size.y * 0.5f, 0});
  body.add_component<BoxCollider>(params.body_size);
  auto& controller = car.add_component<VehicleController>();
  controller.engineTorque = params.engine_torque;
  controller.brake = params.brake;
  controller.maxspeed = params.maxspeed;
  // names and slots share one order, which the loop also turns into positions: i = 3 is rear
  // right, at x = +track / 2 and z = -wheelbase / 2.
  const char* names[4] = {"WHEEL_FL", "WHEEL_FR", "WHEEL_RL", "WHEEL_RR"};
  Ref<WheelCollider>* slots[4] = {&controller.FrontLeftWheelCollider, &controller.FrontRightWheelCollider,
                                  &controller.RearLeftWheelCollider, &controller.RearRightWheelCollider};
  for (int i = 0; i < 4; ++i) {
    float x = (i % 2 == 0 ? -0.5f : 0.5f) * params.track;
    float z = (i < 2 ? 0.5f : -0.5f) * params.wheelbase;
    GameObject& w = create_object(names[i], &car);
    // Let down by the full suspension distance, the wheel's lowest point is level with the root.
    w.transform().set_local_position({x, params.wheel_radius + params.suspension_distance, z});
    auto& wc = w.add_component<WheelCollider>();
    wc.radius = params.wheel_radius;
    wc.mass = 60;
    wc.suspensionDistance = params.suspension_distance;
    wc.suspensionSpring.spring = params.spring;
    wc.suspensionSpring.damper = params.damper;
    add_ground_sprays(wc);
    *slots[i] = wc.ref_as<WheelCollider>();
  }
  add_vehicle_sounds(controller);
  return car;
}

namespace {

const bool physics_test_scene = [] {
  register_scene("PHYSICS_TEST", 90);
  add_scene_contributor("PHYSICS_TEST", 10, [] {
    // Ground: a 400 m square height field, flat where the truck starts, rising gently to the east.
    TerrainData d = TerrainData::flat({400, 0, 400}, 41);
    // 41 samples over 400 m are 10 m apart, so sample 25 lies at world x = 50; the slope climbs
    // 0.5 m per sample to 7.5 m at the edge.
    for (int z = 0; z < d.samples_z; ++z)
      for (int x = 25; x < d.samples_x; ++x) d.set_height(x, z, static_cast<float>(x - 25) * 0.5f);
    d.set_texture_grid(40, 40, 2);
    GameObject& ground = create_object("GROUND");
    // The grid grows from its object's position, so this centres it on the origin.
    ground.transform().set_position({-200, 0, -200});
    auto& terrain = ground.add_component<TerrainCollider>(std::move(d));
    PhysicsMaterial mat;
    mat.name = "Terrain";
    mat.id = 1;
    mat.dynamic_friction = 0.8f;
    terrain.set_material(mat);

    GameObject& truck = build_test_vehicle("KOVR_MAIN", {0, 0.2f, 0});
    truck.set_tag("Player");

    GameObject& crate = create_object("CRATE");
    // Half the crate's height, so it starts resting on the ground.
    crate.transform().set_position({0, 0.75f, 60});
    crate.add_component<BoxCollider>(Vec3{1.5f, 1.5f, 1.5f});
    crate.add_component<Rigidbody>().set_mass(200);

    GameObject& zone = create_object("ZONE");
    // Spans z from 28 to 32, between the truck and the crate.
    zone.transform().set_position({0, 1.5f, 30});
    zone.add_component<BoxCollider>(Vec3{10, 3, 4}).set_trigger(true);

    GameObject& camera = create_object("CAMERA");
    camera.add_component<VehicleCamera>().playerCar = truck.get_component<VehicleController>()->ref_as<VehicleController>();
  });
  return true;
}();

}  // namespace
}  // namespace engine
