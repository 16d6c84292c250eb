// Where the truck can stand when the driving scene starts: the spawn table and the two fixed poses.
#pragma once

#include <array>

namespace kovr {

struct TruckPose {
  float x, y, z;
  float heading;  // degrees about the vertical axis; whole turns outside 0..360 are the same heading
};

// The summer map's spawn points. Rows 17/18 and 21/22 are the same point, so
// those come up twice as often.
extern const std::array<TruckPose, 41> kSpawnPoints;
extern const TruckPose kIntroPose;  // a new game
extern const TruckPose kHomePose;   // equal to spawn point 0

}  // namespace kovr
