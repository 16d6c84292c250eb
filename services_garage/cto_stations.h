// The repair stations' fixed poses: where the truck stands and the camera looks from
// while the station panel is open. The garage pages opened at a station
// place their own cameras by the same station.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/engine.h"
#include "platform/math.h"

namespace kovr {

enum class CtoStation { Summer1 = 0, Summer2 = 1, Summer3 = 2, Snow = 3 };
inline constexpr std::size_t kCtoStations = 4;

// One value per station, indexed by CtoStation.
template <class T>
using PerCtoStation = std::array<T, kCtoStations>;

template <class T>
const T& of_station(const PerCtoStation<T>& table, CtoStation s) {
  return table[static_cast<std::size_t>(s)];
}

struct CameraPose {
  engine::Vec3 position;
  engine::Vec3 rotation;  // Euler degrees
};

struct StationPose {
  CameraPose camera;
  engine::Vec3 truck;
  float truck_yaw;  // degrees about up; whole turns above 360 are the same heading
};

const PerCtoStation<StationPose>& cto_station_poses();

// The station a view is placed at: the summer flags tested in their order,
// each set one overriding the one before, and the snow map over all of them.
// None on the summer map when no flag is set: the view stays where it is.
std::optional<CtoStation> cto_station(bool cto1, bool cto2, bool cto3, bool snow_map);
// The same from CTO_SERVICE's station flags and the map flag as they stand now.
std::optional<CtoStation> current_cto_station();

// A whole-turn yaw brought into 0..360.
float station_yaw(float yaw);

void place_camera(engine::GameObject& camera, const CameraPose& pose);
// Stands the truck at the station's pose, turned about up only, at rest.
void place_truck(engine::GameObject& truck, const StationPose& pose);

}  // namespace kovr
