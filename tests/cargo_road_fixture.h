// The driving scene with story task 1 done and the truck ready: parks it at a cargo base or a delivery marker.
#pragma once

#include <string>

#include "cargo_career/base_service.h"
#include "core/game.h"
#include "core/screen_fader.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {

class CargoRoad : public GameFixture {
 protected:
  // Stored keys of the run, written before the scene loads.
  virtual void prepare_keys() {
    auto& s = engine::stored_settings();
    s.set_int("ZADANIE_0", 1);
    s.set_int("ZADANIE_1", 1);
    s.set_int("FIRST_GRUZ", 1);
    s.set_int("START_POSITION", 1);
    for (const char* k : {"ENGINE_LEVEL_", "GEAR_LEVEL_", "BRAKE_LEVEL_", "KUZOV_LEVEL_", "RUL_LEVEL_"})
      s.set_float(k, 1.0f);
    s.set_int("BENZIN_CURRENT", 175);
  }
  void SetUp() override {
    GameFixture::SetUp();
    prepare_keys();
    ASSERT_TRUE(session().load("CARRER").ok);
    run_until([] { return ScreenFader::YES; }, 1200, "the fade-in");
    hold_story_calls();
    frames(60);  // the truck settles on its start pose
    GAME::PLAYER_LEVEL = 20;  // every offer open, unless a test locks them
    truck = &require("/KOVR_MAIN");
    car = &require<VTX_CarControllerV3>("/KOVR_MAIN");
  }

  static std::string base_path(int code) { return "/CARGO_BASES/BASE_" + std::to_string(code); }

  // Sets the truck down at a point facing `heading` and lets it come to rest.
  void park(const engine::Vec3& at, float heading) {
    ASSERT_TRUE(session().teleport(at.x, at.y + 0.6f, at.z, heading).ok);
    // The speed read before the drop is the last pose's: only readings after it count, and a
    // bounce passes through rest at its top, so rest is a few frames of it in a row.
    int still = 0;
    run_until([&] {
      frames(1);
      still = car->speed < 0.5f ? still + 1 : 0;
      return still >= 5;
    }, 600, "the truck at rest");
  }
  void park_at_base(int code) {
    engine::GameObject& base = require(base_path(code));
    park(base.transform().position(), base.transform().euler_angles().y);
  }
  BASE_SERVICE& base(int code) { return require<BASE_SERVICE>(base_path(code)); }
  // The stop-engine press at the base the truck stands at, through its button.
  void open_base(int code) {
    park_at_base(code);
    ASSERT_TRUE(visible(kBaseStop));
    click(kBaseStop);
  }

  static constexpr const char* kBaseStop = "/Canvas/EVENTS/ENGINE_STOP_BASE";
  static constexpr const char* kPanel = "/Canvas/EVENTS/ZAPRKAVKA_UI";
  static constexpr const char* kBoard = "/Canvas/EVENTS/ZAPRKAVKA_UI/CARGO_LIST";
  static constexpr const char* kPickup = "/Canvas/EVENTS/ZAPRKAVKA_UI/CARGO_LIST/PICKUP";
  static std::string page(int category) { return std::string(kBoard) + "/PAGE_" + std::to_string(category); }
  static std::string cards(int category) { return page(category) + "/LIST"; }

  engine::GameObject* truck = nullptr;
  VTX_CarControllerV3* car = nullptr;
};

}  // namespace kovr
