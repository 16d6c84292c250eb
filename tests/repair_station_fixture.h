// The driving scene with a truck whose engine runs, driven into a repair station's zone.
#pragma once

#include <string>

#include "core/scene_refs.h"
#include "core/screen_fader.h"
#include "core/stored_key_names.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "services_garage/cto_service.h"
#include "services_garage/cto_stations.h"
#include "tests/support/game_fixture.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {

inline constexpr const char* kCtoStop = "/UI/CANVAS/ENGINE_STOP_CTO";
inline constexpr const char* kCtoPanel = "/CTO_UI";
inline constexpr const char* kCtoMain = "/CTO_UI/CTO_MAIN_UI";
inline constexpr const char* kCtoRepair = "/CTO_UI/CTO_REPAIR_UI";
inline constexpr const char* kCtoZones = "/CTO_STATIONS/";

class RepairStationFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    key::ZADANIE_[0].set(1);
    key::START_POSITION.set(1);
  }

  // The driving scene on the summer map or, with the truck saved at the snow
  // station, on the snow map; the engine started and the HUD back.
  void start(bool snow = false) {
    if (snow) {
      const StationPose& s = of_station(cto_station_poses(), CtoStation::Snow);
      key::CURRENT_MAP.set(1);
      key::POS_X.set(s.truck.x + 6);
      key::POS_Y.set(s.truck.y + 0.5f);
      key::POS_Z.set(s.truck.z);
      key::ROT.set(station_yaw(s.truck_yaw));
    }
    ASSERT_TRUE(session().load("CARRER").ok);
    run_until([] { return ScreenFader::YES; }, 1200, "the fade-in");
    truck = &require("/KOVR_MAIN");
    car = &require<VTX_CarControllerV3>("/KOVR_MAIN");
    click("/UI/CANVAS/ENGINE_RUN/START");
    run_until([] { return visible("/UI/CANVAS/GAME_UI/UI_PLAYER"); }, 400, "the engine start");
  }

  // Stands the truck a few metres into the zone of a station and waits for its button.
  void drive_into(CtoStation station) {
    const StationPose& s = of_station(cto_station_poses(), station);
    const engine::Quat heading = engine::Quat::euler(0, station_yaw(s.truck_yaw), 0);
    truck->transform().set_position_and_rotation(s.truck + heading * engine::Vec3{0, 0.05f, 3}, heading);
    if (auto* body = truck->get_component<engine::Rigidbody>()) body->set_velocity({});
    // Settled on its wheels, as a driver stops it.
    int still = 0;
    run_until([&] { return (still = car->speed < 0.2f ? still + 1 : 0) > 30; }, 600, "the truck standing");
    run_until([] { return visible(kCtoStop); }, 60, "the stop-engine button");
  }
  void open_station(CtoStation station) {
    drive_into(station);
    click(kCtoStop);
  }
  static CTO_SERVICE& zone(const char* name) { return require<CTO_SERVICE>(std::string(kCtoZones) + name); }
  static std::string text(const std::string& path) { return require<engine::Text>(path).text; }

  engine::GameObject* truck = nullptr;
  VTX_CarControllerV3* car = nullptr;
};

}  // namespace kovr
