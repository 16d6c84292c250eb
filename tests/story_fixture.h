// The driving scene with the story's scheduler and task objects at hand.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/stored_settings.h"
#include "story_police_events/mission_control.h"
#include "story_police_events/mission_manager.h"
#include "tests/support/game_fixture.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {

class StoryFixture : public GameFixture {
 protected:
  // The first `done` tasks marked done (and the last one too, when asked), a new truck and a full tank.
  void drive_in(int done, bool last_done = false) {
    auto& keys = engine::stored_settings();
    for (int k = 0; k < MISSION_MANAGER::kTasks; ++k)
      keys.set_int("ZADANIE_" + std::to_string(k), k < done || (last_done && k == MISSION_MANAGER::kTasks - 1) ? 1 : 0);
    for (const char* w : {"ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "LIGHTS_LEVEL_", "DVORN_LEVEL_",
                          "RUL_LEVEL_", "KUZOV_LEVEL_"})
      keys.set_float(w, 1.0f);
    keys.set_int("BENZIN_CURRENT", 175);
    ASSERT_TRUE(session().load("CARRER").ok);
    frames(2);  // started
  }
  // A new career in the driving scene with no call coming: tests ring the tasks themselves.
  void drive_in_with_calls_held() {
    drive_in(0);
    frames(1);
    hold_story_calls();
    MISSION_MANAGER::IN_MISSION = false;
  }
  MISSION_MANAGER& manager() { return require<MISSION_MANAGER>("/MISSIONS"); }
  static std::string task_path(int k) { return "/MISSIONS/ZADANIE_" + std::to_string(k); }
  static std::string panel(int k, int m) {
    return "/PHONE_UI/ZADANIE_" + std::to_string(k) + "/PANEL_" + std::to_string(m);
  }
  MISSION_CONTROL& control(int k) { return require<MISSION_CONTROL>(task_path(k)); }
  VTX_CarControllerV3& car() { return require<VTX_CarControllerV3>("/KOVR_MAIN"); }
  // Runs frames up to and including the next one whose number is divisible by 100.
  void through_tick() {
    frames(1);
    while (engine::frame_count() % 100 != 0) frames(1);
  }
  // Task k rings as the scheduler would start it.
  MISSION_CONTROL& ring(int k) {
    MISSION_MANAGER::CURRENT_ZADANIE = k;
    MISSION_MANAGER::IN_MISSION = true;
    require(task_path(k)).set_active(true);
    return control(k);
  }
};

}  // namespace kovr
