// What the water and mud zones share: the splash (emitters and sound), the air-intake margin and the depth rule.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/rendering.h"

namespace kovr {

struct WaterSplash {
  std::vector<engine::Ref<engine::ParticleSystem>> emitters;
  engine::Ref<engine::AudioSource> sound;

  // Takes the emitters of `objects` (the first one also carries the sound).
  void take(const std::vector<engine::Ref<engine::GameObject>>& objects);
  // Sound and every emitter on or off.
  void set(bool on);
  bool on() const;
};

// A water or splash zone: its splash objects (WATER_FX1 ..), the truck it watches and the splash they make.
class SplashZone : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> WATER_FX;
  engine::Ref<engine::GameObject> PLAYER;
  WaterSplash splash;

  void on_trigger_enter(engine::Collider& other) override;

 protected:
  // The truck carries more than one collider with a tag: it has left once
  // the last of them is out. True for the leaving that ends it.
  bool truck_left(engine::Collider& other);
  // The tag of the truck's colliders this zone answers to.
  virtual std::string_view truck_tag() const;

 private:
  int truck_colliders_ = 0;
};

// How far below a water line the air intake sits: more with the raised intake ("UPG_ITEM5").
float air_intake_margin();

// The truck's speed (km/h) and engine from its controller; 0 and off without one.
float truck_speed(const engine::Ref<engine::GameObject>& truck);
bool truck_engine_running(const engine::Ref<engine::GameObject>& truck);
// The truck's height: its local position's y.
float truck_height(const engine::Ref<engine::GameObject>& truck);

// A zone's judgement of the water state. A drowning already handled (-1)
// stays handled while the stopped truck sits in the water, so it is reported
// once; dry land (0), or an engine started again under water (2), replaces it.
void judge_water_level(int level);

}  // namespace kovr
