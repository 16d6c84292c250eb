// Small scene components that give the world its life: street lamps, ambient sounds, movers, flickers and sparks.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/rendering.h"
#include "platform/sequence.h"

namespace kovr {

// A street lamp lit from 17:00 to 5:59 of game time.
class Street_light : public engine::Component {
 public:
  static constexpr int kClockNudgeInterval = 60;
  static constexpr int kParkingInterval = 50;
  static constexpr int kInterval = 1000;

  engine::Ref<engine::GameObject> light;
  std::string PARTICLE;  // the sparks' template, for a knocked-down lamp
  int status = 0;        // 0 day, 1 night
  bool PARKING = false;

  void on_create() override;
  void on_update() override;
  // Put the light on or out a frame later; `status` stays as it is.
  void LIGHT_NIGHT();
  void LIGHT_DAY();

 private:
  void check();
  engine::Sequence switch_light(bool on);
};

// Mutes its object's sound from 19:00 to 5:59.
class Audio_source_control : public engine::Component {
 public:
  static constexpr int kInterval = 600;
  void on_create() override;
  void on_late_update() override;

 private:
  void check();
};

// Flies along +x and starts over past the map's edge.
class sam : public engine::Component {
 public:
  engine::Vec3 start_pos;
  void on_update() override;
};

// Steps along -z each time it comes into view.
class sam1 : public engine::Component {
 public:
  engine::Vec3 start_pos;
  void on_became_visible() override;
};

// Turns slowly about its own vertical.
class sam2 : public engine::Component {
 public:
  void on_update() override;
};

// Flies low over the ground along -x near the camera, and starts over past its end.
class sam3 : public engine::Component {
 public:
  engine::Vec3 START_POS;
  engine::Vec3 END_POS;
  float y = 0;
  float vect = 0;
  engine::Ref<engine::GameObject> CAM;
  void on_start() override;
  void on_update() override;
};

// Circles: turns and flies forward.
class bird : public engine::Component {
 public:
  void on_late_update() override;
};

// Walks out to maxX, turns back, walks home and turns to face the viewer.
class Presentation : public engine::Component {
 public:
  bool left = true;
  bool rotated = false;
  bool move = false;
  float speed = 0.35f;
  int maxX = 16;
  void on_update() override;
};

class destroyAfter : public engine::Component {
 public:
  float destroyTime = 5;
  float timer = 0;
  void on_update() override;
};

class HR_POS : public engine::Component {
 public:
  void on_start() override;
};

class LAYER_ : public engine::Component {
 public:
  void on_start() override;
};

// Falling leaves, gone when the setting is off.
class LEAVES : public engine::Component {
 public:
  void on_start() override;
};

// Scrolls its material's texture along u.
class line : public engine::Component {
 public:
  float gg = 0;
  void on_late_update() override;
};

// Scrolls its material's texture along v.
class ScrollUV : public engine::Component {
 public:
  engine::Ref<engine::Renderer> COMP;
  void on_enable() override;
  void on_update() override;
};

// Keeps its local position whatever moves it.
class LOCK_POS : public engine::Component {
 public:
  engine::Vec3 position;
  void on_create() override;
  void on_late_update() override;
};

// One of two billboards.
class REKLAM_SPAWNER : public engine::Component {
 public:
  engine::Ref<engine::GameObject> GAME1;
  engine::Ref<engine::GameObject> GAME2;
  int RND = 0;
  void on_enable() override;
};

// Sparks now and then near the camera.
class SPARKLE : public engine::Component {
 public:
  static constexpr int kInterval = 200;
  static constexpr float kRange = 100;
  engine::AudioClipHandle SOUND_EFFECT;
  std::string SPARK;  // template
  float rnd = 0;
  void on_update() override;
};

// A light whose intensity runs up and down between about 0.1 and 2.
class FLICK : public engine::Component {
 public:
  float time = 0;
  bool bal = false;
  void on_update() override;
};

// Fog that goes wherever the camera goes.
class fog_position : public engine::Component {
 public:
  void on_update() override;
};

}  // namespace kovr
