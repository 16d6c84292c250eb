// The open world's traffic through the driving scene: spawn gates, the cap, routes, lights, removal and accidents.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "challenge_modes/racing_comtrol.h"
#include "core/game.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"
#include "truck_world/ai_traffic.h"
#include "truck_world/damage_system.h"

namespace kovr {
namespace {

class AiTrafficTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::stored_settings().set_int("ZADANIE_0", 1);
    engine::stored_settings().set_int("START_POSITION", 1);
    engine::load_scene("CARRER");
    frames(3);
  }
  static AICAR_POINT* point(int n) {
    engine::GameObject* o = engine::find_any("/CAR_TRAFFIC_SUMMER/AICAR_POINT_" + std::to_string(n));
    return o ? o->get_component<AICAR_POINT>() : nullptr;
  }
  static std::vector<AI_CAR_OFFON*> cars() {
    std::vector<AI_CAR_OFFON*> out;
    for (auto* c : engine::find_components<AI_CAR_OFFON>())
      if (!c->game_object().destroy_pending()) out.push_back(c);
    return out;
  }
};

TEST_F(AiTrafficTest, Probe) {
  AICAR_POINT* p = point(1);
  ASSERT_NE(p, nullptr);
  auto& car = engine::instantiate(p->CAR1, p->transform().position(), p->transform().rotation());
  auto* drv = car.get_component<AI_Traffic_Car_PRO>();
  for (int i = 0; i < 60; ++i) {
    frames(30);
    auto pos = car.transform().position();
    printf("t=%d pos %.1f %.1f %.1f speed %.1f wp %d steer %.2f can %d up %.2f\n", i, pos.x, pos.y, pos.z, drv->Speed,
           drv->currentWaypoint, drv->inputSteer, drv->Can_DRIVE, car.transform().up().y);
  }
}

}  // namespace
}  // namespace kovr
