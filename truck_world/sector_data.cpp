// The world's sector scenes of both maps with their build indexes; their content comes from the world's contributors.
#include "truck_world/sector_systems.h"

namespace kovr {
namespace {

// Lists the sector scenes of both maps and registers each name with its build index during static
// initialisation, before a load by name can be asked for in play. Summer scenes use 100 to 113 and
// snow scenes 120 to 126.
constexpr SectorScene kSectorScenes[] = {
    {"GOROD", 100, WorldMap::Summer},
    {"BEACH", 101, WorldMap::Summer},
    {"BEACH2", 102, WorldMap::Summer},
    {"CARRERS", 103, WorldMap::Summer},
    {"FOREST_ZONE1", 104, WorldMap::Summer},
    {"FOREST_ZONE2", 105, WorldMap::Summer},
    {"GORA", 106, WorldMap::Summer},
    {"GOROD2", 107, WorldMap::Summer},
    {"MILITARY", 108, WorldMap::Summer},
    {"OIL_BASE", 109, WorldMap::Summer},
    {"SEA_PORT", 110, WorldMap::Summer},
    {"STROYKA", 111, WorldMap::Summer},
    {"VILLAGE", 112, WorldMap::Summer},
    {"VILLAGE2", 113, WorldMap::Summer},
    {"FABRICA", 120, WorldMap::Snow},
    {"METESTATION", 121, WorldMap::Snow},
    {"S_GOROD", 122, WorldMap::Snow},
    {"S_SEAPORT", 123, WorldMap::Snow},
    {"S_VILLAGE", 124, WorldMap::Snow},
    {"S_VILLAGE2", 125, WorldMap::Snow},
    {"SEVER_OILBASE", 126, WorldMap::Snow},
};

// Name and index are passed on as they stand, so each must stay unique in the table.
const bool sector_scenes_registered = [] {
  for (const SectorScene& s : kSectorScenes) engine::register_scene(s.name, s.build_index);
  return true;
}();

}  // namespace

// The span views the static table without copying it, so it stays valid for the whole run.
std::span<const SectorScene> sector_scenes() { return kSectorScenes; }

}  // namespace kovr
