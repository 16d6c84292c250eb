// Running a red light.
#include "story_police_events/red_light_check.h"

#include <algorithm>

#include "cargo_career/passenger_service.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "story_police_events/dps_falied.h"
#include "story_police_events/shtraf.h"
#include "truck_world/offence_report.h"
#include "truck_world/sky_time_module.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

// Turns the truck's first collider into the trigger into one pass, which above the minimum speed
// lowers the passenger's status and, in hours 0 to 5 inclusive, reports an offence. Enter and exit
// share one counter, so both must filter by the same tag.
constexpr FineRange kOnTheSpot{200, 499};
constexpr FineRange kCaught{1500, 2999};

}  // namespace

void red_light_check::on_trigger_enter(engine::Collider& other) {
  if (!other.compare_tag("Player2")) return;
  // The truck carries more than one such collider: the first one in is the pass.
  if (++truck_inside_ > 1) return;
  // The count is already raised here, so a slow entry uses up the pass: speeding up inside
  // triggers nothing until the count is back at zero.
  if (VTX_CarControllerV3::CAR_SPEED <= kMinSpeed) return;
  if (PASSENGER_SERVICE::PASSENGER_PICKUP) {
    PASSENGER_SERVICE::PASSENGER_STATUS -= engine::random_range(0.05f, 0.1f);
    PASSENGER_SERVICE::PASSENGER_DAMAGED = true;
  }
  const int hour = SKY_TIME_MODULE::GAME_HOUR;
  if (hour >= 0 && hour <= kFinedUntilHour) offence_report(SHTRAF::RED_LIGHT_, kOnTheSpot, &DPS_FALIED::RED_LIGHT_, kCaught);
}

void red_light_check::on_trigger_exit(engine::Collider& other) {
  if (other.compare_tag("Player2")) truck_inside_ = std::max(0, truck_inside_ - 1);
}

}  // namespace kovr
