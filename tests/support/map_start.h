// The driving scene on either map with story tasks 0 and 1 done: the truck at home, or by Noyabrsk on the snow map.
#pragma once

#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"
#include "truck_world/map_changer.h"
#include "truck_world/sector_systems.h"

namespace kovr {

class MapStartFixture : public GameFixture {
 protected:
  // Keys a test sets for its run go in before; the story's calls are held for the drive.
  void start_on_map(WorldMap map) {
    auto& keys = engine::stored_settings();
    keys.set_int("ZADANIE_0", 1);
    keys.set_int("ZADANIE_1", 1);
    keys.set_int("BENZIN_CURRENT", 175);
    const bool snow = map == WorldMap::Snow;
    if (snow) {
      keys.set_int("FIRST_LAUNCH", 1);
      keys.set_int("CURRENT_MAP", 1);
      keys.set_float("POS_X", 4800);
      keys.set_float("POS_Y", 12);
      keys.set_float("POS_Z", 1750);
    } else {
      keys.set_int("START_POSITION", 1);
    }
    ASSERT_TRUE(session().load("CARRER").ok);
    hold_story_calls();
    seconds(snow ? 3 : 1.5);
    ASSERT_EQ(MAP_CHANGER::CURRENT_MAP_SNOW, snow);
  }
};

}  // namespace kovr
