// Cargo jobs driven by the autopilot from a base's zone to the delivery marker: every base and both maps,
// the quarry, the sea port and the military base with a 9 t load. Each arrives and is paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <string>

#include "cargo_career/cargo_mode.h"
#include "cargo_career/cargo_places.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/stored_settings.h"
#include "tests/support/map_start.h"
#include "truck_world/map_changer.h"
#include "truck_world/vtx_car_controller_v3.h"

namespace kovr {
namespace {

struct Drive {
  std::string name;
  int base;         // the base's code; the snow base 99
  int destination;  // a summer code, or the snow destination's index
  int tonnes;
};

// A sample the size of a test run; KOVR_ALL_CARGO_DRIVES=1 drives every pair of the km table instead.
const Drive kDrives[] = {
    {"nizhnegorskoye_to_stone", 1, 10, 4}, {"south_city_to_quarry", 2, 9, 6},  {"ozersk_to_military_base", 3, 7, 9},
    {"oilfield_to_south_sawmill", 4, 11, 4}, {"quarry_to_south_city", 9, 2, 9}, {"stone_to_sea_port", 10, 5, 6},
    // Out of the yards that once stopped a truck: the sea port's and Bear mountain's, and the snow base's bay,
    // where the loaded truck stands facing away from its way out.
    {"sea_port_to_north_oilfield", 5, 4, 6}, {"bear_mountain_to_stone", 6, 10, 4}, {"snow_base_to_factory", 99, 5, 4},
};

// Every pair of the km table and the snow base's six, when asked for.
std::vector<Drive> all_drives() {
  std::vector<Drive> out;
  if (!std::getenv("KOVR_ALL_CARGO_DRIVES")) return out;
  for (int base : cargo::cargo_base_codes()) {
    if (base == cargo::kSnowBase) continue;
    for (int to = 1; to <= 12; ++to)
      if (cargo::summer_km(base, to)) out.push_back({"from_" + std::to_string(base) + "_to_" + std::to_string(to), base, to, 4});
  }
  for (int i = 0; i < 6; ++i) out.push_back({"snow_to_" + std::to_string(i), cargo::kSnowBase, i, 4});
  return out;
}

class CargoDrivesTest : public MapStartFixture, public ::testing::WithParamInterface<Drive> {};

TEST_P(CargoDrivesTest, TheJobIsDrivenToItsMarkerAndPaid) {
  const Drive& d = GetParam();
  const bool snow = d.base == cargo::kSnowBase;
  auto& keys = engine::stored_settings();
  keys.set_int("FIRST_GRUZ", 1);
  // Every pair drives for long, further than a driver stays awake without the rest the autopilot
  // does not take: those runs go in arcade mode, where the driver never tires.
  if (d.name.starts_with("from_") || d.name.starts_with("snow_to_")) keys.set_int("CARRER_MODE", 1);
  start_on_map(snow ? WorldMap::Snow : WorldMap::Summer);
  auto& car = require<VTX_CarControllerV3>("/KOVR_MAIN");
  press("I");
  seconds(1.5);
  ASSERT_TRUE(car.engineRunning);

  // The drive to the base is by road too; the board's card is the job, its contract written as a card leaves it.
  const std::string base = "/CARGO_BASES/BASE_" + std::to_string(d.base);
  const auto at_base = session().drive_to(base, -1);
  ASSERT_TRUE(at_base.ok) << at_base.message;
  frames(5);
  GAME::PLAYER_LEVEL = 20;  // every card open
  click("/Canvas/EVENTS/ENGINE_STOP_BASE");
  // The first category the base offers: its page holds cards.
  std::string card;
  for (int page = 1; page <= 11 && card.empty(); ++page) {
    const std::string path = "/Canvas/EVENTS/ZAPRKAVKA_UI/CARGO_LIST/PAGE_" + std::to_string(page) + "/LIST/ITEM";
    if (engine::find_any(path)) card = path;
  }
  ASSERT_FALSE(card.empty()) << "no card on the board";
  click(card);
  int km = 0;
  std::string to;
  if (snow) {
    const cargo::SnowDestination& s = cargo::snow_destinations()[static_cast<std::size_t>(d.destination)];
    km = s.km;
    to = s.ru;
  } else {
    km = cargo::summer_km(d.base, d.destination).value();
    to = cargo::summer_place(d.destination)->ru;
  }
  CARGO_MODE::CARGO_CATERGORY = 1;
  CARGO_MODE::CARGO_ID = 0;
  // The hours as a card gives them at the least: the km, or the drive at 50 km/h where the road runs longer.
  CARGO_MODE::TIME = CARGO_MODE::MAX_TIME = std::max(km, cargo::road_hours(d.base, d.destination, snow));
  CARGO_MODE::MASSA = d.tonnes;
  CARGO_MODE::MONEY = 10000;
  CARGO_MODE::KUZOV = 1;
  CARGO_MODE::GRUZ_KUDA = to;
  CARGO_MODE::GRUZ_NAME = "Груз";
  click("/Canvas/EVENTS/ZAPRKAVKA_UI/CARGO_LIST/PICKUP");
  ASSERT_EQ(GAME::CARGO_MODE, 1);
  seconds(3.5);
  click("/UI/CANVAS/ENGINE_RUN/START");
  seconds(3.5);
  ASSERT_TRUE(car.engineRunning);
  const int money = GAME::PLAYER_MONEY;
  const double t0 = engine::time();
  const auto arrived = session().drive_to("/FINISH/BASE_POS", -1);
  ASSERT_TRUE(arrived.ok) << arrived.message;
  run_until([] { return visible("/Canvas/EVENTS/CARGO_FINISH_UI"); }, 600, "the finish panel");
  EXPECT_EQ(GAME::CARGO_MODE, 0);
  EXPECT_GT(GAME::PLAYER_MONEY, money) << "paid";
  // "arrived at GOAL: N m driven in ...": the odometer's km at its 285 m a km.
  const std::size_t colon = arrived.message.find(": ");
  const double metres = colon == std::string::npos ? 0 : std::atof(arrived.message.c_str() + colon + 2);
  std::printf("[drive] %s: %d km on the table, %.1f km driven, %.1f game minutes, hours %s (%d of %d left)\n",
              d.name.c_str(), km, metres / cargo::kRoadMetresPerKm, (engine::time() - t0) / 60,
              CARGO_MODE::TIME >= 0 ? "kept" : "not kept", CARGO_MODE::TIME, km);
}

std::string drive_name(const ::testing::TestParamInfo<Drive>& i) { return i.param.name; }
INSTANTIATE_TEST_SUITE_P(Sample, CargoDrivesTest, ::testing::ValuesIn(kDrives), drive_name);
INSTANTIATE_TEST_SUITE_P(All, CargoDrivesTest, ::testing::ValuesIn(all_drives()), drive_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CargoDrivesTest);

}  // namespace
}  // namespace kovr
