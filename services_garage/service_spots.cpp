// The summer map's service points gathered from their tables, for the ground to lie level at them.
#include "services_garage/service_spots.h"

namespace kovr {

const std::vector<GroundStop>& summer_service_spots() {
  static const std::vector<GroundStop> spots = [] {
    std::vector<GroundStop> out;
    add_fuel_station_spots(out);
    add_house_spots(out);
    add_rest_stop_spots(out);
    add_car_wash_spots(out);
    add_office_spots(out);
    add_pier_spots(out);
    add_mafia_spots(out);
    add_passenger_stop_spots(out);
    return out;
  }();
  return spots;
}

}  // namespace kovr
