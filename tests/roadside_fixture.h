// The driving scene at a chosen hour, for the tests of what lives beside the roads.
#pragma once

#include "core/stored_key_names.h"
#include "tests/support/game_fixture.h"
#include "truck_world/sky_time_module.h"

namespace kovr {

class RoadsideFixture : public GameFixture {
 protected:
  // The driving scene, its clock starting at `hour`, built and started.
  void load(int hour) {
    key::ZADANIE_[0].set(1);
    key::START_POSITION.set(1);
    key::CURRENT_TIME.set(hour);
    key::FIRST_LAUNCH.set(1);
    engine::load_scene("CARRER");
    frames(2);
  }
  // The clock's hour, as the sky keeps it.
  static void set_hour(int h) {
    if (auto* sky = engine::find_component<SKY_TIME_MODULE>()) sky->hour = static_cast<float>(h);
    SKY_TIME_MODULE::GAME_HOUR = h;
  }
};

}  // namespace kovr
