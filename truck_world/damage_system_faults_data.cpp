// The tables of the part faults: the parts a crash can hit and the wear panel's colours.
#include <array>

#include "truck_world/damage_system.h"

namespace kovr {
namespace {

using D = DAMAGE_SYSTEM;

const std::array<CrashPart, 7> kCrashParts{{
    {&D::KUZOV_LEVEL, &D::KUZOV_IMG, &D::KUZOV_IMG_LEV, 0.2f, 0.3f},
    {&D::RUL_LEVEL, &D::RUL_IMG, &D::RUL_IMG_LEV, 0.2f, 0.3f},
    {&D::DVORN_LEVEL, &D::DVORN_IMG, &D::DVORN_IMG_LEV, 0.3f, 0.4f},
    {&D::LIGHTS_LEVEL, &D::LIGHTS_IMG, &D::LIGHTS_IMG_LEV, 0.3f, 0.4f},
    {&D::BRAKE_LEVEL, &D::BRAKE_IMG, &D::BRAKE_IMG_LEV, 0.2f, 0.3f},
    {&D::GEAR_LEVEL, &D::GEAR_IMG, &D::GEAR_IMG_LEV, 0.2f, 0.3f},
    {&D::ENGINE_LEVEL, &D::ENGINE_IMG, &D::ENGINE_IMG_LEV, 0.2f, 0.3f},
}};

// Lowest level of each colour band, highest band first.
struct WearBand {
  float from;
  engine::Color colour;
};
constexpr std::array<WearBand, 3> kWearBands{{
    {0.5f, {1, 1, 1, 0.9f}},
    {0.1f, {1, 1, 0, 0.9f}},
    {-1e30f, {1, 0, 0, 0.9f}},
}};

}  // namespace

std::span<const CrashPart> crash_parts() { return kCrashParts; }

engine::Color wear_colour(float level) {
  for (const WearBand& band : kWearBands)
    if (level >= band.from) return band.colour;
  return kWearBands.back().colour;  // NaN: shown as broken
}

}  // namespace kovr
