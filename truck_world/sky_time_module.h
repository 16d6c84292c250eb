// The game's clock on the sky component: the published game hour, the one-shot clock requests, the light presets.
#pragma once

#include "platform/sky.h"

namespace kovr {

class SKY_TIME_MODULE : public engine::SkyBase {
 public:
  static inline int GAME_HOUR = 0;   // whole game hour, normally 0..23 (24..41 just after a jump)
  static inline int SET_HOUR = 0;    // 1 = nudge the clock by 0.15 h once
  static inline int ADD_3HOUR = 0;   // 1 = move the clock on by 3 h once
  static inline int ADD_18HOUR = 0;  // 1 = move the clock on by 18 h once

  // Scene values.
  bool IS_NOT_CARRER = false;  // the clock of a challenge-mode scene
  bool advance_clock = true;   // the clock moves on

  void on_create() override;  // the start hour
  void SET_LIGHT_SUMMER();
  void SET_LIGHT_SNOW();
  void SET_AMB();

  // One advance of the clock by `delta` hours of the nominal rate.
  void advance(float delta);

 protected:
  void clock_step() override;
  void on_sky_update() override;
};

}  // namespace kovr
