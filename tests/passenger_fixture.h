// The driving scene with the passenger stop by the road: parks the truck in its zone and opens the offer through its button.
#pragma once

#include <string>

#include "cargo_career/passenger_service.h"
#include "cargo_career/passenger_stops.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "tests/cargo_road_fixture.h"

namespace kovr {

class PassengerRoad : public CargoRoad {
 protected:
  static constexpr const char* kStop = "/PASSENGER_STOP_1/ZONE";
  static constexpr const char* kFigure = "/PASSENGER_STOP_1/MAN";
  static constexpr const char* kButton = "/Canvas/EVENTS/ENGINE_STOP_PASSENGER";
  static constexpr const char* kOffer = "/Canvas/EVENTS/PASSENGER_SERVICE";
  static constexpr const char* kReport = "/Canvas/EVENTS/PASSENGER_FINISH_UI";
  static constexpr const char* kFailed = "/Canvas/EVENTS/PASSENGER_FALIED_UI";
  static constexpr const char* kHud = "/UI/CANVAS/PASS_UI";

  PASSENGER_SERVICE& service() { return require<PASSENGER_SERVICE>("/PASSENGER_SERVICE"); }
  std::string text(const std::string& path) { return require<engine::Text>(path).text; }

  void park_at_stop() {
    engine::GameObject& zone = require(kStop);
    park(zone.transform().position(), zone.transform().euler_angles().y);
  }
  // Stopped at the stop, the button pressed, the offer built on the next frame.
  void open_offer() {
    park_at_stop();
    run_until([] { return visible(kButton); }, 120, "the stop-engine button");
    click(kButton);
  }
  // An offer taken: a passenger aboard.
  void take_passenger() {
    open_offer();
    click(std::string(kOffer) + "/ACCEPT");
  }
  // The truck stopped inside the drop-off marker.
  void stop_at_drop_off() {
    const engine::Vec3 at = require("/FINISH_PASSENGER/AREA/PAS_POS").transform().position();
    park({at.x, engine::physics::terrain_height(at.x, at.z) + 0.5f, at.z}, 0);
  }
};

}  // namespace kovr
