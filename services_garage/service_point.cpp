// The steps every service point shares: zone step, stop-engine press, leave and zone exit.
#include "services_garage/service_point.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "story_police_events/dps_patrul.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/road_network.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_camera.h"

namespace kovr {
namespace {

// The point each member's shared buttons act on. A handful of members, so a
// short list; an entry is made once, at the first button shown.
std::vector<std::pair<const ServiceMember*, engine::Ref<ServicePoint>>>& serving_points() {
  // The function-local static is built on the first call, so no other file's start-up order
  // matters. The address of a member's row is the key, which means each row must be one object
  // that stays in place.
  static std::vector<std::pair<const ServiceMember*, engine::Ref<ServicePoint>>> points;
  return points;
}

// Finds the member's slot by a linear search and adds an empty one if there is none. The returned
// reference points into the vector, so use it at once: a later addition may move the elements.
engine::Ref<ServicePoint>& serving_slot(const ServiceMember& member) {
  auto& points = serving_points();
  for (auto& [m, point] : points)
    if (m == &member) return point;
  return points.emplace_back(&member, engine::Ref<ServicePoint>()).second;
}

void paint(const engine::Ref<engine::GameObject>& o, const engine::Color& c) {
  if (auto* sprite = component_of<engine::SpriteRenderer>(o)) sprite->color = c;
}

}  // namespace

Greeting greeting_of_hour(int game_hour) {
  // The double modulo brings any hour into 0..23, negative ones too: 41 gives 17 (Day), and -1
  // gives -1 + 24 = 23 (Evening).
  const int hour = ((game_hour % 24) + 24) % 24;
  if (hour >= 7 && hour <= 11) return Greeting::Morning;
  if (hour >= 12 && hour <= 18) return Greeting::Day;
  if (hour >= 19) return Greeting::Evening;
  return Greeting::Night;
}

std::string_view greeting_text(const Greetings& texts, int game_hour) {
  // The enumerator's value is the array index, so the order of Greeting and the order of the four
  // texts must change together.
  const auto band = static_cast<std::size_t>(greeting_of_hour(game_hour));
  return pick_text(texts.russian[band], texts.english[band]);
}

// Null until a point of this member has shown its button, so callers test the result.
ServicePoint* ServicePoint::serving(const ServiceMember& member) { return serving_slot(member).get(); }

engine::VehicleController* ServicePoint::car() const { return component_of<engine::VehicleController>(player); }

void ServicePoint::on_create() {
  *member_.flag = 0;
  point_created();
}

void ServicePoint::tint(const engine::Color& c) {
  if (auto* own = game_object().get_component<engine::SpriteRenderer>()) own->color = c;
  paint(SPR1, c);
  paint(SPR2, c);
  paint(SPR3, c);
}

void ServicePoint::on_trigger_stay(engine::Collider& other) {
  // Other bodies in the zone, such as traffic, must not change the tint or the button.
  if (!other.compare_tag(kServiceTruckTag) || !zone_open()) return;
  truck_in_zone();
  tint(zone_tint());
  const engine::VehicleController* truck = car();
  // The truck must be nearly still, and a missing controller counts as not ready. After a press
  // the flag is 1, which keeps the button hidden for members that test it.
  const bool shown = truck && truck->speed < 1 && (!member_.tests_flag || *member_.flag == 0) &&
                     (!member_.tests_chase || !DPS_PATRUL::CHASE) && may_serve();
  show(UI_STOP_ENGINE, shown);
  if (!shown) return;
  engine::Ref<ServicePoint>& slot = serving_slot(member_);
  // Points of one member share a button, so the point that shows it registers itself here before
  // any press can arrive. The comparison avoids rewriting the slot on each physics step.
  if (slot.get() != this) slot = ref_as<ServicePoint>();
  while_button_shows();
}

void ServicePoint::on_trigger_exit(engine::Collider& other) {
  // An any-body member clears its flag and runs body_left before the tag test, so a passing car's
  // exit counts as well. The rest is for the truck alone.
  if (member_.exit == ZoneExit::AnyBody) *member_.flag = 0;
  body_left(other);
  if (!other.compare_tag(kServiceTruckTag)) return;
  if (member_.exit == ZoneExit::Truck) *member_.flag = 0;
  truck_left();
  tint(kZoneLeft);
  show(UI_STOP_ENGINE, false);
}

// The truck is halted and the flag raised before open_panel, so the member's own part starts from
// a parked truck and a hidden HUD.
void ServicePoint::STOP_ENGINE() {
  GAME::BLUR_UI = true;
  show(UI_STOP_ENGINE, false);
  if (auto* brake = component_of<engine::Image>(BRAKE_BUTTON)) brake->set_enabled(false);
  show(UI_CANVAS, false);
  if (engine::VehicleController* truck = car()) {
    engine_off(*truck);
    truck->handbrakeInput = 1;
  }
  *member_.flag = 1;
  if (member_.camera_at_press) VTX_Camera::CHANGE_CAM = 1;
  open_panel();
}

void ServicePoint::leave_core() {
  // Undoes the hand brake set by the press. The presence flag is not touched here; the zone exit
  // clears it.
  if (engine::VehicleController* truck = car()) truck->handbrakeInput = 0;
  GAME::SAVE_GAME = true;
  GAME::BLUR_UI = false;
  show(ENGINE_RUN, true);
}

void ServicePoint::write_greeting(const Greetings& texts) {
  if (auto* text = component_of<engine::Text>(WELCOME_TEXT)) text->text = std::string(greeting_text(texts, SKY_TIME_MODULE::GAME_HOUR));
}

void bind_stop_engine(std::string_view button_path, const ServiceMember& member) {
  auto* button = component_at<engine::Button>(button_path);
  if (!button) return;
  // The point is looked up at click time, so one button serves all points of the member. The row
  // is captured by reference and must outlive the button.
  button->on_click([&member] {
    if (ServicePoint* point = ServicePoint::serving(member)) point->STOP_ENGINE();
  });
}

GroundStop beside_summer_road_spot(float x, float z, float* heading_out) {
  float heading = 0;
  const RoadPoint road = nearest_road_point(WorldMap::Summer, x, z, &heading);
  const engine::Vec3 zone = ServicePlace{}.zone;
  // Right of the road's heading; the zone's near edge a metre and a half past the paving.
  const float aside = kRoadWidth * 0.5f + 1.5f + zone.x * 0.5f;
  // With the default zone 8 wide, aside is half the road width plus 1.5 plus 4, measured to the
  // zone's centre.
  const float rad = heading * 3.14159265f / 180.0f;
  if (heading_out) *heading_out = heading;
  // The right-hand direction is (cos, -sin) in x and z: heading 0 looks along +z and shifts the
  // spot to +x, heading 90 looks along +x and shifts it to -z.
  return {road.x + std::cos(rad) * aside, road.z - std::sin(rad) * aside};
}

ServicePlace beside_summer_road(std::string_view name, float x, float z) {
  float heading = 0;
  const GroundStop at = beside_summer_road_spot(x, z, &heading);
  // The height is taken at the shifted spot, not at the (x, z) passed in, because the ground
  // beside the road may differ.
  return ServicePlace{name, {at.x, carrer_ground_at(at.x, at.z), at.z}, heading, ServicePlace{}.zone};
}

void wire_service_point(ServicePoint& point, const ServicePlace& place, std::string_view stop_button) {
  engine::GameObject& o = point.game_object();
  o.transform().set_position_and_rotation(place.position, engine::Quat::euler(0, place.heading, 0));
  // The box is centred half its height up so that it stands on the ground: a height of 4 spans 0
  // to 4. As a trigger it reports the truck without blocking it.
  o.add_component<engine::BoxCollider>(place.zone, engine::Vec3{0, place.zone.y * 0.5f, 0}).set_trigger(true);
  // The four sprites mark the parking place's corners; the zone's own object carries the first.
  const float x = place.zone.x * 0.5f, z = place.zone.z * 0.5f;
  const std::pair<const char*, engine::Vec3> corners[] = {
      {"SPR1", {x, 0.05f, -z}}, {"SPR2", {-x, 0.05f, z}}, {"SPR3", {x, 0.05f, z}}};
  auto& own = o.add_component<engine::SpriteRenderer>();
  own.sprite = "service_parking";
  own.color = kZoneLeft;
  // Paired by index with the corners above, so both lists must keep the same order. The corners
  // are children with local positions and turn with the place's heading.
  engine::Ref<engine::GameObject>* refs[] = {&point.SPR1, &point.SPR2, &point.SPR3};
  for (std::size_t i = 0; i < 3; ++i) {
    engine::GameObject& corner = engine::create_object(corners[i].first, &o);
    corner.transform().set_local_position(corners[i].second);
    auto& sprite = corner.add_component<engine::SpriteRenderer>();
    sprite.sprite = "service_parking";
    sprite.color = kZoneLeft;
    *refs[i] = corner.ref();
  }
  point.player = node(kServiceTruck);
  point.UI_STOP_ENGINE = node(stop_button);
  point.UI_CANVAS = node(kServiceHud);
  point.BRAKE_BUTTON = node(kServiceBrakeButton);
  point.ENGINE_RUN = node(kServiceEngineRun);
}

}  // namespace kovr
