// Scene data of the passenger job in "CARRER": its panels and HUD, the rider and marker templates, the four pick-up stop templates, the stop by the road and the roadside triggers of a ride.
#include <array>
#include <string>
#include <string_view>

#include "services_garage/service_spots.h"
#include "cargo_career/passenger_service.h"
#include "cargo_career/passenger_stops.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "core/scene_refs.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "services_garage/service_point.h"

namespace kovr {
namespace {

using enum NodeKind;

// Puts the passenger job into the scene in two steps. build_passengers registers the templates
// once, creates the panel nodes, adds the service and report components, binds the buttons, then
// places one stop and the roadside triggers. wire_passengers fills the service's node references
// by path, so the service must exist by then. During play the service instantiates riders and
// drop-off markers by the template names stored in it here, and clears them away again by their
// tags.
constexpr std::string_view kStop = "/Canvas/EVENTS/ENGINE_STOP_PASSENGER";
constexpr std::string_view kOffer = "/Canvas/EVENTS/PASSENGER_SERVICE";
constexpr std::string_view kReport = "/Canvas/EVENTS/PASSENGER_FINISH_UI";
constexpr std::string_view kFailed = "/Canvas/EVENTS/PASSENGER_FALIED_UI";

// Parents come before their children in the list. The panels, the engine-stop button and the HUD
// start hidden. The last node, at the scene root, carries the PASSENGER_SERVICE component; the
// offer panel under /Canvas/EVENTS has the same name but is a different object, so look either up
// by full path.
constexpr auto kPassengerNodes = std::to_array<SceneNode>({
    {.path = "/Canvas/EVENTS/ENGINE_STOP_PASSENGER", .kind = Button, .active = false},
    {.path = "/Canvas/EVENTS/PASSENGER_DOOR_SND", .kind = Audio, .text = "cab_door", .clip_length = 0.8f},
    {.path = "/Canvas/EVENTS/PASSENGER_SERVICE", .active = false},
    {.path = "/Canvas/EVENTS/PASSENGER_SERVICE/Welcome_text", .kind = Text},
    {.path = "/Canvas/EVENTS/PASSENGER_SERVICE/KUDA", .kind = Text},
    {.path = "/Canvas/EVENTS/PASSENGER_SERVICE/DIST", .kind = Text},
    {.path = "/Canvas/EVENTS/PASSENGER_SERVICE/MONEY", .kind = Text},
    {.path = "/Canvas/EVENTS/PASSENGER_SERVICE/ACCEPT", .kind = Button},
    {.path = "/Canvas/EVENTS/PASSENGER_SERVICE/OTMENA", .kind = Button},
    {.path = "/Canvas/EVENTS/PASSENGER_FINISH_UI", .active = false},
    {.path = "/Canvas/EVENTS/PASSENGER_FINISH_UI/TITLE", .kind = Text, .text = "Пассажир доставлен"},
    {.path = "/Canvas/EVENTS/PASSENGER_FINISH_UI/MONEY_", .kind = Text},
    {.path = "/Canvas/EVENTS/PASSENGER_FINISH_UI/COMFORT_", .kind = Text},
    {.path = "/Canvas/EVENTS/PASSENGER_FINISH_UI/TEXT_ITOG", .kind = Text},
    {.path = "/Canvas/EVENTS/PASSENGER_FINISH_UI/OK", .kind = Button},
    {.path = "/Canvas/EVENTS/PASSENGER_FALIED_UI", .active = false},
    {.path = "/Canvas/EVENTS/PASSENGER_FALIED_UI/TEXT", .kind = Text,
     .text = "Пассажиру стало плохо, и он решил выйти. Поездка не оплачена."},
    {.path = "/Canvas/EVENTS/PASSENGER_FALIED_UI/OK", .kind = Button},
    // The ride's HUD over the driving controls.
    {.path = "/UI/CANVAS/PASS_UI", .kind = Image, .active = false, .text = "passenger_panel"},
    {.path = "/UI/CANVAS/PASS_UI/PASS_KUDA", .kind = Text},
    {.path = "/UI/CANVAS/PASS_UI/PASS_COMFORT", .kind = Text, .text = "100 %"},
    {.path = "/UI/CANVAS/PASS_UI/UI_CONTROL", .active = false},
    {.path = "/UI/CANVAS/PASS_UI/UI_CONTROL/UI_CONTROL_POLOSA", .kind = Image, .text = "comfort_bar"},
    {.path = "/PASSENGER_SERVICE"},
});

// Riders by MAN_ID; the waiting figures of the four stops publish 0..3.
constexpr std::array<std::string_view, 4> kRiders{"PASSENGER_MAN_0", "PASSENGER_MAN_1", "PASSENGER_MAN_2",
                                                  "PASSENGER_MAN_3"};
constexpr std::string_view kMarker = "FINISH_PASSENGER";

// A pick-up stop: a bench by the road, a figure waiting beside it.
struct StopTemplate {
  std::string_view name;
  // Index into the service's MAN_ list, which is filled in kRiders order: 2 puts PASSENGER_MAN_2
  // in the cab when the offer is accepted.
  int man_id;
  std::string_view figure;  // the waiting figure's look
};
constexpr std::array<StopTemplate, 4> kStops{{
    {"PASSENGER_STOP_1", 0, "man_backpack"},
    {"PASSENGER_STOP_2", 1, "woman_bag"},
    {"PASSENGER_STOP_3", 2, "old_man_cap"},
    {"PASSENGER_STOP_4", 3, "student_guitar"},
}};
// Width, height and length of the trigger. The box is centred at half its height, so it spans 0 to
// 4 above the stop's origin; the corner sprites use half the width and length, 4 and 7.
constexpr engine::Vec3 kStopZone{8, 4, 14};

// The stop that stands by the road until the roadside spawner places its own (it removes "PASSENGER" first).
constexpr float kRoadStopX = 1150, kRoadStopZ = 1450;

// Roadside triggers of a ride: where the truck passes, and what may appear beside the road.
struct RoadsideTrigger {
  float x, z;           // the road point near which the trigger lies across the road
  // Added in world axes, not turned by the road's heading: {9, 0, 4} moves the object 9 along x
  // and 4 along z whichever way the road runs.
  engine::Vec3 aside;   // where the object stands, from the road point
  engine::Vec3 rotation;
};
constexpr RoadsideTrigger kRoadside[] = {
    {900, 1300, {9, 0, 4}, {0, 90, 0}},
    {1700, 900, {-9, 0, 2}, {0, 270, 0}},
    {2300, 1500, {8, 0, -3}, {0, 180, 0}},
};
constexpr std::string_view kRoadsideObject = "PASSENGER_ROADSIDE_HITCHHIKER";

// Hands the new sprite's reference back through ref, so the owning component can recolour it
// later. The position is local: the stop's corners lie in the x-z plane, the marker's in x-y
// because PAS_POS is itself turned flat.
void sprite_corner(engine::GameObject& parent, const char* name, const engine::Vec3& at, engine::Ref<engine::GameObject>& ref,
                   std::string_view sprite) {
  engine::GameObject& s = engine::create_object(name, &parent);
  s.transform().set_local_position(at);
  auto& r = s.add_component<engine::SpriteRenderer>();
  r.sprite = std::string(sprite);
  r.color = kZoneLeft;
  ref = s.ref();
}

// The function-local static runs the lambda on the first call alone, so building the scene again
// does not register the same names twice.
void register_templates() {
  static const bool registered = [] {
    // The factory runs after this loop has ended, so it captures the name by value; the view stays
    // valid because it points at a string literal.
    for (std::string_view rider : kRiders)
      engine::register_template(std::string(rider), [rider](engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& o = engine::create_object(std::string(rider), parent);
        // The service removes the rider by this tag when a result panel is closed and on reset;
        // without it the rider would stay in the cab.
        o.set_tag("CABIN_MAN");
        o.add_component<engine::SpriteRenderer>().sprite = std::string(rider);
        return o;
      });

    // Three levels: root, AREA and PAS_POS. The service moves and turns just PAS_POS, so the
    // trigger, the sprites and PASSENGER_FINISH sit on or under it, while BASE points back to the
    // root for destroying the whole marker.
    engine::register_template(std::string(kMarker), [](engine::GameObject* parent) -> engine::GameObject& {
      engine::GameObject& root = engine::create_object(std::string(kMarker), parent);
      root.set_tag("FINISH_PASSENGER");
      // The offer puts "PAS_POS" at its destination's spot on the road (place_drop_off).
      engine::GameObject& area = engine::create_object("AREA", &root);
      engine::GameObject& pos = engine::create_object("PAS_POS", &area);
      // Laid flat by the marker's 90 degrees, its local z stands upright: a
      // tall column, so the stop counts on whatever ground lies there.
      pos.add_component<engine::BoxCollider>(engine::Vec3{12, 12, 600}).set_trigger(true);
      pos.add_component<engine::SpriteRenderer>().sprite = "passenger_point";
      auto& finish = pos.add_component<PASSENGER_FINISH>();
      finish.BASE = root.ref();
      // After the 90-degree turn local x and y lie along the ground, so the corners spread over
      // those two and z stays 0. At 5 from the centre they fall inside the 12 by 12 trigger, whose
      // edges are at 6.
      sprite_corner(pos, "SPR1", {5, 5, 0}, finish.SPR1, "passenger_point");
      sprite_corner(pos, "SPR2", {-5, 5, 0}, finish.SPR2, "passenger_point");
      sprite_corner(pos, "SPR3", {5, -5, 0}, finish.SPR3, "passenger_point");
      return root;
    });

    for (const StopTemplate& t : kStops)
      engine::register_template(std::string(t.name), [t](engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::create_object(std::string(t.name), parent);
        // The tag goes on the root, so removing the tagged object takes the zone and the waiting
        // figure with it.
        root.set_tag("PASSENGER");
        engine::GameObject& zone = engine::create_object("ZONE", &root);
        zone.add_component<engine::BoxCollider>(kStopZone, engine::Vec3{0, kStopZone.y * 0.5f, 0}).set_trigger(true);
        auto& own = zone.add_component<engine::SpriteRenderer>();
        own.sprite = "passenger_stop";
        own.color = kZoneLeft;
        // The stop's sprites are made before the stop wakes.
        engine::Ref<engine::GameObject> s1, s2, s3;
        const float x = kStopZone.x * 0.5f, z = kStopZone.z * 0.5f;
        sprite_corner(zone, "SPR1", {x, 0.05f, -z}, s1, "passenger_stop");
        sprite_corner(zone, "SPR2", {-x, 0.05f, z}, s2, "passenger_stop");
        sprite_corner(zone, "SPR3", {x, 0.05f, z}, s3, "passenger_stop");
        auto& stop = zone.add_component<PASSENGER_>();
        stop.SPR1 = s1;
        stop.SPR2 = s2;
        stop.SPR3 = s3;
        engine::GameObject& figure = engine::create_object("MAN", &root);
        figure.transform().set_local_position({x + 1.5f, 0, 0});
        figure.add_component<engine::SpriteRenderer>().sprite = std::string(t.figure);
        figure.add_component<PASSENGER_CONTROL>().ID = t.man_id;
        return root;
      });

    engine::register_template(std::string(kRoadsideObject), [](engine::GameObject* parent) -> engine::GameObject& {
      engine::GameObject& o = engine::create_object(std::string(kRoadsideObject), parent);
      o.add_component<engine::SpriteRenderer>().sprite = "hitchhiker_waving";
      return o;
    });
    return true;
  }();
  (void)registered;
}

void build_passengers() {
  register_templates();
  build_nodes(kPassengerNodes);
  auto* service = add_component_at<PASSENGER_SERVICE>("/PASSENGER_SERVICE");
  // Without the service node the rest is skipped: no seat, button bindings, stop or roadside
  // triggers.
  if (!service) return;
  service->FINISH = std::string(kMarker);
  for (std::string_view rider : kRiders) service->MAN_.emplace_back(rider);
  // As the truck's child the seat moves with it; ACCEPT reads its world position and parents the
  // rider to it. Without a truck PARENT stays empty and the rider is created at the world origin
  // with no parent.
  if (engine::GameObject* truck = object_at(kServiceTruck)) {
    engine::GameObject& seat = engine::create_object("PASSENGER_SEAT", truck);
    seat.transform().set_local_position({0.55f, 1.9f, 1.2f});
    service->PARENT = seat.ref();
  }
  static constexpr ButtonBinding<PASSENGER_SERVICE> kButtons[] = {
      {kStop, &PASSENGER_SERVICE::STOP_ENGINE},
      {"/Canvas/EVENTS/PASSENGER_SERVICE/ACCEPT", &PASSENGER_SERVICE::ACCEPT},
      {"/Canvas/EVENTS/PASSENGER_SERVICE/OTMENA", &PASSENGER_SERVICE::OTMENA},
      {"/Canvas/EVENTS/PASSENGER_FINISH_UI/OK", &PASSENGER_SERVICE::OK},
      {"/Canvas/EVENTS/PASSENGER_FALIED_UI/OK", &PASSENGER_SERVICE::FALIED_OK},
  };
  bind_buttons(*service, std::span<const ButtonBinding<PASSENGER_SERVICE>>(kButtons));
  // The panel is still hidden here, so these references are in place before its first on_enable,
  // which writes the texts and pays out.
  if (auto* report = add_component_at<PASSENGER_COMPLETE>(kReport)) {
    report->MONEY_ = node(std::string(kReport) + "/MONEY_");
    report->COMFORT_ = node(std::string(kReport) + "/COMFORT_");
    report->TEXT_ITOG = node(std::string(kReport) + "/TEXT_ITOG");
  }

  // One stop by the road from the start.
  const ServicePlace place = beside_summer_road("PASSENGER_STOP_1", kRoadStopX, kRoadStopZ);
  engine::GameObject& stop = engine::instantiate(kStops[0].name);
  stop.transform().set_position_and_rotation(place.position, engine::Quat::euler(0, place.heading, 0));
  // Made with the scene, before the truck is known to the game record.
  if (auto* zone = stop.get_component_in_children<PASSENGER_>()) {
    zone->player = node(kServiceTruck);
    zone->UI_STOP_ENGINE = node(kStop);
    zone->PASSENGER_UI = node(kOffer);
  }

  engine::GameObject& roadside = engine::create_object("PASSENGER_ROADSIDE");
  for (const RoadsideTrigger& r : kRoadside) {
    const ServicePlace at = beside_summer_road("TRIGGER", r.x, r.z);
    engine::GameObject& t = engine::create_object("PASSENGER_PREFAB", &roadside);
    t.transform().set_position_and_rotation(at.position, engine::Quat::euler(0, at.heading, 0));
    // A gate 30 wide and 4 deep, raised by half its height so that it spans 0 to 6 above the road
    // point.
    t.add_component<engine::BoxCollider>(engine::Vec3{30, 6, 4}, engine::Vec3{0, 3, 0}).set_trigger(true);
    auto& p = t.add_component<PASSENGER_PREFAB>();
    p.POSITION = at.position + r.aside;
    p.ROTATION = r.rotation;
    p.PREFAB = std::string(kRoadsideObject);
  }
}

// PARENT and FINISH_POS are not in this table: the first is set while building, the second by each
// offer. Some paths, such as the cargo HUD, lie outside kPassengerNodes.
constexpr NodeReference<PASSENGER_SERVICE> kReferences[] = {
    {&PASSENGER_SERVICE::player, kServiceTruck},
    {&PASSENGER_SERVICE::GRUZ_UI, "/UI/CANVAS/CARGO_HUD/UI_KUZOV"},
    {&PASSENGER_SERVICE::PASS_UI, "/UI/CANVAS/PASS_UI"},
    {&PASSENGER_SERVICE::PASS_KUDA, "/UI/CANVAS/PASS_UI/PASS_KUDA"},
    {&PASSENGER_SERVICE::PASS_COMFORT, "/UI/CANVAS/PASS_UI/PASS_COMFORT"},
    {&PASSENGER_SERVICE::UI_CONTROL, "/UI/CANVAS/PASS_UI/UI_CONTROL"},
    {&PASSENGER_SERVICE::UI_CONTROL_POLOSA, "/UI/CANVAS/PASS_UI/UI_CONTROL/UI_CONTROL_POLOSA"},
    {&PASSENGER_SERVICE::PASSENGER_UI, kOffer},
    {&PASSENGER_SERVICE::Welcome_text, "/Canvas/EVENTS/PASSENGER_SERVICE/Welcome_text"},
    {&PASSENGER_SERVICE::KUDA, "/Canvas/EVENTS/PASSENGER_SERVICE/KUDA"},
    {&PASSENGER_SERVICE::DIST, "/Canvas/EVENTS/PASSENGER_SERVICE/DIST"},
    {&PASSENGER_SERVICE::MONEY, "/Canvas/EVENTS/PASSENGER_SERVICE/MONEY"},
    {&PASSENGER_SERVICE::UI_FINISH, kReport},
    {&PASSENGER_SERVICE::UI_FALIED, kFailed},
    {&PASSENGER_SERVICE::UI_STOP_ENGINE, kStop},
    {&PASSENGER_SERVICE::UI_CANVAS, kServiceHud},
    {&PASSENGER_SERVICE::BRAKE_BUTTON, kServiceBrakeButton},
    {&PASSENGER_SERVICE::ENGINE_RUN, kServiceEngineRun},
    {&PASSENGER_SERVICE::DOOR_SND, "/Canvas/EVENTS/PASSENGER_DOOR_SND"},
};

void wire_passengers() {
  if (auto* service = component_at<PASSENGER_SERVICE>("/PASSENGER_SERVICE"))
    wire_references(*service, std::span<const NodeReference<PASSENGER_SERVICE>>(kReferences));
}

// Initialising this constant registers both steps. Wiring has an order value of its own because it
// resolves nodes that build_passengers does not create, and because it looks up the service that
// step adds.
const bool passenger_scene_data = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices + 12, build_passengers);
  engine::add_scene_contributor("CARRER", scene_order::kWiring + 23, wire_passengers);
  return true;
}();

}  // namespace

// Reads the same coordinates as the builder, so the spots follow when a stop or trigger is moved.
// Appends four entries, one for the stop and three for the triggers, and keeps what out already
// holds.
void add_passenger_stop_spots(std::vector<GroundStop>& out) {
  out.push_back(beside_summer_road_spot(kRoadStopX, kRoadStopZ));
  for (const RoadsideTrigger& r : kRoadside) out.push_back(beside_summer_road_spot(r.x, r.z));
}
}  // namespace kovr
