// The truck at home in "CARRER" with all parts new and the engine started through the ignition panel.
#pragma once

#include <gtest/gtest.h>

#include "core/game.h"
#include "platform/engine.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {

class CabFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::StoredSettings& keys = engine::stored_settings();
    keys.set_int("ZADANIE_0", 1);
    keys.set_int("START_POSITION", 1);
    for (const char* k : {"ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "LIGHTS_LEVEL_", "DVORN_LEVEL_",
                          "RUL_LEVEL_", "KUZOV_LEVEL_"})
      keys.set_float(k, 1.0f);
    keys.set_int("BENZIN_CURRENT", 175);
    keys.set_float("PLAYER_SLEEP", 1.0f);
    prepare();
    ASSERT_TRUE(session().load("CARRER").ok);
    car = &require<VTX_CarControllerV3>("/KOVR_MAIN");
    rig = &require<VTX_Camera>("/Main Camera");
    seconds(1);
    click("/UI/CANVAS/ENGINE_RUN/START");
    ASSERT_TRUE(run_until([this] { return car->engineRunning && visible("/UI/CANVAS/GAME_UI/UI_CANVAS2"); }, 600,
                          "the engine running with the dashboard shown"));
    frames(2);  // the dashboard's buttons start once shown
  }
  // Stored keys to set before the scene loads.
  virtual void prepare() {}
  // Steps the view on with the view button until it is `view` (at most one round).
  void view(int v) {
    for (int i = 0; i < VTX_Camera::kViews && rig->cameraMode != v; ++i) {
      click("/UI/CANVAS/GAME_UI/UI_CANVAS2/VIEW");
    }
    ASSERT_EQ(rig->cameraMode, v);
  }

  VTX_CarControllerV3* car = nullptr;
  VTX_Camera* rig = nullptr;
};

}  // namespace kovr
