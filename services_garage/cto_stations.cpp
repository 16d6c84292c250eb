// The repair stations' poses and the choice of station by the station flags and the map.
#include "services_garage/cto_stations.h"

#include <cmath>

#include "platform/physics.h"
#include "services_garage/cto_service.h"
#include "truck_world/map_changer.h"

namespace kovr {

// Holds the fixed pose of each station and puts the truck and camera there. The rows follow the
// CtoStation order, since of_station indexes by the enum's value. A caller first gets a station
// from cto_station or current_cto_station, then looks up its pose and passes it to place_camera or
// place_truck.
const PerCtoStation<StationPose>& cto_station_poses() {
  static constexpr PerCtoStation<StationPose> poses{{
      {{{2127, 11, 1551}, {6.53f, -147, 0}}, {2123, 9.6f, 1542.6f}, 722.7f},
      {{{1634.5f, 45.6f, 2348.1f}, {7.159f, -211, 0}}, {1639.1f, 43.84f, 2341.1f}, 314.9f},
      {{{1185.8f, 9.5f, 218}, {6.8f, -160.6f, 0}}, {1184.1f, 8.3f, 210}, 359},
      {{{6418.4f, 22.96f, 2724.23f}, {12.2f, -52.12f, 0}}, {6409.64f, 21.14f, 2729.68f}, 1890},
  }};
  return poses;
}

std::optional<CtoStation> cto_station(bool cto1, bool cto2, bool cto3, bool snow_map) {
  std::optional<CtoStation> station;
  if (cto1) station = CtoStation::Summer1;
  if (cto2) station = CtoStation::Summer2;
  if (cto3) station = CtoStation::Summer3;
  if (snow_map) station = CtoStation::Snow;
  return station;
}

std::optional<CtoStation> current_cto_station() {
  return cto_station(CTO_SERVICE::CTO_1_, CTO_SERVICE::CTO_2_, CTO_SERVICE::CTO_3_, MAP_CHANGER::CURRENT_MAP_SNOW);
}

float station_yaw(float yaw) {
  // fmod keeps the sign of its input, hence the second step: 722.7 becomes 2.7 and 1890 becomes
  // 90, while -30 stays -30 and is then turned to 330.
  const float turned = std::fmod(yaw, 360.0f);
  return turned < 0 ? turned + 360.0f : turned;
}

void place_camera(engine::GameObject& camera, const CameraPose& pose) {
  camera.transform().set_position_and_rotation(pose.position, engine::Quat::euler(pose.rotation));
}

void place_truck(engine::GameObject& truck, const StationPose& pose) {
  truck.transform().set_position_and_rotation(pose.truck, engine::Quat::euler(0, station_yaw(pose.truck_yaw), 0));
  if (auto* body = truck.get_component<engine::Rigidbody>()) {
    // Clears the motion the truck drove in with; otherwise it would roll or spin off the pose.
    body->set_velocity({});
    body->set_angular_velocity({});
  }
}

}  // namespace kovr
