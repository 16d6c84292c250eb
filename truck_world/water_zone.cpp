// The water zones' shared pieces: the splash, the intake margin, the truck readings and the depth rule.
#include "truck_world/water_zone.h"

#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "truck_world/sector_systems.h"
#include "truck_world/weather_control.h"

namespace kovr {

// Holds what the water zones share. A splash gathers the particle systems of its objects and the
// first audio source found, dropping any earlier set, and then switches them together. Zones count
// the truck's colliders in and out, while free functions read its speed, engine and height and
// write the shared water level.
void WaterSplash::take(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  emitters.clear();
  sound = {};
  for (const auto& o : objects) {
    if (!o) continue;
    if (auto* ps = o->get_component<engine::ParticleSystem>()) emitters.push_back(ps->ref_as<engine::ParticleSystem>());
    if (!sound)
      if (auto* src = o->get_component<engine::AudioSource>()) sound = src->ref_as<engine::AudioSource>();
  }
}

void WaterSplash::set(bool on) {
  if (auto* src = sound.get()) src->set_enabled(on);
  for (const auto& e : emitters)
    if (auto* ps = e.get()) ps->emission_enabled = on;
}

// The first live emitter answers for the rest, since set() switches them alike.
bool WaterSplash::on() const {
  for (const auto& e : emitters)
    if (const auto* ps = e.get()) return ps->emission_enabled;
  return false;
}

namespace {

constexpr float kRaisedIntakeMargin = 0.7f;
constexpr float kIntakeMargin = 0.25f;

engine::VehicleController* controller_of(const engine::Ref<engine::GameObject>& truck) {
  return component_of<engine::VehicleController>(truck);
}

}  // namespace

void SplashZone::on_trigger_enter(engine::Collider& other) {
  if (other.compare_tag(truck_tag())) ++truck_colliders_;
}

std::string_view SplashZone::truck_tag() const { return kTruckSectorTag; }

// Changes the count, so call it once per exit event. With two truck colliders inside, the first
// exit returns false and the second true.
bool SplashZone::truck_left(engine::Collider& other) {
  if (!other.compare_tag(truck_tag()) || truck_colliders_ == 0) return false;
  return --truck_colliders_ == 0;
}

float air_intake_margin() { return key::UPG_ITEM[5].get() == 1 ? kRaisedIntakeMargin : kIntakeMargin; }

// A missing truck or controller reads as standing still, which is below any splash speed.
float truck_speed(const engine::Ref<engine::GameObject>& truck) {
  const auto* car = controller_of(truck);
  return car ? car->speed : 0;
}

bool truck_engine_running(const engine::Ref<engine::GameObject>& truck) {
  const auto* car = controller_of(truck);
  return car && car->engineRunning;
}

float truck_height(const engine::Ref<engine::GameObject>& truck) {
  return truck ? truck->transform().local_position().y : 0;
}

void judge_water_level(int level) {
  // A level of -1 resists only the warning; 0 and 2 still replace it.
  if (WEATHER_CONTROL::WATER_LEVEL_ == -1 && level == 1) return;
  WEATHER_CONTROL::WATER_LEVEL_ = level;
}

}  // namespace kovr
