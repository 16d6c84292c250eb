// The stop zone, the distance label, the fear meter and the parked car of the story's steps.
#include "story_police_events/mission_markers.h"

#include <cstdio>

#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "story_police_events/mission_control.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {

const engine::InstanceFields fear_ui_fields = engine::InstanceFields::of<FEAR_UI>(
    "FEAR_UI", {engine::member("timer_fear", &FEAR_UI::timer_fear), engine::member("rnd", &FEAR_UI::rnd)});
const engine::InstanceFields change_car_fields =
    engine::InstanceFields::of<CHANGE_CAR>("CHANGE_CAR", {engine::member("h", &CHANGE_CAR::h)});
const engine::InstanceFields mission_distance_fields = engine::InstanceFields::of<MISSION_DISTANCE>(
    "MISSION_DISTANCE", {engine::member("distance", &MISSION_DISTANCE::distance)});

namespace {

constexpr std::string_view kTruckTag = "Player";   // the truck's own trigger
constexpr std::string_view kTruckBody = "Player2";  // its body and its second trigger
constexpr float kStandingKmh = 1;
constexpr int kFearKmh = 60;
constexpr int kSmashKmh = 30;

}  // namespace

// ---- MISSION_CHECKPOINT ----

void MISSION_CHECKPOINT::on_create() { player = GAME::PLAYER; }

void MISSION_CHECKPOINT::tint(const engine::Color& c) {
  for (const auto* o : {&SPR1, &SPR2, &SPR3})
    if (auto* s = component_of<engine::SpriteRenderer>(*o)) s->color = c;
  if (auto* own = game_object().get_component<engine::SpriteRenderer>()) own->color = c;
}

void MISSION_CHECKPOINT::on_trigger_stay(engine::Collider& other) {
  if (!other.compare_tag(kTruckTag)) return;
  tint({0, 1, 0, 0.6f});
  auto* car = component_of<VTX_CarControllerV3>(player);
  // A flag still up from the step before is not this zone's to take.
  if (!car || car->speed >= kStandingKmh || MISSION_CONTROL::COMPLETE_EP != 0) return;
  engine_off(*car);
  car->handbrakeInput = 1;
  MISSION_CONTROL::COMPLETE_EP = 1;
  if (engine::GameObject* base = BASE.get()) engine::destroy(base);
}

void MISSION_CHECKPOINT::on_trigger_exit(engine::Collider& other) {
  if (other.compare_tag(kTruckTag)) tint({1, 1, 1, 0.9f});
}

// ---- MISSION_DISTANCE ----

void MISSION_DISTANCE::on_start() { refresh(); }

void MISSION_DISTANCE::on_update() {
  if (engine::frame_count() % 100 == 0) refresh();
}

void MISSION_DISTANCE::refresh() {
  engine::GameObject* truck = GAME::PLAYER.get();
  engine::GameObject* goal = target.get();
  if (!truck || !goal) return;
  distance = engine::distance(truck->transform().position(), goal->transform().position());
  if (auto* text = component_of<engine::Text>(IMG)) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lld m", static_cast<long long>(distance));
    text->text = buf;  // fits the text's buffer after the first refresh
  }
}

// ---- FEAR_UI ----

void FEAR_UI::fill(float f) {
  if (auto* bar = component_of<engine::Image>(polosa)) bar->fill_amount = f;
}

void FEAR_UI::on_enable() { fill(timer_fear); }

void FEAR_UI::on_update() {
  const float dt = engine::delta_time();
  if (VTX_CarControllerV3::CAR_SPEED <= kFearKmh) {
    if (timer_fear > 0) {
      fill(timer_fear);
      timer_fear -= dt / 50;
    }
    return;
  }
  rnd = engine::random_range(0, 60);
  if (rnd == 1) play_at_camera(scream);
  timer_fear += dt / 20;
  fill(timer_fear);
  if (timer_fear > 0.99f) {
    MISSION_CONTROL::COMPLETE_EP = 1;
    set_enabled(false);
  }
}

// ---- CHANGE_CAR ----

void CHANGE_CAR::on_trigger_enter(engine::Collider& other) {
  // A car counts once: the truck touches it with more than one collider, and again as it backs off and comes on.
  if (h != 0) return;
  const bool body = other.compare_tag(kTruckBody);
  const bool fast = other.compare_tag(kTruckTag) && VTX_CarControllerV3::CAR_SPEED > kSmashKmh;
  if (!body && !fast) return;
  ++MISSION_CONTROL::DESTROYED_CARS;
  show(NORMAL_CAR, false);
  show(DAMAGED_CAR, true);
  if (engine::GameObject* way = WAY.get()) engine::destroy(way);
  h = 1;
  play_at_camera(SOUND_EFFECT);
  const engine::Transform& t = transform();
  if (!FOAM.empty() && engine::has_template(FOAM))
    engine::instantiate(FOAM, t.position() + engine::Vec3{0, 1, 0}, t.rotation());
  set_enabled(false);
}

}  // namespace kovr
