// The small props of the story's steps that tell the step machine a step is done: the stop zone, the distance
// label, the passenger's fear meter and the parked car to smash.
#pragma once

#include <string>

#include "platform/engine.h"

namespace kovr {

// A stop zone: the step is done when the truck stands in it.
class MISSION_CHECKPOINT : public engine::Component {
 public:
  engine::Ref<engine::GameObject> SPR1, SPR2, SPR3;  // ground markings, tinted with the zone's own sprite
  engine::Ref<engine::GameObject> BASE;              // goes when the zone fires
  engine::Ref<engine::GameObject> player;

  void on_create() override;
  void on_trigger_stay(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 private:
  void tint(const engine::Color& c);
};

// The metres left to a step's place, refreshed every 100th frame.
class MISSION_DISTANCE : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> IMG;  // a text
  float distance = 0;

  void on_start() override;
  void on_update() override;

 private:
  void refresh();
};

// The frightened passenger's meter: it fills while the truck goes fast and the step ends when it is full.
class FEAR_UI : public engine::Component {
 public:
  float timer_fear = 0;
  engine::Ref<engine::GameObject> polosa;  // the bar image
  engine::Ref<engine::GameObject> scream;
  int rnd = 0;

  void on_enable() override;
  void on_update() override;

 private:
  void fill(float f);
};

// A parked car in the smashing task, with a trigger volume round it.
class CHANGE_CAR : public engine::Component {
 public:
  engine::Ref<engine::GameObject> NORMAL_CAR, DAMAGED_CAR, WAY;
  std::string FOAM;  // template of the hit's effect
  engine::Ref<engine::GameObject> SOUND_EFFECT;
  int h = 0;  // the car has been hit

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace kovr
