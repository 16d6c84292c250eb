// Where the truck parks at each service point of the summer map, read from the points' tables before
// the ground is laid, so the ground lies level there. Each table's own file lists its points.
#pragma once

#include <vector>

#include "truck_world/road_grading.h"

namespace kovr {

void add_fuel_station_spots(std::vector<GroundStop>& out);  // benzin_service_data.cpp
void add_house_spots(std::vector<GroundStop>& out);         // house_service_data.cpp
void add_rest_stop_spots(std::vector<GroundStop>& out);     // sleep_service_data.cpp
void add_car_wash_spots(std::vector<GroundStop>& out);      // wash_data.cpp
void add_office_spots(std::vector<GroundStop>& out);        // office_service_data.cpp
void add_pier_spots(std::vector<GroundStop>& out);          // parom_service_data.cpp
void add_mafia_spots(std::vector<GroundStop>& out);         // cargo_career/cargo_scene_data.cpp
void add_passenger_stop_spots(std::vector<GroundStop>& out);  // cargo_career/passenger_data.cpp

// All of them, gathered once.
const std::vector<GroundStop>& summer_service_spots();

}  // namespace kovr
