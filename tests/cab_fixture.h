// The truck at home in "CARRER" with all parts new and the engine started through the ignition panel.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/game.h"
#include "core/stored_key_names.h"
#include "platform/engine.h"
#include "tests/support/game_fixture.h"
#include "truck_world/vtx_camera.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {

class CabFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    key::ZADANIE_[0].set(1);
    key::START_POSITION.set(1);
    for (const FloatKey* k : {&key::ENGINE_LEVEL_, &key::GEAR_LEVEL_, &key::BRAKE_LEVEL_, &key::LIGHTS_LEVEL_,
                              &key::DVORN_LEVEL_, &key::RUL_LEVEL_, &key::KUZOV_LEVEL_})
      k->set(1.0f);
    key::BENZIN_CURRENT.set(175);
    key::PLAYER_SLEEP.set(1.0f);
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
