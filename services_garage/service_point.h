// A service point: a parking place in the world where the driver stops the
// engine to use a service. Every member (fuel station, house, repair station,
// ...) is a ServicePoint subclass with its own row of data and its own panel;
// the zone step, the stop-engine press, the leave and the zone exit are here.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/scene_nodes.h"
#include "platform/engine.h"
#include "truck_world/road_grading.h"
#include "platform/math.h"

namespace engine {
class Collider;
class VehicleController;
}  // namespace engine

namespace kovr {

// Which leaving of a zone clears the member's presence flag.
enum class ZoneExit {
  AnyBody,  // whatever collider leaves, a traffic car as much as the truck
  Truck,    // only the truck's own collider
};

// A member's row: what it changes in the shared steps.
struct ServiceMember {
  std::string_view class_name;
  int* flag;                    // the class-level presence flag V_...: 1 from the press until an exit clears it
  ZoneExit exit;
  bool camera_at_press = true;  // the press asks the camera rig to leave an inside view
  bool tests_flag = true;       // the button waits for the flag to be 0
  bool tests_chase = true;      // a chase hides the button
  bool green_255 = false;       // the free-zone green is written with a channel of 255
};

// Ground-sprite colours. The left-zone white and the "255" green keep their
// channels of 255 as the points have always written them.
inline constexpr engine::Color kZoneGreen{0, 1, 0, 0.6f};
inline constexpr engine::Color kZoneGreen255{0, 255, 0, 0.6f};
inline constexpr engine::Color kZoneRed{1, 0, 0, 0.6f};
inline constexpr engine::Color kZoneInvisible{0, 0, 0, 0};
inline constexpr engine::Color kZoneLeft{255, 255, 255, 0.9f};

// The tag of the truck's own zone collider.
inline constexpr std::string_view kServiceTruckTag = "Player";

enum class Greeting { Morning, Day, Evening, Night };

// The band of a whole game hour. Just after a clock jump the hour can read
// 24..41 for a few frames: those are the hours of the next day.
Greeting greeting_of_hour(int game_hour);

// A member's four salutations with its own sentence, by Greeting.
struct Greetings {
  std::array<std::string_view, 4> russian;
  std::array<std::string_view, 4> english;
};
std::string_view greeting_text(const Greetings& texts, int game_hour);

class ServicePoint : public engine::Component {
 public:
  // The other three ground sprites of the parking place (the point's own
  // object carries the fourth), the truck, the HUD parts the press hides and
  // the leave brings back, and the panel's greeting text.
  engine::Ref<engine::GameObject> SPR1, SPR2, SPR3, player, UI_STOP_ENGINE, UI_CANVAS, BRAKE_BUTTON, ENGINE_RUN,
      WELCOME_TEXT;

  // Every member's flag is 0 when its point is made. Points are built with
  // their scene, so a new run or a scene load never finds a flag left at 1
  // by a visit that no zone exit ended.
  void on_create() final;
  // The zone step, on every physics step while a collider stays inside.
  void on_trigger_stay(engine::Collider& other) final;
  void on_trigger_exit(engine::Collider& other) final;
  // The stop-engine button's handler.
  void STOP_ENGINE();

  const ServiceMember& member() const { return member_; }
  // The truck's controller, when the scene gave the point one.
  engine::VehicleController* car() const;

  // The point of a member's class that the truck stands at (the last one to
  // show its stop-engine button): shared buttons and panels act on it.
  static ServicePoint* serving(const ServiceMember& member);

 protected:
  explicit ServicePoint(const ServiceMember& member) : member_(member) {}

  // Hooks, in the order the shared steps call them.
  virtual void point_created() {}
  virtual bool zone_open() const { return true; }  // while false the zone step does nothing for the truck
  virtual void truck_in_zone() {}  // first in the zone step, before the tint
  virtual engine::Color zone_tint() const { return member_.green_255 ? kZoneGreen255 : kZoneGreen; }
  virtual bool may_serve() const { return true; }  // the member's extra button conditions
  virtual void while_button_shows() {}
  // The press's own part after the common steps: show and fill the panel.
  virtual void open_panel() = 0;
  virtual void body_left(engine::Collider&) {}  // any collider left, after an any-body flag clear
  virtual void truck_left() {}                 // the truck left, before the sprites turn white

  // The common leave: hand brake released, save requested, the modal flag
  // down and the engine-run panel shown. The member hides its panel.
  void leave_core();
  // The greeting of the hour into WELCOME_TEXT.
  void write_greeting(const Greetings& texts);
  void tint(const engine::Color& c);

 private:
  const ServiceMember& member_;
};

// Binds a shared button to the handler of the point of C's class that is serving now.
template <class C>
void bind_to_serving(std::span<const ButtonBinding<C>> bindings) {
  for (const ButtonBinding<C>& b : bindings) {
    auto* button = component_at<engine::Button>(b.path);
    if (!button) continue;
    button->on_click([handler = b.handler] {
      if (auto* point = dynamic_cast<C*>(ServicePoint::serving(C::kMember))) (point->*handler)();
    });
  }
}

// A member's stop-engine button: one per class, acting on the point serving now.
void bind_stop_engine(std::string_view button_path, const ServiceMember& member);

// Scene data of one point: the zone on its own object, a ground sprite on it
// and on three corner objects, and the common references.
struct ServicePlace {
  std::string_view name;
  engine::Vec3 position;
  float heading = 0;             // degrees about up
  engine::Vec3 zone{8, 4, 14};   // across, up, along
};
// The common references' paths in the driving scene.
inline constexpr std::string_view kServiceHud = "/UI/CANVAS/GAME_UI/UI_PLAYER";
inline constexpr std::string_view kServiceBrakeButton = "/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button";
inline constexpr std::string_view kServiceEngineRun = "/UI/CANVAS/ENGINE_RUN";
inline constexpr std::string_view kServiceTruck = "/KOVR_MAIN";

// A place with its zone beside the nearest road of the summer map to (x, z),
// clear of the paving on its right-hand side, parked along the road.
ServicePlace beside_summer_road(std::string_view name, float x, float z);
// Where such a zone stands, and the road's heading there; the ground is not asked, so the ground's own build may.
GroundStop beside_summer_road_spot(float x, float z, float* heading = nullptr);
// The snow map's ground is flat at this height.
inline constexpr float kSnowGround = 10.0f;

// Places the point's object (zone, ground sprites) and wires the common
// references; the stop-engine button is at `stop_button`.
void wire_service_point(ServicePoint& point, const ServicePlace& place, std::string_view stop_button);

// Builds a member's point under `parent`.
template <class T>
T& build_service_point(engine::GameObject& parent, const ServicePlace& place, std::string_view stop_button) {
  engine::GameObject& o = engine::create_object(std::string(place.name), &parent);
  T& point = o.add_component<T>();
  wire_service_point(point, place, stop_button);
  return point;
}

}  // namespace kovr
