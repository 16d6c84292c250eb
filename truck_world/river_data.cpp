// The maps' water: a river north of the village crossed by the road at a ford and the sea bay by the port; the snow island's frozen bay.
#include "truck_world/carrer_terrain.h"

namespace kovr {
namespace {

// The river runs west to east 48 m north of the village spawn (1186.9, 1796.6),
// whose road heads north across it at the ford. Beds are heights of the map;
// the river's water stands at 32, the ford's bed lies 1.7 under it.
constexpr float kRiverZ = 1845;
constexpr float kRiverHalfWidth = 12, kRiverBank = 12;
constexpr float kDeepBed = 27.6f, kFordBed = 30.3f;

constexpr WaterBed kWaterBeds[] = {
    {1040, kRiverZ, kDeepBed, 1150, kRiverZ, kDeepBed, kRiverHalfWidth, kRiverBank},
    {1150, kRiverZ, kDeepBed, 1170, kRiverZ, kFordBed, kRiverHalfWidth, kRiverBank},
    {1170, kRiverZ, kFordBed, 1205, kRiverZ, kFordBed, kRiverHalfWidth, kRiverBank},
    {1205, kRiverZ, kFordBed, 1225, kRiverZ, kDeepBed, kRiverHalfWidth, kRiverBank},
    {1225, kRiverZ, kDeepBed, 1340, kRiverZ, kDeepBed, kRiverHalfWidth, kRiverBank},
    // The sea bay east of the port's slipway: its floor lies under the open water's lines.
    {3100, 45, -24.5f, 3100, 45, -24.5f, 30, 40},
};

// The snow island's frozen bay east of its port, well off the roads: its
// floor lies under the open water's lines there.
constexpr WaterBed kSnowWaterBeds[] = {
    {5800, 1500, 3.0f, 5800, 1500, 3.0f, 40, 35},
};

// Where the village road crosses: its ground lies on the ford's bed, never under it.
constexpr GroundPin kFords[] = {{1187.0f, kFordBed, kRiverZ}};

}  // namespace

std::span<const WaterBed> carrer_water_beds() { return kWaterBeds; }
std::span<const GroundPin> carrer_fords() { return kFords; }
std::span<const WaterBed> snow_water_beds() { return kSnowWaterBeds; }

}  // namespace kovr
